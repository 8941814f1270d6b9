/*
 * Builds the installation data window and keeps its dependent boxes in step. Choosing a voltage
 * refills the IGA list, choosing an IGA proposes a section, and a change of the section recomputes
 * both powers; the activity text looks up its use code in the same way. Filling and loading pass
 * through these same signals, so their order matters. On accept, comprobar checks and stores the
 * controls in groups, straight into the project header, and stops at the first refusal.
 */
#include "sections/ui/frmInstalacion.h"

#include "kit/ui/Controles.h"
#include "kit/ui/Listas.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "sections/DatosInstalacion.h"
#include "sections/ui/FiltroSoloLista.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace Controles;
namespace DI = DatosInstalacion;

namespace {

const QString kInfo = QStringLiteral("Info");

bool preguntar(const QString &texto)
{
    return Prompts::yesNo(texto, kInfo, PromptIcon::Information);
}

// The constant false lets comprobar show the message and refuse in one return statement.
bool error(const QString &texto)
{
    Prompts::info(texto, kInfo);
    return false;
}

// A box is empty for the checks of "Acceptar" when it holds blanks only:
// such a text says nothing, and a number box's blanks are no number.
bool vacio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// Counts from 1, so numeros(3) gives "1", "2", "3"; a limit below 1 gives an empty list.
QStringList numeros(int hasta)
{
    QStringList out;
    for (int i = 1; i <= hasta; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

// The object names given to the controls are what cbo(), txt() and the name lists in comprobar
// rely on. The connections come last, when the controls they use exist.
frmInstalacion::frmInstalacion(QWidget *opener, ContextoSeccion ctx)
    : MarcoSeccion(QStringLiteral("frmInstalacion"), ctx, opener)
{
    QWidget *w = contenido();
    auto *l = new QVBoxLayout(w);

    auto *uso = new QGridLayout;
    uso->addWidget(etiqueta(w, QStringLiteral("Activitat")), 0, 0);
    auto *cboDestinos = combo(w, "cboDestinos");
    cboDestinos->view()->setMinimumWidth(220);
    cboDestinos->setMinimumWidth(220);
    uso->addWidget(cboDestinos, 0, 1);
    uso->addWidget(caja(w, "txtCodDestino"), 0, 2);
    uso->addWidget(etiqueta(w, QStringLiteral("Superfície m²")), 0, 3);
    uso->addWidget(caja(w, "txtSuperficie"), 0, 4);
    l->addLayout(uso);

    auto *proyecto = new QGroupBox(w);
    auto *pl = new QGridLayout(proyecto);
    optProyecto = opcion(proyecto, "optProyecto", QStringLiteral("Amb Projecte"));
    optMemoria = opcion(proyecto, "optMemoria", QStringLiteral("Amb MTD"));
    pl->addWidget(optProyecto, 0, 0);
    pl->addWidget(optMemoria, 0, 1);
    const QPair<const char *, const char *> ingeniero[] = {{"txtIngeniero", "Enginyer:"},
                                                           {"txtColeIngeniero", "Col·legi:"},
                                                           {"txtNumIngeniero", "Núm.:"},
                                                           {"txtNifIngeniero", "NIF:"}};
    int col = 0;
    // Each pair takes two columns, label then box, so the four pairs fill columns 0 to 7 of the
    // second row.
    for (const auto &[nombre, texto] : ingeniero) {
        pl->addWidget(etiqueta(proyecto, QString::fromUtf8(texto)), 1, col++);
        pl->addWidget(caja(proyecto, nombre), 1, col++);
    }
    l->addWidget(proyecto);

    auto *tramite = new QGroupBox(QStringLiteral("INSTAL·LACIÓ"), w);
    auto *tl = new QHBoxLayout(tramite);
    optNueva = opcion(tramite, "optNueva", QStringLiteral("Nova"));
    optAmpliacion = opcion(tramite, "optAmpliacion", QStringLiteral("Ampliació"));
    optReforma = opcion(tramite, "optReforma", QStringLiteral("Reforma"));
    optCambio = opcion(tramite, "optCambio", QStringLiteral("Canvi de nom"));
    // The four buttons share one parent, which makes Qt treat them as one exclusive group. The
    // engineer and contract buttons sit in boxes of their own, so that a choice there doesn't
    // switch these off.
    for (auto *o : {optNueva, optAmpliacion, optReforma, optCambio})
        tl->addWidget(o);
    tl->addWidget(etiqueta(tramite, QStringLiteral("Núm.:")));
    tl->addWidget(caja(tramite, "txtNumReforma"));
    l->addWidget(tramite);

    auto *contrato = new QGroupBox(w);
    auto *cl = new QHBoxLayout(contrato);
    cl->addWidget(etiqueta(
        contrato, QStringLiteral("És necessari contractar el subministrament amb una empresa comercialitzadora ?")));
    optContractarSi = opcion(contrato, "optContractarSi", QStringLiteral("Sí"));
    optContractarNo = opcion(contrato, "optContractarNo", QStringLiteral("No"));
    cl->addWidget(optContractarSi);
    cl->addWidget(optContractarNo);
    l->addWidget(contrato);

    auto *grupos = new QGroupBox(QStringLiteral("INTERRUPTORS DIFERENCIALS"), w);
    auto *gl = new QGridLayout(grupos);
    const char *const titulos[] = {"Circuit", "Diferencials\nQ.General", "Diferencials\nSubs/Capç.", "Intensitat",
                                   "Sensibilitat"};
    for (int c = 0; c < 5; ++c)
        gl->addWidget(etiqueta(grupos, QString::fromUtf8(titulos[c])), 0, c);
    const QStringList circuitos = QStringLiteral("Llum-Força-1-2-3-RVE-Fotovoltaica").split(QLatin1Char('-'));
    const QStringList intensidades = QStringLiteral("25-40-63-80-100-125-160-250").split(QLatin1Char('-'));
    const QStringList sensibilidades = QStringLiteral("30-300-500-30/300-30/500").split(QLatin1Char('-'));
    // k is both the grid row, under the titles in row 0, and the suffix of the names: the second
    // row holds cboCircuito2, cboNumero2 and so on. comprobar builds the same names with k from 1
    // to 3, so a change in the number of rows must be made in both places.
    for (int k = 1; k <= 3; ++k) {
        // Returns the QByteArray itself, not a pointer into it: the temporary lives until the end
        // of the full addWidget statement, which keeps constData() valid during the call to combo.
        auto nombre = [k](const char *base) { return QByteArray(base) + QByteArray::number(k); };
        gl->addWidget(combo(grupos, nombre("cboCircuito").constData(), circuitos), k, 0);
        gl->addWidget(combo(grupos, nombre("cboNumero").constData(), numeros(kDiferencialesEnUso)), k, 1);
        gl->addWidget(combo(grupos, nombre("cboDifSubCap").constData(), numeros(8)), k, 2);
        gl->addWidget(combo(grupos, nombre("cboIntensidad").constData(), intensidades), k, 3);
        gl->addWidget(combo(grupos, nombre("cboSensibilidad").constData(), sensibilidades), k, 4);
    }
    l->addWidget(grupos);

    auto *suministro = new QGridLayout;
    suministro->addWidget(etiqueta(w, QStringLiteral("Tensió")), 0, 0);
    auto *cboTension = combo(w, "cboTension");
    FiltroSoloLista::instalar(cboTension, FiltroSoloLista::Modo::Descartar);
    suministro->addWidget(cboTension, 0, 1);
    suministro->addWidget(etiqueta(w, QStringLiteral("IGA")), 0, 2);
    auto *cboIga = combo(w, "cboIga");
    FiltroSoloLista::instalar(cboIga, FiltroSoloLista::Modo::Descartar);
    suministro->addWidget(cboIga, 0, 3);
    auto *cmdAfegirIGA = new QPushButton(QStringLiteral("Afegir IGA"), w);
    cmdAfegirIGA->setObjectName(QStringLiteral("cmdAfegirIGA"));
    suministro->addWidget(cmdAfegirIGA, 0, 4);
    suministro->addWidget(etiqueta(w, QStringLiteral("Secció de la Derivació Individual")), 1, 0, 1, 2);
    auto *txtSeccionDI = caja(w, "txtSeccionDI");
    fondo(txtSeccionDI, kCian);
    suministro->addWidget(txtSeccionDI, 1, 2, 1, 3);
    suministro->addWidget(etiqueta(w, QStringLiteral("Resistència de Terra de protecció prevista")), 2, 0, 1, 2);
    suministro->addWidget(caja(w, "txtResistencia"), 2, 2, 1, 3);
    l->addLayout(suministro);

    auto *potencia = new QGroupBox(QStringLiteral("POTÈNCIA"), w);
    auto *pot = new QHBoxLayout(potencia);
    pot->addWidget(etiqueta(potencia, QStringLiteral("Màxima Admissible")));
    auto *txtMax = caja(potencia, "txtMaximaAdmisible");
    fondo(txtMax, kCian);
    pot->addWidget(txtMax);
    pot->addWidget(etiqueta(potencia, QStringLiteral("A Instal·lar")));
    auto *txtInst = caja(potencia, "txtAInstalar");
    fondo(txtInst, kCian);
    pot->addWidget(txtInst);
    l->addWidget(potencia);

    auto *proteccion = new QHBoxLayout;
    proteccion->addWidget(etiqueta(w, QStringLiteral("IP -")));
    proteccion->addWidget(combo(w, "cboIp"), 1);
    proteccion->addWidget(etiqueta(w, QStringLiteral("Capacitat de Tall")));
    proteccion->addWidget(combo(w, "cboCapacidadCorte"));
    proteccion->addWidget(etiqueta(w, QStringLiteral("kA")));
    l->addLayout(proteccion);

    auto *llegenda = new QHBoxLayout;
    auto *muestra = etiqueta(w, QString());
    muestra->setFixedSize(16, 16);
    fondo(muestra, kCian);
    llegenda->addWidget(muestra);
    llegenda->addWidget(etiqueta(w, QStringLiteral("Camp Modificable")));
    llegenda->addStretch();
    l->addLayout(llegenda);

    // Keys typed on the accept button are dropped.
    FiltroSoloLista::descartarTeclas(botonAceptar());

    // editTextChanged covers typed text as well as entries picked from the list, so the use code
    // is looked up again at each keystroke.
    connect(cboDestinos, &QComboBox::editTextChanged, this, [this] { informe([this] { buscarCodigoUso(); }); });
    Listas::alElegir(cboTension, this, [this](int) { elegirTension(); });
    Listas::alElegir(cboIga, this, [this](int) { elegirIga(); });
    connect(txtSeccionDI, &QLineEdit::textChanged, this, [this] { informe([this] { cambioSeccion(); }); });
    connect(cmdAfegirIGA, &QPushButton::clicked, this, &frmInstalacion::afegirIga);
    // toggled also fires for the button being switched off, hence the early return. The engineer's
    // boxes are refilled from the header, so anything typed there before a switch to the MTD
    // option and back is replaced by the stored values.
    connect(optProyecto, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        const Cabecera &c = this->ctx().p.cabecera;
        const QPair<const char *, QString> datos[] = {{"txtIngeniero", c.NombreIngeniero},
                                                      {"txtColeIngeniero", c.ColeIngeniero},
                                                      {"txtNumIngeniero", c.NumIngeniero},
                                                      {"txtNifIngeniero", c.NifIngeniero}};
        for (const auto &[nombre, valor] : datos) {
            txt(nombre)->setEnabled(true);
            txt(nombre)->setText(valor);
        }
    });
    // The boxes are emptied, not just disabled, and comprobar stores them as they stand. Accepting
    // with this option therefore blanks the engineer's data in the header.
    connect(optMemoria, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        for (const char *nombre : {"txtIngeniero", "txtColeIngeniero", "txtNumIngeniero", "txtNifIngeniero"}) {
            txt(nombre)->clear();
            txt(nombre)->setEnabled(false);
        }
    });
    connect(optNueva, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txt("txtNumReforma")->setEnabled(false);
    });
    connect(optReforma, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txt("txtNumReforma")->setEnabled(true);
    });
}

