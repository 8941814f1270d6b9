/*
 * Edits the holder and the site address of a project. Choosing a holder reads the customer's row
 * into the yellow boxes; on loading, the copy kept in the project header then replaces those
 * values. Two parallel lists tie a customer's name to its id, and m_id carries that id until
 * guardar. The checks must run before saving, since they produce the cleaned identifier that
 * guardar stores. Changes made by program fire the same signals as the user's, so list refills
 * block them and the order of some assignments matters.
 */
#include "sections/ui/frmTitular.h"

#include "catalogues/ui/FrmClientes.h"
#include "circuits/ui/Combos.h"
#include "kit/ui/Controles.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "sections/DatosTitular.h"
#include "sections/ui/AbrirImagen.h"
#include "sections/ui/FiltroSoloLista.h"
#include "store/ProyectoActual.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Controles;

namespace {
// The order is shared with the captions in the constructor and, from the third name on, with the
// columns read in elegirTitular; a change here must be made in all three.
const char *const kTitular[] = {"txtDni",      "txtVia",       "txtDireccion", "txtNumero", "txtPiso",
                                "txtPuerta",   "txtPoblacion", "txtLocalidad", "txtCp",     "txtProvincia"};
} // namespace

frmTitular::frmTitular(QWidget *opener, ContextoSeccion ctx) : MarcoSeccion(QStringLiteral("frmTitular"), ctx, opener)
{
    auto *l = new QVBoxLayout(contenido());
    auto *titular = new QGroupBox(QStringLiteral("TITULAR"), contenido());
    auto *g = new QGridLayout(titular);
    cboTitular = combo(titular, "cboTitular", {}, false);
    fondo(cboTitular, kAmarillo);
    FiltroSoloLista::instalar(cboTitular, FiltroSoloLista::Modo::Descartar);
    // Hidden companion of cboTitular: the same row in both lists is the same customer, here as an
    // id.
    cboIdTitular = combo(titular, "cboIdTitular", {}, false);
    cboIdTitular->hide();
    auto *cmdAddTitular = new QPushButton(QStringLiteral("Afegir Client"), titular);
    cmdAddTitular->setObjectName(QStringLiteral("cmdAddTitular"));
    g->addWidget(etiqueta(titular, QStringLiteral("Nom")), 0, 0);
    g->addWidget(cboTitular, 0, 1, 1, 4);
    g->addWidget(cmdAddTitular, 0, 5);
    const QStringList textos = {QStringLiteral("DNI/NIF"), QStringLiteral("Via"),       QStringLiteral("Adreça"),
                                QStringLiteral("Núm."),    QStringLiteral("Pis"),       QStringLiteral("Porta"),
                                QStringLiteral("Població"), QStringLiteral("Localitat"), QStringLiteral("CP"),
                                QStringLiteral("Provincia")};
    for (int i = 0; i < 10; ++i) {
        // The namespace is spelled out because the class has its own caja, which looks a box up
        // instead of creating it.
        QLineEdit *c = Controles::caja(titular, kTitular[i], true);
        fondo(c, kAmarillo);
        // Two boxes share a row, three grid columns each: for i = 3 the caption goes to row 2,
        // column 3, and the box to columns 4 and 5.
        g->addWidget(etiqueta(titular, textos[i]), 1 + i / 2, (i % 2) * 3);
        g->addWidget(c, 1 + i / 2, (i % 2) * 3 + 1, 1, 2);
    }
    l->addWidget(titular);

    auto *emp = new QGroupBox(QStringLiteral("EMPLAÇAMENT DE LA INSTAL·LACIÓ"), contenido());
    auto *e = new QGridLayout(emp);
    cboViaEmp = combo(emp, "cboViaEmp", {}, false);
    FiltroSoloLista::instalar(cboViaEmp, FiltroSoloLista::Modo::Descartar);
    e->addWidget(etiqueta(emp, QStringLiteral("Via")), 0, 0);
    e->addWidget(cboViaEmp, 0, 1, 1, 2);
    const char *const sitio[] = {"txtDireccionEmp", "txtNumeroEmp",    "txtPisoEmp", "txtPuertaEmp",
                                 "txtPoblacionEmp", "txtLocalidadEmp", "txtCpEmp",   "txtProvinciaEmp"};
    const QStringList textosSitio = {QStringLiteral("Adreça"),    QStringLiteral("Núm."),
                                     QStringLiteral("Pis"),       QStringLiteral("Porta"),
                                     QStringLiteral("Població"), QStringLiteral("Localitat"),
                                     QStringLiteral("CP"),        QStringLiteral("Provincia")};
    for (int i = 0; i < 8; ++i) {
        e->addWidget(etiqueta(emp, textosSitio[i]), 1 + i / 2, (i % 2) * 3);
        e->addWidget(Controles::caja(emp, sitio[i]), 1 + i / 2, (i % 2) * 3 + 1, 1, 2);
    }
    auto *cmdCopiar = new QPushButton(QStringLiteral("Copiar dades del TITULAR al EMPLAÇAMENT"), emp);
    cmdCopiar->setObjectName(QStringLiteral("cmdCopiarTitEmp"));
    // The eight site boxes end on row 4 (1 + 7 / 2), so the button takes row 5.
    e->addWidget(cmdCopiar, 5, 0, 1, 6);
    l->addWidget(emp);

    auto *plano = new QHBoxLayout;
    plano->addWidget(etiqueta(contenido(), QStringLiteral("Plànol d'emplaçament")));
    auto *txtEmplaza = Controles::caja(contenido(), "txtEmplaza", true);
    plano->addWidget(txtEmplaza);
    auto *cmdEmplaza = new QPushButton(QStringLiteral("..."), contenido());
    cmdEmplaza->setObjectName(QStringLiteral("cmdEmplaza"));
    auto *cmdLimpia = new QPushButton(QStringLiteral("Neteja"), contenido());
    cmdLimpia->setObjectName(QStringLiteral("cmdLimpia"));
    plano->addWidget(cmdEmplaza);
    plano->addWidget(cmdLimpia);
    l->addLayout(plano);

    // Runs for a change of row by the user or by program, but not when the same row is set again;
    // seleccionarId allows for that.
    connect(cboTitular, &QComboBox::currentIndexChanged, this, [this] {
        FailureReport r(info().tituloInforme());
        r.attempt([&] { elegirTitular(); });
        r.showIfFailed();
    });
    connect(cmdAddTitular, &QPushButton::clicked, this, &frmTitular::afegirClient);
    connect(cmdCopiar, &QPushButton::clicked, this, &frmTitular::copiarTitular);
    connect(caja("txtCpEmp"), &QLineEdit::textChanged, this, &frmTitular::completarPoblacion);
    connect(cmdEmplaza, &QPushButton::clicked, this, &frmTitular::elegirPlano);
    connect(cmdLimpia, &QPushButton::clicked, txtEmplaza, &QLineEdit::clear);
}

