/*
 * Drives the section windows the way a user does, taking from TablaSecciones which controls to
 * fill and read. A test calls preparar, then abrirFormulario, then abrir for a window; escribir
 * fills it and returns what it shows, aceptar or cancelar closes it, and comparar checks a later
 * reading against the first. The project, the session, the section states and the window registry
 * are shared by the whole process, so preparar resets them and limpiar takes the windows down
 * before the database goes.
 */
#pragma once

// What the tests of the section windows share: a database with a company,
// technicians, customers and towns, the project form, and helpers that open
// a window from its button, type into it and read it back.

#include "catalogues/ui/CatalogueWindows.h"
#include "catalogues/ui/FrmClientes.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "sections/TablaSecciones.h"
#include "sections/SeccionesDelMarco.h"
#include "sections/ui/EnlaceCampos.h"
#include "sections/ui/MarcoSeccion.h"
#include "sections/ui/SectionWindows.h"
#include "sections/ui/frmDocumentosPresentados.h"
#include "sections/ui/frmTitular.h"
#include "shell/FormularioProyecto.h"
#include "shell/ui/ShellWindows.h"
#include "shell/ui/frmPrincipal.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ElegirLista.h"
#include "support/ScriptedPrompts.h"
#include "support/Teclado.h"
#include "support/TestDatabase.h"
#include "support/WindowTestState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

using B = BotonSeccion;
using E = EstadoBoton;
using Textos = QHash<QString, QString>;

namespace {

// Deferred deletions are sent by hand because processEvents alone does not deliver those posted at
// the same event loop level. The second call handles whatever the deletions posted in turn.
void procesarCierres()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A reference to the current project's own data, so assigning through it changes what the windows
// work on.
Cabecera &cab()
{
    return proyectoActual().cabecera;
}

FormularioProyecto &f()
{
    return formularioProyecto();
}

void elegir(QComboBox *c, const QString &texto)
{
    elegirEnLista(c, texto);
}

// Searches all levels below the widget and gives null when the name is absent or belongs to
// another class. Most callers use the result directly, so a renamed control stops the test there.
template<typename W = QWidget>
W *hijo(QWidget *w, const char *nombre)
{
    return w->findChild<W *>(QLatin1String(nombre));
}

// The entry of a section window's table that binds the control; null when
// none does.
inline const CampoSeccion *campoDe(const QString &ventana, const QString &control)
{
    // Static, so a window's table is fetched once and the pointer returned below stays usable
    // after the call.
    static QHash<QString, CamposSeccion> tablas;
    if (!tablas.contains(ventana))
        tablas.insert(ventana, TablaSecciones::campos(ventana));
    for (const CampoSeccion &c : tablas[ventana])
        if (QLatin1String(c.control) == control)
            return &c;
    return nullptr;
}

// A value of the right kind for a bound control, as an installer types it.
QString valorPara(const CampoSeccion &c, int i)
{
    using Cv = CampoSeccion::Conversion;
    using F = CampoSeccion::Filtro;
    // The conversion decides first, and the filter counts only for conversions without a case
    // here. For i = 3 a whole number conversion gives 7, a whole number filter 13, and plain text
    // T3.
    switch (c.conversion) {
    case Cv::Entero:
    case Cv::EnteroVacioCero:
    case Cv::EnteroBlanco:
    case Cv::TextoEntero:
        return QStringLiteral("7");
    case Cv::Decimal:
    case Cv::DecimalVacioCero:
    case Cv::DecimalBlanco:
    case Cv::DecimalOCero:
        return QStringLiteral("2,5");
    case Cv::Memo:
        // Two lines, so a line break lost between typing and reading back shows up.
        return QStringLiteral("linia %1\nsegona").arg(i);
    case Cv::Marca:
        // A mark belongs to a check box, which escribir clicks instead of typing into.
        return QString();
    default:
        break;
    }
    if (c.filtro == F::Entero)
        return QString::number(10 + i);
    if (c.filtro == F::Decimal)
        return QStringLiteral("1,5");
    return QStringLiteral("T%1").arg(i);
}

// The values a complete project is made of, where a window needs real ones.
const QHash<QString, Textos> kValores = {
    {QStringLiteral("frmInstalacion"),
     {{QStringLiteral("cboDestinos"), QStringLiteral("HABITATGE")},
      {QStringLiteral("cboTension"), QStringLiteral("230")},
      {QStringLiteral("cboIga"), QStringLiteral("40")},
      {QStringLiteral("txtSeccionDI"), QStringLiteral("2X16+16TT")},
      {QStringLiteral("cboNumero1"), QStringLiteral("2")},
      {QStringLiteral("cboNumero2"), QStringLiteral("1")},
      {QStringLiteral("cboNumero3"), QString()},
      {QStringLiteral("cboCircuito1"), QStringLiteral("Llum")},
      {QStringLiteral("cboCircuito2"), QStringLiteral("Força")},
      {QStringLiteral("cboIntensidad1"), QStringLiteral("40")},
      {QStringLiteral("cboIntensidad2"), QStringLiteral("63")},
      {QStringLiteral("cboSensibilidad1"), QStringLiteral("30")},
      {QStringLiteral("cboSensibilidad2"), QStringLiteral("300")},
      {QStringLiteral("txtResistencia"), QStringLiteral("30")},
      {QStringLiteral("txtMaximaAdmisible"), QStringLiteral("9,2")},
      {QStringLiteral("txtAInstalar"), QStringLiteral("9,2")},
      {QStringLiteral("cboIp"), QStringLiteral("IP44  (Lluminàries exteriors)")}}},
    {QStringLiteral("frmTitular"), {{QStringLiteral("txtCpEmp"), QStringLiteral("12345")}}},
    {QStringLiteral("frmIcpm"), {{QStringLiteral("cboIcpm"), QStringLiteral("25")}}},
    {QStringLiteral("frmIgaInstalacion"),
     {{QStringLiteral("cboTipo"), QStringLiteral("CU")}, {QStringLiteral("txtLong"), QStringLiteral("20")}}},
};

} // namespace