// The lookup needs both the name and the type to match and gives null otherwise. Callers use the
// result directly, so a name passed here must be one given in the constructor.
QComboBox *frmInstalacion::cbo(const char *nombre) const
{
    return contenido()->findChild<QComboBox *>(QLatin1String(nombre));
}

QLineEdit *frmInstalacion::txt(const char *nombre) const
{
    return contenido()->findChild<QLineEdit *>(QLatin1String(nombre));
}

// Runs a step started by a signal, which has no report handed in by the frame, with a report of
// its own that is shown at once. Calls can nest: elegirIga setting the section runs cambioSeccion
// inside a second informe, which reports its own failure.
void frmInstalacion::informe(const std::function<void()> &paso)
{
    FailureReport r(info().tituloInforme());
    r.attempt(paso);
    r.showIfFailed();
}

void frmInstalacion::llenarListas(FailureReport &r)
{
    r.attempt([&] {
        // Filling the empty combo selects its first entry and would emit editTextChanged, looking
        // up a use code for an activity nobody chose. The blocker lasts until the end of this
        // attempt and so covers the resets too.
        const QSignalBlocker b(cbo("cboDestinos"));
        cbo("cboDestinos")->addItems(DI::destinos(ctx().db));
        cbo("cboDestinos")->setCurrentIndex(-1);
        cbo("cboDestinos")->setEditText(QString());
    });
    cbo("cboTension")->addItems(DI::tensiones());
    cbo("cboTension")->setCurrentIndex(-1);
    cbo("cboTension")->setEditText(QString());
    r.attempt([&] {
        cbo("cboIga")->clear();
        // This first list follows the header's main voltage; elegirTension replaces it as soon as
        // the user chooses a voltage.
        cbo("cboIga")->addItems(DI::igas(ctx().db, DI::tensionListaInicial(ctx().p.cabecera.TensionPrincipal)));
        cbo("cboIga")->setCurrentIndex(-1);
        cbo("cboIga")->setEditText(QString());
    });
    cbo("cboIp")->addItems(DI::gradosIp());
    cbo("cboIp")->setCurrentIndex(-1);
    cbo("cboIp")->setEditText(QString());
    cbo("cboCapacidadCorte")->addItems({QStringLiteral("6"), QStringLiteral("4,5")});
    cbo("cboCapacidadCorte")->setCurrentIndex(-1);
    cbo("cboCapacidadCorte")->setEditText(QString());
}