QLineEdit *frmTitular::caja(const char *nombre) const
{
    // The search goes down through the group boxes. Callers use the result directly, so a name
    // must match one given in the constructor.
    return contenido()->findChild<QLineEdit *>(QLatin1String(nombre));
}

void frmTitular::llenarListas(FailureReport &r)
{
    r.attempt([&] {
        // Without the blocker, filling the list would select its first customer and run
        // elegirTitular for it.
        const QSignalBlocker b(cboTitular);
        LlenarComboClientes(ctx().db, cboTitular, cboIdTitular);
        cboTitular->setCurrentIndex(-1);
    });
    // A separate attempt, so that a failure with the customers does not keep the street types from
    // being filled.
    r.attempt([&] { LlenarComboVias(ctx().db, cboViaEmp); });
}

void frmTitular::seleccionarId(qint16 id)
{
    // An id that is not in the list gives -1, which deselects both lists and leads elegirTitular
    // to clear the boxes.
    const int i = cboIdTitular->findText(QString::number(id));
    cboIdTitular->setCurrentIndex(i);
    if (cboTitular->currentIndex() == i)
        elegirTitular(); // the holder's boxes are read again all the same
    else
        cboTitular->setCurrentIndex(i);
}

void frmTitular::elegirTitular()
{
    // With no holder only the boxes are cleared; m_id keeps its value, so callers that need "none"
    // look at the list index or set m_id themselves.
    if (cboTitular->currentText().isEmpty()) {
        for (const char *n : kTitular)
            caja(n)->clear();
        return;
    }
    cboIdTitular->setCurrentIndex(cboTitular->currentIndex());
    m_id = Conversions::toInt16(Conversions::textToNumber(cboIdTitular->currentText()));
    const RecordSet rs = ctx().db.query(QStringLiteral("SELECT Dni, Via, Direccion, Numero, Piso, Puerta, Poblacion, "
                                                       "Localidad, CodigoPostal, Provincia FROM Clientes WHERE IdCliente=?"),
                                        {m_id});
    if (rs.count() != 1)
        return;
    auto texto = [&](const char *c) { return Conversions::valueToText(rs.value(0, QLatin1String(c))); };
    caja("txtDni")->setText(texto("Dni"));
    // The register holds a code for the street type, and the box shows its name.
    caja("txtVia")->setText(DatosTitular::nombreVia(ctx().db, texto("Via")));
    const char *const columnas[] = {"Direccion", "Numero", "Piso", "Puerta", "Poblacion", "Localidad", "CodigoPostal",
                                    "Provincia"};
    // The first two names, identifier and street type, were filled above, hence the offset: column
    // 6, CodigoPostal, goes to kTitular[8], txtCp.
    for (int i = 0; i < 8; ++i)
        caja(kTitular[i + 2])->setText(texto(columnas[i]));
}