class PruebaSecciones : public QObject
{
protected:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<QWidget> m_main;
    // Becomes null by itself when the form is deleted, which lets limpiar ask whether there is
    // still a form to close.
    QPointer<frmPrincipal> m_form;
    int m_limites = 0; // openings of the voltage-drop limits window

    Database &db() { return m_t->db(); }

    // Has to run before abrir, which presses buttons on m_form. The new project flag is already
    // set when the form is shown.
    void abrirFormulario(bool nuevo)
    {
        m_form = qobject_cast<frmPrincipal *>(WindowRegistry::instance(QStringLiteral("frmPrincipal"), m_main.get()));
        QVERIFY(m_form);
        sesion().NuevoProyecto = nuevo;
        m_form->show();
    }

    // Presses the window's button on the project form (the switch of row 0
    // for frmInterruptor) and returns the window.
    MarcoSeccion *abrir(const QString &nombre)
    {
        const InfoSeccion &info = SeccionesDelMarco::info(nombre);
        if (info.boton) {
            // A click on a disabled button does nothing, so the button is enabled whatever state
            // the project has given it.
            f().habilitar(*info.boton, true);
            m_form->boton(*info.boton)->click();
        } else {
            // The switch can be pressed only when row 0 shows one. If it does not, a general
            // switch of 40 and, where empty, a count of 3 are put in the project before the rows
            // are worked out again.
            if (!f().fila(0).interruptorVisible) {
                cab().InterruptorGeneralAutomatico = 40;
                if (cab().Numero1.isEmpty())
                    cab().Numero1 = QStringLiteral("3");
                f().ConfigurarDiferenciales();
            }
            m_form->cmdInterruptor[0]->click();
        }
        // Null when the window did not open or is not showing, so a caller has to check the result
        // before using it.
        auto *w = qobject_cast<MarcoSeccion *>(WindowRegistry::existing(nombre));
        return w && w->isVisible() ? w : nullptr;
    }

    static EstadoBoton estado(const InfoSeccion &info)
    {
        // Follows the same choice as abrir: a window without a button of its own is judged by the
        // switch of row 0.
        return info.boton ? f().boton(*info.boton).estado : f().fila(0).interruptor;
    }

    void aceptar(MarcoSeccion *w)
    {
        // Pending deletions run right after the click, so a window that closed may already be gone
        // and w must not be used again.
        w->botonAceptar()->click();
        procesarCierres();
    }
    void cancelar(MarcoSeccion *w)
    {
        w->botonCancelar()->click();
        procesarCierres();
    }

    // Presses a "..." button and answers its Open dialog with `ruta` (as the
    // dialog reports a chosen file), then closes the dialog.
    static void elegirArchivo(QWidget *w, const char *boton, const QString &ruta)
    {
        hijo<QPushButton>(w, boton)->click();
        auto *dialogo = w->findChild<QFileDialog *>(QStringLiteral("dlgAbrir"));
        QVERIFY(dialogo && dialogo->isVisible());
        QVERIFY(dialogo->isModal());
        // The signal is sent directly, so the path need not exist on the disk and nothing has to
        // be picked in the dialog.
        Q_EMIT dialogo->fileSelected(ruta);
        dialogo->close();
        procesarCierres();
        // The dialog must be gone by now; one left behind could be found by name in its place at
        // the next call.
        QVERIFY(!w->findChild<QFileDialog *>());
    }