void frmInstalacion::cargarProyecto(FailureReport &r)
{
    const Cabecera &c = ctx().p.cabecera;
    // The stored code wins over the looked-up one; the stored powers over
    // the ones the section recomputed.
    txt("txtCodDestino")->setText(c.CodigoUso);
    // Checking a button fires its toggled handler, which also fills or clears the engineer's
    // boxes. Any other stored value leaves both buttons as they were.
    if (c.ProyectoMemoria == 1)
        optProyecto->setChecked(true);
    else if (c.ProyectoMemoria == 2)
        optMemoria->setChecked(true);
    // The array order must match the codes comprobar stores: 1 is optNueva, so a stored 3 reads
    // tramites[2], optReforma. The range test protects the index, and a value outside 1 to 4
    // checks nothing.
    QRadioButton *tramites[] = {optNueva, optAmpliacion, optReforma, optCambio};
    if (c.TipoTramite >= 1 && c.TipoTramite <= 4)
        tramites[c.TipoTramite - 1]->setChecked(true);
    txt("txtNumReforma")->setText(c.NumReforma);
    // A stored count of "0" is shown as an empty box, since the list itself starts at 1.
    for (const auto &[nombre, valor] : {QPair<const char *, QString>{"cboNumero1", c.Numero1},
                                        {"cboNumero2", c.Numero2},
                                        {"cboNumero3", c.Numero3}})
        if (valor.trimmed() == QLatin1String("0"))
            cbo(nombre)->setEditText(QString());
    // The powers must be set after the section, whose change clears and recomputes both boxes.
    r.attempt([&] {
        txt("txtMaximaAdmisible")->setText(Conversions::numberToText(c.PotenciaMaxima));
        txt("txtAInstalar")->setText(Conversions::numberToText(c.PotenciaInstalar));
    });
    (c.Contratar ? optContractarSi : optContractarNo)->setChecked(true);
}