void frmTitular::antesDeCargarProyecto(FailureReport &r)
{
    // The holder chosen fills its boxes from the register's row; the stored
    // copy of the holder, filled next, wins over it.
    const Cabecera &c = ctx().p.cabecera;
    r.attempt([&] { seleccionarId(c.IdCliente); });
    // Set again because elegirTitular leaves m_id alone when the customer is not in the list; the
    // project then keeps its own customer id.
    m_id = c.IdCliente;
}

void frmTitular::cargarProyecto(FailureReport &r)
{
    const Cabecera &c = ctx().p.cabecera;
    caja("txtDni")->setText(c.DniCliente);
    r.attempt([&] { caja("txtVia")->setText(DatosTitular::nombreVia(ctx().db, c.ViaCliente)); });
    // The header stores street types as codes, so the name is looked up before it can be selected
    // in the list.
    r.attempt([&] { SeleccionarCombo(cboViaEmp, DatosTitular::nombreVia(ctx().db, c.ViaEmplazamiento)); });
}

void frmTitular::afegirClient()
{
    // The holder to return to if nothing is chosen; -1 when no row is selected, whatever m_id
    // still holds.
    const qint16 guardado = cboTitular->currentIndex() >= 0 ? m_id : qint16(-1);
    m_elegidoEnRegistro = -1;
    // The register outlives this window when it is left open; it is placed
    // over this window without being its child.
    QWidget *registro = WindowRegistry::instance(QStringLiteral("frmClientes"), nullptr);
    if (!registro)
        return;
    WindowPlacement::setOpener(registro, this);
    if (auto *clientes = qobject_cast<FrmClientes *>(registro)) {
        clientes->ofrecerElegir();
        connect(clientes, &FrmClientes::clienteElegido, this, &frmTitular::tomarCliente);
    }
    // The work waits until the register is destroyed, when customers may have been added or
    // changed. Using this window as context drops the connection if the window goes first.
    connect(registro, &QObject::destroyed, this, [this, guardado] {
        FailureReport r(info().tituloInforme());
        r.attempt([&] {
            // The blocker ends with this block, so the selection made further down does emit its
            // signal and fills the boxes.
            const QSignalBlocker b(cboTitular);
            LlenarComboClientes(ctx().db, cboTitular, cboIdTitular);
            cboTitular->setCurrentIndex(-1);
        });
        // With holder 7, choosing 12 in the register gives 12, and closing it without a choice
        // gives 7 again.
        const qint16 id = m_elegidoEnRegistro >= 0 ? m_elegidoEnRegistro : guardado;
        // If the id is no longer in the refilled list, no holder remains; otherwise elegirTitular
        // sets m_id again.
        m_id = -1;
        r.attempt([&] {
            seleccionarId(id);
            if (cboTitular->currentIndex() < 0)
                elegirTitular();
        });
        r.showIfFailed();
    });
    // Modality has to be set before the window is shown to take effect.
    registro->setWindowModality(Qt::ApplicationModal);
    registro->show();
}