    // What a window needs besides its bound controls to be accepted.
    void completar(MarcoSeccion *w)
    {
        const QString n = w->objectName();
        if (n == QLatin1String("frmDatosGenerales")) {
            // A click, unlike setChecked, also sends the clicked signal that a user's press would
            // send.
            hijo<QRadioButton>(w, "opt2")->click();
            if (hijo<QLineEdit>(w, "txtCompanyia")->text().isEmpty())
                hijo<QLineEdit>(w, "txtCompanyia")->setText(QStringLiteral("COMPANYIA"));
        } else if (n == QLatin1String("frmTitular")) {
            hijo<QComboBox>(w, "cboTitular")->setCurrentIndex(0);
            elegirArchivo(w, "cmdEmplaza", QStringLiteral("/plans/emplacament.jpg"));
        } else if (n == QLatin1String("frmDocumentosPresentados")) {
            elegirArchivo(w, "cmdCroquis", QStringLiteral("/plans/croquis.bmp"));
        } else if (n == QLatin1String("frmInstalacion")) {
            // Boxes are filled here only while empty, so values typed earlier by escribir are
            // kept.
            if (hijo<QComboBox>(w, "cboDestinos")->currentText().isEmpty())
                hijo<QComboBox>(w, "cboDestinos")->setEditText(QStringLiteral("HABITATGE"));
            if (hijo<QLineEdit>(w, "txtSuperficie")->text().isEmpty())
                hijo<QLineEdit>(w, "txtSuperficie")->setText(QStringLiteral("90"));
            // Voltage, main switch and circuit count are filled as a set: when a voltage is
            // already chosen, the other two are left alone.
            if (hijo<QComboBox>(w, "cboTension")->currentText().isEmpty()) {
                elegir(hijo<QComboBox>(w, "cboTension"), QStringLiteral("230"));
                elegir(hijo<QComboBox>(w, "cboIga"), QStringLiteral("25"));
                hijo<QComboBox>(w, "cboNumero1")->setEditText(QStringLiteral("2"));
            }
            hijo<QRadioButton>(w, "optProyecto")->click();
            QTest::keyClicks(hijo<QLineEdit>(w, "txtIngeniero"), QStringLiteral("Pere Roca"));
        } else if (n == QLatin1String("frmElec5")) {
            hijo<QCheckBox>(w, "Check7")->click();
            hijo<QRadioButton>(w, "Option7")->click();
            hijo<QRadioButton>(w, "Option19")->click();
        } else if (n == QLatin1String("frmEmpresaMantenimiento")) {
            hijo<QRadioButton>(w, "optBasica")->click();
        } else if (n == QLatin1String("frmSpd")) {
            hijo<QCheckBox>(w, "chkSPD")->click();
            hijo<QCheckBox>(w, "chkSPDTransitori")->click();
            elegir(hijo<QComboBox>(w, "cboSpd"), QStringLiteral("Tipus 2"));
        } else if (n == QLatin1String("frmInterruptor")) {
            elegir(hijo<QComboBox>(w, "cboInterruptor"), QStringLiteral("25"));
        }
    }

    // Types a value into every bound control that can be typed into, then
    // completes the window; returns what each bound control shows.
    Textos escribir(MarcoSeccion *w)
    {
        const QString n = w->objectName();
        const Textos valores = kValores.value(n);
        int i = 0;
        for (const CampoSeccion &c : TablaSecciones::campos(n)) {
            // Counted before anything is skipped, so i is the entry's place in the table, and an
            // entry's value does not depend on which others were left out.
            ++i;
            QWidget *control = hijo(w, c.control);
            // contains is asked because an empty text is a real value here: cboNumero3 is listed
            // with one and must be left empty, not given a generated value.
            const QString v = valores.contains(QLatin1String(c.control)) ? valores.value(QLatin1String(c.control))
                                                                         : valorPara(c, i);
            // A control that only displays is passed over unless kValores names it.
            if (c.soloMostrar && !valores.contains(QLatin1String(c.control)))
                continue;
            if (auto *e = qobject_cast<QLineEdit *>(control)) {
                if (e->isReadOnly())
                    continue;
                // keyClicks adds to the text already there, so the box is emptied first. Real key
                // presses also pass through the box's input checks, which setText would bypass.
                e->clear();
                QTest::keyClicks(e, v);
            } else if (auto *cb = qobject_cast<QComboBox *>(control)) {
                cb->setEditText(v);
            } else if (auto *m = qobject_cast<QPlainTextEdit *>(control)) {
                if (!m->isReadOnly())
                    m->setPlainText(v);
            } else if (auto *k = qobject_cast<QCheckBox *>(control)) {
                // A click reverses the present state, so a box that was already ticked ends up
                // clear.
                k->click();
            }
        }
        // Runs after the typing and before the reading, so the texts returned include what it
        // changed.
        completar(w);
        return mostrado(w);
    }