void frmInstalacion::cargarDefectos(FailureReport &)
{
    // These go through the toggled handlers, so a new project starts with the engineer's boxes and
    // the reform number disabled.
    optMemoria->setChecked(true);
    optNueva->setChecked(true);
    optContractarSi->setChecked(true);
}

void frmInstalacion::buscarCodigoUso()
{
    // Emptied before the lookup, so that a failing query doesn't leave the code of the previous
    // activity beside the new one.
    txt("txtCodDestino")->clear();
    txt("txtCodDestino")->setText(DI::codigoUso(ctx().db, cbo("cboDestinos")->currentText()));
}

void frmInstalacion::elegirTension()
{
    informe([this] {
        const DI::Clase c = DI::clase(cbo("cboTension")->currentText());
        // Section, powers and IGA all belong to the previous voltage. The section goes first
        // because clearing it runs cambioSeccion; the two clears that follow leave the power boxes
        // empty whatever that call computed.
        txt("txtSeccionDI")->clear();
        txt("txtMaximaAdmisible")->clear();
        txt("txtAInstalar")->clear();
        cbo("cboIga")->clear();
        cbo("cboIga")->setEditText(QString());
        // The list depends on the type as well as the voltage, both taken from the chosen text by
        // DI::clase. The index and text are reset afterwards because addItems selects the first
        // entry.
        cbo("cboIga")->addItems(DI::igas(ctx().db, c.tension, c.tipo));
        cbo("cboIga")->setCurrentIndex(-1);
        cbo("cboIga")->setEditText(QString());
    });
}