void frmTitular::tomarCliente(qint16 id)
{
    // Only noted here, since a customer just added is not in the list until it is refilled.
    m_elegidoEnRegistro = id;
}

void frmTitular::copiarTitular()
{
    FailureReport r(info().tituloInforme());
    SeleccionarCombo(cboViaEmp, caja("txtVia")->text());
    // The postal code comes last: setting txtCpEmp runs completarPoblacion, which by then finds
    // the town copied and leaves it. Only a holder without a town gets one from the code.
    const char *const de[] = {"txtDireccion", "txtNumero", "txtPiso", "txtPuerta", "txtPoblacion", "txtLocalidad",
                              "txtProvincia", "txtCp"};
    const char *const a[] = {"txtDireccionEmp", "txtNumeroEmp",    "txtPisoEmp",      "txtPuertaEmp",
                             "txtPoblacionEmp", "txtLocalidadEmp", "txtProvinciaEmp", "txtCpEmp"};
    for (int i = 0; i < 8; ++i)
        caja(a[i])->setText(caja(de[i])->text());
}

void frmTitular::completarPoblacion()
{
    // A town already present is kept, even when the postal code changes afterwards.
    if (!caja("txtPoblacionEmp")->text().trimmed().isEmpty())
        return;
    FailureReport r(info().tituloInforme());
    r.attempt([&] {
        const QString poblacion = DatosTitular::poblacionDeCodigo(ctx().db, caja("txtCpEmp")->text());
        if (!poblacion.isEmpty())
            caja("txtPoblacionEmp")->setText(poblacion);
    });
    r.showIfFailed();
}

void frmTitular::elegirPlano()
{
    AbrirImagen::mostrar(this, [this](const QString &archivo) { caja("txtEmplaza")->setText(archivo); });
}

bool frmTitular::comprobar(FailureReport &)
{
    if (cboTitular->currentText().isEmpty()) {
        Prompts::error(QStringLiteral("Falta SELECCIONAR Client"));
        return false;
    }
    // Kept in m_dni for guardar, which stores this cleaned form and not the text of the box.
    m_dni = DatosTitular::limpiarIdentificador(caja("txtDni")->text());
    const QString pregunta = DatosTitular::preguntaIdentificador(m_dni);
    // An empty question means there is nothing to confirm; otherwise the user may still accept the
    // identifier by answering yes.
    if (!pregunta.isEmpty() && !Prompts::yesNo(pregunta, QStringLiteral("Error"), PromptIcon::Critical))
        return false;
    // Blanks at the ends do not count: 100 characters pass, 101 are refused.
    if (caja("txtEmplaza")->text().trimmed().size() > 100) {
        Prompts::error(QStringLiteral("Ruta Plànol Emplaçament massa llarga (màx.100 dígits)"));
        return false;
    }
    return true;
}

void frmTitular::guardar(FailureReport &r)
{
    Cabecera &c = ctx().p.cabecera;
    Database &db = ctx().db;
    c.IdCliente = m_id;
    c.NombreCliente = cboTitular->currentText();
    c.DniCliente = m_dni;
    // Emptied first, so that a failed lookup leaves no code from an earlier holder.
    c.ViaCliente.clear();
    r.attempt([&] { c.ViaCliente = DatosTitular::codigoVia(db, caja("txtVia")->text()); });
    // The constructed key stands if the lookup below fails. Both use the postal code and town in
    // the header, which must be up to date before this runs.
    c.IdPobCliente = DatosTitular::claveConstruida(c.CodigoPostalCliente, c.PoblacionCliente);
    r.attempt([&] { c.IdPobCliente = DatosTitular::clavePoblacion(db, c.CodigoPostalCliente, c.PoblacionCliente); });
    c.ViaEmplazamiento.clear();
    r.attempt([&] { c.ViaEmplazamiento = DatosTitular::codigoVia(db, cboViaEmp->currentText()); });
    c.IdPobEmplazamiento = DatosTitular::claveConstruida(c.CPEmplazamiento, c.PoblacionEmplazamiento);
    r.attempt([&] {
        c.IdPobEmplazamiento = DatosTitular::clavePoblacion(db, c.CPEmplazamiento, c.PoblacionEmplazamiento);
    });
}