    static Textos mostrado(MarcoSeccion *w)
    {
        Textos t;
        // Controls that only display are left out, so their texts are not part of the comparison.
        for (const CampoSeccion &c : TablaSecciones::campos(w->objectName()))
            if (!c.soloMostrar)
                t.insert(QLatin1String(c.control), EnlaceCampos::texto(hijo(w, c.control)));
        return t;
    }

    static void comparar(const Textos &antes, const Textos &ahora, const QString &ventana)
    {
        // Only the controls in antes are checked. One that is absent from ahora reads as empty and
        // fails unless it was empty before.
        for (auto it = antes.begin(); it != antes.end(); ++it)
            QVERIFY2(ahora.value(it.key()) == it.value(),
                     qPrintable(ventana + QLatin1Char(' ') + it.key() + QStringLiteral(": ") + ahora.value(it.key())
                                + QStringLiteral(" != ") + it.value()));
    }

    void preparar()
    {
        WindowTestState::reset();
        m_t = std::make_unique<TestDatabase>();
        db().execute(QStringLiteral("UPDATE Contador SET ultimo=40"));
        // The ids are 1 and 3, so the second technician's id is not its position in a list.
        db().execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos, Dni, Carnet, Categoria) VALUES "
                                    "(1, 'Joan', 'Puig', '12345678Z', 'C-1', 'E'), "
                                    "(3, 'Anna', 'Vidal', '87654321X', 'C-3', 'B')"));
        // fromUtf8 is used for the ñ in the column name. This updates a row, so company 1 must
        // already be in the test database.
        db().execute(QString::fromUtf8("UPDATE Empresa SET Nombre='EMPRESA SL', Registro='1234', "
                                       "Compañia='COMPANYIA' WHERE IdEmpresa=1"));
        db().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Titular, Dni, Via, Direccion, Numero, Piso, "
                                    "Puerta, Poblacion, Localidad, CodigoPostal, Provincia) VALUES "
                                    "(1, 'GARCIA LOPEZ', '12345678Z', '', 'Major', '1', '2', 'A', 'Vilanova', "
                                    "'Vilanova', '12345', 'Barcelona'), "
                                    "(2, 'ROCA PI', '12345678A', '', 'Nou', '3', '', '', 'Unica', '', '99999', "
                                    "'Girona')"));
        // Postcode 12345 belongs to two towns and 99999 to one, which gives the windows both a
        // choice and a single match.
        db().execute(QStringLiteral("INSERT INTO Poblaciones (Poblacion, Nombre, IdCodigoPostal) VALUES "
                                    "('A-12345', 'A', '12345'), ('B-12345', 'B', '12345'), "
                                    "('UNICA-99999', 'Unica', '99999')"));
        // Comes after the rows above are in place, and the three fields below are cleared after it
        // so that they start blank whatever it puts in them.
        InicializarVariables();
        cab().NombreTecnico.clear();
        cab().ApellidosTecnico.clear();
        cab().CaidaDerivacionIndividual = 0;
        // The whole session is replaced first; setting the ini path before this line would lose
        // it.
        sesion() = Sesion();
        sesion().RutaIni = m_t->folder() + QStringLiteral("/karvo.ini");
        estadoSecciones() = EstadoSecciones();
        WindowRegistry::clear();
        registerShellWindows();
        registerCatalogueWindows();
        registerSectionWindows();
        m_limites = 0;
        // Takes the place of the limits window with a bare one and counts its openings. The
        // function keeps a pointer to this object, so limpiar has to empty the registry before the
        // object goes away.
        WindowRegistry::add(QStringLiteral("frmCaidaTension"), [this](QWidget *opener) {
            ++m_limites;
            auto *w = new QWidget(opener, Qt::Window);
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        m_main = std::make_unique<QWidget>();
        m_main->show();
    }

    void limpiar()
    {
        // The section windows go first, then the form, then the widget they were opened from. The
        // database is released last, so no window outlives the data it may still read.
        for (const InfoSeccion &v : SeccionesDelMarco::todas())
            if (QWidget *w = WindowRegistry::existing(QLatin1String(v.nombre)))
                delete w;
        if (m_form)
            m_form->close();
        procesarCierres();
        m_main.reset();
        WindowRegistry::clear();
        m_t.reset();
    }
};