void frmInstalacion::elegirIga()
{
    informe([this] {
        const QString tension = cbo("cboTension")->currentText();
        const QString iga = cbo("cboIga")->currentText();
        // Without a proposal for this voltage and IGA, the section and the powers stay as they
        // are.
        if (const auto seccion = DI::seccionPropuesta(ctx().db, tension, iga)) {
            // QLineEdit emits textChanged only when the text differs. If the new IGA has the same
            // proposed section as the old one, setText would do nothing and the powers would still
            // be those of the old IGA, so the calculation is called directly.
            if (txt("txtSeccionDI")->text() == *seccion)
                cambioSeccion();
            else
                txt("txtSeccionDI")->setText(*seccion);
        }
    });
}

void frmInstalacion::cambioSeccion()
{
    // Both boxes are cleared before the calculation, so a combination without a power leaves them
    // empty, and comprobar then refuses to accept until they are filled.
    txt("txtMaximaAdmisible")->clear();
    txt("txtAInstalar")->clear();
    const auto p = DI::potencia(cbo("cboTension")->currentText(), cbo("cboIga")->currentText(),
                                txt("txtSeccionDI")->text());
    if (!p)
        return;
    txt("txtMaximaAdmisible")->setText(Conversions::numberToText(*p));
    // The power to install starts out equal to the maximum. It is a proposal that the user can
    // lower, but the next change of section overwrites it.
    txt("txtAInstalar")->setText(Conversions::numberToText(*p));
}

void frmInstalacion::afegirIga()
{
    // Reset before opening, so that only a change made during this visit causes a reload.
    ctx().s.IgasModificadas = false;
    QWidget *igas = WindowRegistry::instance(QStringLiteral("frmIgas"), this);
    if (!igas)
        return;
    // show() returns at once, so the outcome is picked up when the window is destroyed. Passing
    // this as the context drops the connection if this window goes first. Reloading through
    // elegirTension also clears the chosen IGA, the section and the powers.
    connect(igas, &QObject::destroyed, this, [this] {
        if (ctx().s.IgasModificadas)
            elegirTension();
        ctx().s.IgasModificadas = false;
    });
    // Closing a Qt widget normally only hides it; with this attribute it is deleted, which is what
    // fires the destroyed handler above.
    igas->setAttribute(Qt::WA_DeleteOnClose);
    igas->setWindowModality(Qt::ApplicationModal);
    igas->show();
}

bool frmInstalacion::comprobar(FailureReport &r)
{
    // Each group is written to the header as soon as it passes, so a refusal further down leaves
    // the earlier groups already stored.
    Cabecera &c = ctx().p.cabecera;
    // Stores the named controls, or refuses the first whose text its field
    // cannot take with its message, storing none of them.
    const auto guardar = [&](const QStringList &controles) {
        if (!enlace().comprobar(controles))
            return false;
        enlace().leer(c, r, controles);
        return true;
    };

    // The question is asked only for a blank box, and answering no refuses the accept. The use
    // code and the surface follow the same pattern.
    if (vacio(cbo("cboDestinos")->currentText()) && !preguntar(QStringLiteral("Falta l'Us de Destí, vol continuar?")))
        return false;
    if (!guardar({QStringLiteral("cboDestinos")}))
        return false;
    if (vacio(txt("txtCodDestino")->text()) && !preguntar(QStringLiteral("Falta el Codi de l'Us, vol continuar?")))
        return false;
    if (!guardar({QStringLiteral("txtCodDestino")}))
        return false;
    if (vacio(txt("txtSuperficie")->text())) {
        if (!preguntar(QStringLiteral("Falta la Superficie en m², vol continuar?")))
            return false;
        // A blank is no number for the binding, so the zero is written directly instead of going
        // through guardar.
        c.Superficie = 0;
    } else if (!guardar({QStringLiteral("txtSuperficie")})) {
        return false;
    }
    // These are the codes cargarProyecto reads back. With neither button on this one becomes 0,
    // while TipoTramite below keeps its previous value when none of its four is on.
    c.ProyectoMemoria = optProyecto->isChecked() ? 1 : optMemoria->isChecked() ? 2 : 0;
    if (optNueva->isChecked())
        c.TipoTramite = 1;
    else if (optAmpliacion->isChecked())
        c.TipoTramite = 2;
    else if (optReforma->isChecked())
        c.TipoTramite = 3;
    else if (optCambio->isChecked())
        c.TipoTramite = 4;
    // Collects 13 names, the reform number plus four columns of three rows, so that one bad text
    // keeps the whole group from being stored. The cboDifSubCap column isn't among them; it is
    // stored further down.
    QStringList grupos = {QStringLiteral("txtNumReforma")};
    for (const char *base : {"cboCircuito", "cboNumero", "cboIntensidad", "cboSensibilidad"})
        for (int k = 1; k <= 3; ++k)
            grupos << QLatin1String(base) + QString::number(k);
    if (!guardar(grupos))
        return false;

    const QString tension = cbo("cboTension")->currentText();
    if (vacio(tension))
        return error(QStringLiteral("Falten dades a la Tensió"));
    // Only a class of 400 is stored as 400; every other result becomes 230.
    c.TensionInstalacion = DI::clase(tension).tension == 400 ? 400 : 230;
    if (!guardar({QStringLiteral("cboTension")}))
        return false;
    if (vacio(cbo("cboIga")->currentText()))
        return error(QStringLiteral("Falten dades al Iga"));
    if (!guardar({QStringLiteral("cboIga")}))
        return false;
    const QString seccion = txt("txtSeccionDI")->text();
    if (vacio(seccion))
        return error(QStringLiteral("Falten dades a la Secció de la Derivació Individual"));
    // Tested after the blank check so that a missing section and a malformed one get different
    // messages.
    if (!DI::seccionValida(seccion))
        return error(QStringLiteral("Error en l'especificació de la Secció de la Derivació Individual"));
    if (!guardar({QStringLiteral("txtSeccionDI"), QStringLiteral("txtResistencia")}))
        return false;
    if (vacio(txt("txtMaximaAdmisible")->text()))
        return error(QStringLiteral("Falten dades a la Potència Máxima Admissible"));
    if (!guardar({QStringLiteral("txtMaximaAdmisible")}))
        return false;
    if (vacio(txt("txtAInstalar")->text()))
        return error(QStringLiteral("Falten dades a la Potència a Instal·lar"));
    if (!guardar({QStringLiteral("txtAInstalar")}))
        return false;
    // The IP grade may be left blank without a question; the header then keeps the grade it had.
    if (!vacio(cbo("cboIp")->currentText()) && !guardar({QStringLiteral("cboIp")}))
        return false;
    if (!guardar({QStringLiteral("cboCapacidadCorte")}))
        return false;
    c.Contratar = optContractarSi->isChecked();

    // The counts were refused at their store unless they read as whole
    // numbers.
    int n = 0;
    // Adds the three counts of the general panel column only. If the sum fails, the failure goes
    // to the report and n stays 0.
    r.attempt([&] {
        n = DI::sumaDiferenciales(cbo("cboNumero1")->currentText(), cbo("cboNumero2")->currentText(),
                                  cbo("cboNumero3")->currentText());
    });
    if (!guardar({QStringLiteral("cboDifSubCap1"), QStringLiteral("cboDifSubCap2"), QStringLiteral("cboDifSubCap3")}))
        return false;
    // Only n is cut down, not the boxes. Counts of 20, 10 and 10 give 40, so the message appears
    // and kDiferencialesEnUso is used from here on.
    if (n > kDiferencialesEnUso) {
        Prompts::info(QStringLiteral("El nombre total de diferencials es major de 36, en aquest projecte nomes podrás "
                                     "omplir els 36 primers"),
                      kInfo);
        n = kDiferencialesEnUso;
    }
    // This notice informs without stopping the accept; the session records that it has been shown.
    if (DI::avisoProteccion(ctx().p, ctx().s, n)) {
        Prompts::info(QStringLiteral("Consideri oportú protegir el Circuit Diferencial"), QStringLiteral("KarvoOstral"));
        ctx().s.AvisoProteccionMostrado = 1;
    }
    // Stored after the last possible refusal, so a rejected accept leaves the engineer's data and
    // the total count in the header untouched.
    c.NombreIngeniero = txt("txtIngeniero")->text().trimmed();
    c.ColeIngeniero = txt("txtColeIngeniero")->text().trimmed();
    c.NumIngeniero = txt("txtNumIngeniero")->text().trimmed();
    c.NifIngeniero = txt("txtNifIngeniero")->text().trimmed();
    c.NumDiferenciales = qint16(n);
    return true;
}
