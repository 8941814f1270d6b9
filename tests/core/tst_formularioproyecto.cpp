/*
 * Drives the project form's logic without a window: which section buttons are enabled, how they
 * are painted, and how the differential rows are set up, paged and deleted. Project, session and
 * section flags are shared with the form, so a test changes them in memory, calls the form and
 * reads both sides back. A section goes through abrirSeccion, which needs an enabled button, and
 * then seccionAceptada or seccionCancelada, which repaint it and settle the buttons that follow.
 * Accepting the installation data also recounts the differentials, and several row tests start
 * from there.
 */
#include "platform/Database.h"
#include "shell/FormularioProyecto.h"
#include "shell/MoverDiferenciales.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using B = BotonSeccion;
using E = EstadoBoton;

// Has to stand outside every namespace, because it specialises a Qt template at global scope.
Q_DECLARE_METATYPE(EstadoBoton)

namespace {

// Gives differential d a distinct record built from marker m (lines,
// switch, class), and a hung sub-board on line 2 when asked.
void llenar(CuadroGeneral &c, int d, int m, bool conSubcuadro)
{
    // Values derived from m make a record recognisable after it has moved: m = 4 gives breakers 5,
    // 6 and 7, lengths 41, 42 and 43 and powers 4.1, 4.2 and 4.3.
    c.InterruptorDif(d) = qint16(m);
    c.TensionDif(d) = 400;
    c.IntensidadDif(d) = qint16(25 + m);
    c.SensibilidadDif(d) = 30;
    c.DifSinDiferencial(d) = m % 2 == 0;
    c.DifClasse(d) = QStringLiteral("Classe %1").arg(m);
    for (int l = 1; l <= 3; ++l) {
        c.Linea(l, d).Pia = QString::number(m + l);
        c.Linea(l, d).Seccion = QStringLiteral("2x2,5+2,5TT");
        c.Linea(l, d).Receptor = QStringLiteral("ENLLUMENAT %1").arg(m);
        c.Linea(l, d).Kw = m + l / 10.0;
        c.Linea(l, d).Longitud = qint16(10 * m + l);
        c.Linea(l, d).Enterrado = QString::number(m);
        c.Linea(l, d).CaidaParcial = 0.25 * m;
        c.Linea(l, d).MonoA400 = l == 2;
    }
    if (conSubcuadro) {
        c.Linea(2, d).Receptor = QStringLiteral("SUBQUADRE");
        c.TieneSubcuadro(d) = true;
        c.FilaSubcuadro(d) = 1;
        c.SubcuadroPia(d).DisjuntorSub = qint16(20 + m);
        c.SubcuadroPia(d).Descripcio = QStringLiteral("Garatge %1").arg(m);
        c.SubcuadroPia(d).ConductoEnterradoDisjuntor = QStringLiteral("7");
        c.SubcuadroPia(d).KwDisjuntor = 4.6;
        c.SubcuadroPia(d).TensionDiferencialSub(0) = 230;
        c.SubcuadroPia(d).Linea(1, 0).Pia = QString::number(m);
        c.SubcuadroPia(d).Linea(1, 0).Kw = 2.3;
        c.SubcuadroPia(d).EstadoDifSubLinea(1, 0) = Variante(double(0x80FF80));
    }
}

// An emptied place as the delete leaves it.
void buidat(CuadroGeneral &c, int d)
{
    // The whole record is replaced first; done second, it would overwrite the "0" set below.
    // Lines, switch and class of d are left alone, so a place that held a differential needs those
    // set separately.
    c.SubcuadroPia(d) = SubcuadroVacio();
    c.SubcuadroPia(d).ConductoEnterradoDisjuntor = QStringLiteral("0");
}

} // namespace

class TestFormularioProyecto : public QObject
{
    Q_OBJECT
private:
    // Declared before the form, which is therefore destroyed first, while the project, session and
    // flags it works on still exist.
    std::unique_ptr<ProyectoActual> m_p;
    Sesion m_s;
    EstadoSecciones m_e;
    std::unique_ptr<FormularioProyecto> m_f;

    // A form in the state the installation data leave: n differentials.
    void conDiferenciales(int n, double iga = 25)
    {
        // The whole count goes into the first group; the other two stay as they are. The default
        // session counts as a stored project, so this accept sets the rows up at once, with no
        // derivation line accepted before. A general switch of 25 A does not by itself give the
        // rows switches, so tests that need them pass 63.
        m_p->cabecera.Numero1 = QString::number(n);
        m_p->cabecera.InterruptorGeneralAutomatico = iga;
        m_f->seccionAceptada(B::Instalacion);
    }

private Q_SLOTS:
    void init()
    {
        m_p = std::make_unique<ProyectoActual>();
        m_s = Sesion();
        m_e = EstadoSecciones();
        // Built last because it works on the project created above; a form kept from the previous
        // test would refer to one already destroyed.
        m_f = std::make_unique<FormularioProyecto>(*m_p, m_s, m_e);
    }

    void loadOfNewProject()
    {
        // Declared before the database so that the directory outlives it: locals are destroyed in
        // reverse order.
        QTemporaryDir dir;
        Database db;
        db.open(dir.filePath(QStringLiteral("k.mdb")));
        db.executeScript(QStringLiteral("CREATE TABLE Contador (Id LONG, ultimo LONG);"
                                        "INSERT INTO Contador VALUES (1, 40);"));
        // NuevoProyecto asks for a new number. The values set after it imitate what an earlier
        // project leaves behind, which cargar has to clear.
        m_s.NuevoProyecto = true;
        m_s.RecalcularPotencia = true;
        m_s.AvisoProteccionMostrado = 1;
        m_e.ModificandoTitular = true;
        m_p->cuadroGeneral.Linea(1, 0).Pia = QStringLiteral("16");
        m_f->cargar(db, QDate(2026, 3, 9));

        // One more than the stored ultimo: 40 + 1.
        QCOMPARE(m_s.NumProyecto, qint16(41));
        QCOMPARE(m_f->etiquetaProyecto(), QStringLiteral("Projecte Nº 41"));
        QCOMPARE(m_f->fecha(), QStringLiteral("09/03/2026"));
        QCOMPARE(m_p->cabecera.FechaProyecto, QStringLiteral("09/03/2026"));
        QVERIFY(m_p->cuadroGeneral.Linea(1, 0).Pia.isEmpty()); // project reset
        QVERIFY(!m_s.RecalcularPotencia);
        QCOMPARE(m_s.AvisoProteccionMostrado, qint16(0));
        QVERIFY(!m_e.ModificandoTitular);
        for (int b = 0; b < TablaSecciones::numBotones(); ++b) {
            // Only the first section can be opened after a load; the others wait until the
            // sections before them are accepted.
            QCOMPARE(m_f->boton(B(b)).habilitado, B(b) == B::DadesGenerals);
            QCOMPARE(m_f->boton(B(b)).estado, E::Buit);
        }
        for (int d = 0; d < FormularioProyecto::kFilas; ++d)
            QVERIFY(!m_f->fila(d).difHabilitado);
        QVERIFY(!m_f->finalitzarHabilitado());
        QVERIFY(!m_f->eliminarDifCapVisible());
        QVERIFY(m_f->eliminarSpdVisible());
        // The counter itself is advanced only by the save.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ultimo FROM Contador")).toInt(), 40);
    }

    // A counter that cannot give a new number (full, or unreadable) leaves
    // nothing to save: the previous project's number is never reused.
    void loadWithoutANewNumber_data()
    {
        QTest::addColumn<QString>("contador");
        // 32767 is the largest value a qint16 holds, and NumProyecto is one, so the next number
        // would not fit.
        QTest::newRow("full") << QStringLiteral("INSERT INTO Contador VALUES (1, 32767);");
        QTest::newRow("no row") << QString();
    }
    void loadWithoutANewNumber()
    {
        QFETCH(QString, contador);
        ScriptedPrompts prompts;
        QTemporaryDir dir;
        Database db;
        db.open(dir.filePath(QStringLiteral("k.mdb")));
        db.executeScript(QStringLiteral("CREATE TABLE Contador (Id LONG, ultimo LONG);") + contador);
        m_s.NuevoProyecto = true;
        m_s.NumProyecto = 12; // the project opened before
        m_f->cargar(db, QDate(2026, 3, 9));

        // The 12 must go even though nothing replaces it, or a later save would carry the number
        // of the earlier project.
        QCOMPARE(m_s.NumProyecto, qint16(0));
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Se ha producido el siguiente error:")));
        // Even the general data, which a normal load enables, stay closed here, so no section can
        // be entered.
        for (int b = 0; b < TablaSecciones::numBotones(); ++b)
            QVERIFY(!m_f->boton(B(b)).habilitado);
        QVERIFY(!m_f->finalitzarHabilitado());
    }

    void sectionProtocol()
    {
        // Open, accept, reopen: the window learns the section was complete.
        QVERIFY(m_f->abrirSeccion(B::DadesGenerals));
        QCOMPARE(m_f->boton(B::DadesGenerals).estado, E::Modificant);
        QVERIFY(!m_e.ModificandoDatosGenerales);
        QVERIFY(!m_f->abrirSeccion(B::DadesGenerals)); // light red: nothing
        m_f->seccionAceptada(B::DadesGenerals);
        QCOMPARE(m_f->boton(B::DadesGenerals).estado, E::Correcte);
        QVERIFY(m_f->boton(B::DadesTitular).habilitado);
        QVERIFY(m_f->abrirSeccion(B::DadesGenerals));
        QVERIFY(m_e.ModificandoDatosGenerales);
        m_f->seccionCancelada(B::DadesGenerals);
        // Cancel brings back the state from before the opening, which here is complete, and leaves
        // the following button enabled.
        QCOMPARE(m_f->boton(B::DadesGenerals).estado, E::Correcte);
        QVERIFY(m_f->boton(B::DadesTitular).habilitado);

        // An empty section cancelled stays empty and enables nothing.
        QVERIFY(m_f->abrirSeccion(B::DadesTitular));
        QVERIFY(!m_e.ModificandoTitular);
        m_f->seccionCancelada(B::DadesTitular);
        QCOMPARE(m_f->boton(B::DadesTitular).estado, E::Buit);
        QVERIFY(!m_f->boton(B::Instalacion).habilitado);
        QVERIFY(!m_f->abrirSeccion(B::Instalacion)); // still disabled

        // The chain of following buttons down to the optional devices.
        const QList<QPair<B, QList<B>>> chain = {
            {B::DadesTitular, {B::Instalacion}},
            {B::Instalacion,
             {B::Documentos, B::EmpresaMantenimiento, B::Observaciones, B::Comentarios, B::Elec5, B::Manteniment}},
            {B::Elec5, {B::CGP}},
            {B::CGP, {B::TERRA}},
            {B::TERRA, {B::Icpm}},
            {B::Icpm, {B::IgaInstalacion}},
            {B::IgaInstalacion, {B::Spd, B::DiferencialOpcional, B::SubCuadroOpcional}},
        };
        // The order of the list matters: each accept enables the button a later entry opens, and
        // abrirSeccion refuses a disabled one. Checking the followers before and after shows that
        // this accept, and no earlier one, enabled them. The control name is printed when a check
        // fails.
        for (const auto &[boton, siguientes] : chain) {
            for (B s : siguientes)
                QVERIFY2(!m_f->boton(s).habilitado, FormularioProyecto::info(s).control);
            QVERIFY(m_f->abrirSeccion(boton));
            m_f->seccionAceptada(boton);
            for (B s : siguientes)
                QVERIFY2(m_f->boton(s).habilitado, FormularioProyecto::info(s).control);
        }
        // The accept of the installation data enabled this early in the chain, and the later
        // sections have not taken it back.
        QVERIFY(m_f->finalitzarHabilitado());

        // A complete window cancelled keeps its followers; an empty one that is
        // cancelled takes them back.
        QVERIFY(m_f->abrirSeccion(B::Elec5));
        m_f->seccionCancelada(B::Elec5);
        QVERIFY(m_f->boton(B::CGP).habilitado);
        QVERIFY(m_f->abrirSeccion(B::Spd));
        m_f->seccionCancelada(B::Spd);
        QCOMPARE(m_f->boton(B::Spd).estado, E::Buit);
    }

    void cancellingASectionNeverAccepted_data()
    {
        QTest::addColumn<bool>("nuevo");
        // Carried as an int and cast back in the test, so the section enum needs no metatype of
        // its own.
        QTest::addColumn<int>("seccion");
        QTest::addColumn<bool>("siguientesHabilitados");
        // A new project disables what follows; a stored one keeps it, except
        // the installation data after the holder's window.
        QTest::newRow("new project") << true << int(B::Elec5) << false;
        QTest::newRow("stored project") << false << int(B::Elec5) << true;
        QTest::newRow("stored project, installation data") << false << int(B::Instalacion) << true;
        QTest::newRow("stored project, holder") << false << int(B::DadesTitular) << false;
        QTest::newRow("new project, holder") << true << int(B::DadesTitular) << false;
    }

    void cancellingASectionNeverAccepted()
    {
        QFETCH(bool, nuevo);
        QFETCH(int, seccion);
        QFETCH(bool, siguientesHabilitados);
        const B b = B(seccion);
        m_s.NuevoProyecto = nuevo;
        // The section, its followers and the finish button are all switched on by hand first.
        // Whatever is off after the cancel was therefore switched off by it.
        m_f->habilitar(b, true);
        for (B s : TablaSecciones::siguientes(b))
            m_f->habilitar(s, true);
        m_f->habilitarFinalitzar(true);
        QVERIFY(m_f->abrirSeccion(b));
        m_f->seccionCancelada(b);
        QCOMPARE(m_f->boton(b).estado, E::Buit);
        for (B s : TablaSecciones::siguientes(b))
            QCOMPARE(m_f->boton(s).habilitado, siguientesHabilitados);
        // Of the rows above only the stored project gets here, so this checks that cancelling the
        // installation data leaves the finish button enabled.
        if (b == B::Instalacion)
            QCOMPARE(m_f->finalitzarHabilitado(), siguientesHabilitados);
    }

    // Accepting the installation data sets the differential rows up in a
    // stored project, or in a new one once the derivation line is accepted;
    // before that a new project's rows stay as they are.
    void installationDataAndTheDifferentialRows_data()
    {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<bool>("igaAceptada");
        QTest::addColumn<bool>("configuradas");
        QTest::newRow("new project, derivation line empty") << true << false << false;
        QTest::newRow("new project, derivation line accepted") << true << true << true;
        QTest::newRow("stored project") << false << false << true;
    }
    void installationDataAndTheDifferentialRows()
    {
        QFETCH(bool, nuevo);
        QFETCH(bool, igaAceptada);
        QFETCH(bool, configuradas);
        m_s.NuevoProyecto = nuevo;
        // Paints the derivation line as complete without running its accept, which would set the
        // rows up itself and hide what the installation data do.
        if (igaAceptada)
            m_f->pintar(B::IgaInstalacion, E::Correcte);
        m_p->cabecera.Numero1 = QStringLiteral("4");
        m_p->cuadroGeneral.Linea(1, 1).Pia = QStringLiteral("16");
        m_f->habilitar(B::Instalacion, true);
        QVERIFY(m_f->abrirSeccion(B::Instalacion));
        m_f->seccionAceptada(B::Instalacion);
        // The count is taken over in every case, also when a new project's rows are not set up
        // yet.
        QCOMPARE(m_p->cabecera.NumDiferenciales, qint16(4));
        QVERIFY(m_f->finalitzarHabilitado());
        for (int d = 0; d < FormularioProyecto::kFilas; ++d) {
            QCOMPARE(m_f->fila(d).difHabilitado, configuradas && d < 4);
            // The breaker sits on differential 1, so of the four rows in use only that one is
            // painted complete.
            QCOMPARE(m_f->fila(d).dif, configuradas && d == 1 ? E::Correcte : E::Buit);
        }
    }

    // Accepting the derivation line enables the rows of the differentials
    // in use and disables the others; a blank count counts 0.
    void derivationLineEnablesTheRowsInUse_data()
    {
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<int>("n");
        // 10 + 0 + 5 = 15: the blank group neither raises an error nor cuts the sum short.
        QTest::newRow("10, blank, 5") << QStringList{"10", " ", "5"} << 15;
        // 20 + 20 + 0 = 40, held to the 36 rows the form has.
        QTest::newRow("over 36") << QStringList{"20", "20", ""} << 36;
    }
    void derivationLineEnablesTheRowsInUse()
    {
        QFETCH(QStringList, grupos);
        QFETCH(int, n);
        ScriptedPrompts prompts; // no box expected
        m_s.NuevoProyecto = true;
        m_p->cabecera.Numero1 = grupos[0];
        m_p->cabecera.Numero2 = grupos[1];
        m_p->cabecera.Numero3 = grupos[2];
        // With every row on beforehand, the accept has to switch off those past the count, rows 15
        // to 35 in the first case, as well as keep the others on.
        m_f->ColorearDiferenciales(FormularioProyecto::kFilas); // every row enabled before
        m_f->habilitar(B::IgaInstalacion, true);
        QVERIFY(m_f->abrirSeccion(B::IgaInstalacion));
        m_f->seccionAceptada(B::IgaInstalacion);
        for (int d = 0; d < FormularioProyecto::kFilas; ++d)
            QCOMPARE(m_f->fila(d).difHabilitado, d < n);
        QVERIFY(prompts.shown().isEmpty());
    }

    // Cancelling the derivation line: complete before, it sets the optional
    // devices and the differential rows up again as its accept does;
    // empty, it disables the optional devices in a new project only. The
    // surge protector keeps its state in every case.
    void cancellingTheDerivationLine_data()
    {
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<bool>("completa");
        QTest::addColumn<bool>("opcionales"); // the two optional devices enabled after
        QTest::addColumn<bool>("filas");      // the differential rows set up
        QTest::newRow("complete, new project") << true << true << true << true;
        QTest::newRow("complete, stored project") << false << true << true << true;
        QTest::newRow("empty, new project") << true << false << false << false;
        QTest::newRow("empty, stored project") << false << false << true << false;
    }
    void cancellingTheDerivationLine()
    {
        QFETCH(bool, nuevo);
        QFETCH(bool, completa);
        QFETCH(bool, opcionales);
        QFETCH(bool, filas);
        m_s.NuevoProyecto = nuevo;
        // 10 and 5 with the middle group left empty give the 15 rows expected below.
        m_p->cabecera.Numero1 = QStringLiteral("10");
        m_p->cabecera.Numero3 = QStringLiteral("5");
        m_f->habilitar(B::IgaInstalacion, true);
        // The optional devices start opposite to the expected result where the cancel has to
        // change them: off for a complete line in a new project, on for an empty one. In a stored
        // project they start enabled and have to stay so.
        m_f->habilitar(B::DiferencialOpcional, !completa || !nuevo);
        m_f->habilitar(B::SubCuadroOpcional, !completa || !nuevo);
        for (bool spd : {false, true}) {
            // Both starting values are tried, since with one alone a cancel that forced that value
            // would pass unnoticed. The second pass goes on from what the first one left, so a
            // complete line is painted again.
            m_f->habilitar(B::Spd, spd);
            if (completa)
                m_f->pintar(B::IgaInstalacion, E::Correcte);
            QVERIFY(m_f->abrirSeccion(B::IgaInstalacion));
            m_f->seccionCancelada(B::IgaInstalacion);
            QCOMPARE(m_f->boton(B::IgaInstalacion).estado, completa ? E::Correcte : E::Buit);
            QCOMPARE(m_f->boton(B::Spd).habilitado, spd);
            QCOMPARE(m_f->boton(B::DiferencialOpcional).habilitado, opcionales);
            QCOMPARE(m_f->boton(B::SubCuadroOpcional).habilitado, opcionales);
            for (int d = 0; d < FormularioProyecto::kFilas; ++d)
                QCOMPARE(m_f->fila(d).difHabilitado, filas && d < 15);
        }
    }

    void buttonsThatOpenWhileOpen()
    {
        m_f->habilitar(B::Manteniment, true);
        m_f->habilitar(B::SubCuadroOpcional, true);
        for (B b : {B::Manteniment, B::SubCuadroOpcional}) {
            // The section table names each flag by a pointer to a member of EstadoSecciones.
            // Binding a reference to it lets the loop read the right flag after each opening.
            bool &flag = m_e.*(FormularioProyecto::info(b).indicador);
            QVERIFY(m_f->abrirSeccion(b));
            QVERIFY(!flag);
            QVERIFY(m_f->abrirSeccion(b)); // opens again while light red...
            QVERIFY(flag);                 // ...and counts as not empty
        }
        // The list of sub-boards may leave its button empty on accept.
        m_f->seccionAceptada(B::SubCuadroOpcional, false);
        // The second argument decides the paint: false leaves the button empty although the
        // section was accepted.
        QCOMPARE(m_f->boton(B::SubCuadroOpcional).estado, E::Buit);
    }

    void deletingHeadDifferentialAndSurgeProtector()
    {
        ScriptedPrompts prompts;
        m_f->habilitar(B::DiferencialOpcional, true);
        m_f->pintar(B::DiferencialOpcional, E::Correcte);
        m_f->pintar(B::Spd, E::Correcte);
        m_p->cabecera.IntensidadDifOpcional = QStringLiteral("40");
        m_p->cabecera.SensibilidadDifOpcional = QStringLiteral("300");
        m_p->cabecera.PrevioSubDifOpcional = 1;
        m_p->cabecera.TextoSpd = QStringLiteral("Tipus 2");
        m_p->cabecera.TipoSPD = 2;

        // A no makes the delete return false before anything is cleared, which the value 40 shows.
        prompts.answerNo();
        QVERIFY(!m_f->eliminarDifOpcional());
        QCOMPARE(m_p->cabecera.IntensidadDifOpcional, QStringLiteral("40"));

        prompts.answerYes();
        QVERIFY(m_f->eliminarDifOpcional());
        QVERIFY(m_p->cabecera.IntensidadDifOpcional.isEmpty());
        QVERIFY(m_p->cabecera.SensibilidadDifOpcional.isEmpty());
        QCOMPARE(m_p->cabecera.PrevioSubDifOpcional, qint16(0));
        QCOMPARE(m_f->boton(B::DiferencialOpcional).estado, E::Buit);
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"));
        // Opening it now treats the section as empty.
        QVERIFY(m_f->abrirSeccion(B::DiferencialOpcional));
        QVERIFY(!m_e.ModificandoDifOpcional);
        m_f->seccionCancelada(B::DiferencialOpcional);
        QCOMPARE(m_f->boton(B::DiferencialOpcional).estado, E::Buit);

        // Empties the record of boxes, so the count at the end covers the surge protector alone.
        prompts.clear();
        prompts.answerYes();
        QVERIFY(m_f->eliminarSpd());
        QVERIFY(m_p->cabecera.TextoSpd.isEmpty());
        // The delete clears the text and leaves the numeric type at 2, so code that reads TipoSPD
        // afterwards cannot take it as a sign that the device is gone.
        QCOMPARE(m_p->cabecera.TipoSPD, qint16(2));
        QVERIFY(!m_f->eliminarSpdVisible());
        QCOMPARE(prompts.shown().size(), 1); // no reminder
    }

    void configurarDiferenciales_data()
    {
        QTest::addColumn<QStringList>("grupos");
        QTest::addColumn<double>("iga");
        QTest::addColumn<QStringList>("pias"); // "d:l:rating"
        QTest::addColumn<int>("n");             // rows offered; -1 = switches do not apply
        QTest::addColumn<bool>("proteger");

        // 3 + 0 + 4 = 7: the empty group counts as 0. With a general switch of 40 A the rows are
        // offered switches although no breaker is entered.
        QTest::newRow("3, empty, 4 -> 7") << QStringList{"3", "", "4"} << 40.0 << QStringList{} << 7 << false;
        // 20 + 15 + 5 = 40, limited to 36.
        QTest::newRow("groups over 36") << QStringList{"20", "15", "5"} << 63.0 << QStringList{} << 36 << false;
        // With 25 A and no breakers there is nothing that calls for switches, so none are shown
        // and stored ratings are reset.
        QTest::newRow("general switch 25 A") << QStringList{"5", "", ""} << 25.0 << QStringList{} << -1 << false;
        // The breakers of differential 1 add up to 16 + 16 + 10 = 42, above the general switch of
        // 25 A. That brings the switches in and sets ProtegerDiferencial.
        QTest::newRow("one differential of 42 A")
            << QStringList{"3", "", ""} << 25.0 << QStringList{"1:1:16", "1:2:16", "1:5:10"} << 3 << true;
        // The load is summed for each differential and not across them: 20 and 20 stay below 25
        // apiece, although together they make 40.
        QTest::newRow("20 A on two differentials")
            << QStringList{"3", "", ""} << 25.0 << QStringList{"0:1:20", "1:1:20"} << -1 << false;
        // Differential 2 carries 25 + 25 = 50, but a count of 1 puts only differential 0 in use,
        // so its breakers are not considered.
        QTest::newRow("breakers beyond the groups")
            << QStringList{"1", "", ""} << 25.0 << QStringList{"2:1:25", "2:2:25"} << -1 << false;
    }
    void configurarDiferenciales()
    {
        QFETCH(QStringList, grupos);
        QFETCH(double, iga);
        QFETCH(QStringList, pias);
        QFETCH(int, n);
        QFETCH(bool, proteger);
        Cabecera &cab = m_p->cabecera;
        cab.Numero1 = grupos[0];
        cab.Numero2 = grupos[1];
        cab.Numero3 = grupos[2];
        cab.InterruptorGeneralAutomatico = iga;
        for (const QString &p : pias) {
            const QStringList f = p.split(QLatin1Char(':'));
            m_p->cuadroGeneral.Linea(f[1].toInt(), f[0].toInt()).Pia = f[2];
        }
        // One rating in the first row and one in the last serve both outcomes: they must be reset
        // to 0 when switches do not apply and survive when they do, even in a row past the count.
        m_p->cuadroGeneral.InterruptorDif(0) = 25; // chosen before
        m_p->cuadroGeneral.InterruptorDif(35) = 10;

        m_f->ConfigurarDiferenciales();
        QCOMPARE(m_s.ProtegerDiferencial, proteger);
        if (n < 0) {
            for (int d = 0; d < 36; ++d) {
                QVERIFY(!m_f->fila(d).interruptorVisible);
                QCOMPARE(m_p->cuadroGeneral.InterruptorDif(d), qint16(0));
            }
            return;
        }
        for (int d = 0; d < 36; ++d) {
            QVERIFY(m_f->fila(d).interruptorVisible);
            // All 36 switches become visible together; the count decides only which of them can be
            // used.
            QCOMPARE(m_f->fila(d).interruptorHabilitado, d < n);
        }
        QCOMPARE(m_f->fila(0).interruptor, E::Correcte);
        QCOMPARE(m_f->fila(1).interruptor, E::Buit);
        QCOMPARE(m_p->cuadroGeneral.InterruptorDif(35), qint16(10)); // kept
    }

    void paging_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("t1");
        QTest::addColumn<QString>("t2");
        QTest::addColumn<int>("lastPage");
        // A page holds 12 rows. 12 differentials fit on one page and need no paging buttons, 13
        // start a second page and 25 a third.
        QTest::newRow("12") << 12 << false << "1/1" << "2/2" << 1;
        QTest::newRow("13") << 13 << true << "1/2" << "2/2" << 2;
        QTest::newRow("24") << 24 << true << "1/2" << "2/2" << 2;
        QTest::newRow("25") << 25 << true << "1/3" << "2/3" << 3;
        QTest::newRow("36") << 36 << true << "1/3" << "2/3" << 3;
    }
    void paging()
    {
        QFETCH(int, n);
        QFETCH(bool, visible);
        QFETCH(QString, t1);
        QFETCH(QString, t2);
        QFETCH(int, lastPage);
        conDiferenciales(n);
        QCOMPARE(m_p->cabecera.NumDiferenciales, qint16(n));
        QCOMPARE(m_f->paginacionVisible(), visible);
        // tituloPagina counts pages from 0, while pagina() counts them from 1.
        QCOMPARE(m_f->tituloPagina(0), t1);
        QCOMPARE(m_f->tituloPagina(1), t2);
        // The third title reads the same for every count, also when that page is not in use.
        QCOMPARE(m_f->tituloPagina(2), QStringLiteral("3/3"));
        m_f->paginaAnterior();
        // Going back from the first page stays there.
        QCOMPARE(m_f->pagina(), 1);
        // Four steps are more than the three pages there can be, so this shows that paging stops
        // at the last one in use.
        for (int k = 0; k < 4; ++k)
            m_f->paginaSiguiente();
        QCOMPARE(m_f->pagina(), lastPage);
        m_f->paginaAnterior();
        // From page 3 this gives 2. With a single page lastPage - 1 would be 0, so the expected
        // value is held at 1.
        QCOMPARE(m_f->pagina(), qMax(1, lastPage - 1));
    }

    void fewerDifferentialsBringBackAPageInUse()
    {
        conDiferenciales(36);
        m_f->paginaSiguiente();
        m_f->paginaSiguiente();
        QCOMPARE(m_f->pagina(), 3);
        conDiferenciales(20); // page 3 holds no row in use now
        // 20 differentials take pages 1 and 2, so the form falls back to the last page in use and
        // not to the first.
        QCOMPARE(m_f->pagina(), 2);
        conDiferenciales(5); // no paging buttons left to go back with
        QVERIFY(!m_f->paginacionVisible());
        QCOMPARE(m_f->pagina(), 1);
    }

    void coloursComeFromTheProjectInMemory()
    {
        // Entered but not saved yet: differential 2 has breakers.
        m_p->cuadroGeneral.Linea(4, 2).Pia = QStringLiteral("10");
        m_p->cuadroGeneral.Linea(1, 5).Pia = QStringLiteral("16"); // beyond the rows in use
        conDiferenciales(4);
        for (int d = 0; d < 36; ++d) {
            QCOMPARE(m_f->fila(d).difHabilitado, d < 4);
            // Differential 5 has a breaker too, but with four in use its row stays empty and
            // cannot be deleted.
            QCOMPARE(m_f->fila(d).dif, d == 2 ? E::Correcte : E::Buit);
            QCOMPARE(m_f->fila(d).eliminarVisible, d == 2);
        }
        // Reopening it tells the editor to fill from the project.
        QVERIFY(m_f->abrirDiferencial(2));
        // DifActual is the same index from 0 that the rows use, and it tells the editor which
        // differential to work on.
        QCOMPARE(m_s.DifActual, qint16(2));
        QVERIFY(m_e.ModificandoDiferencial);
        QVERIFY(!m_f->abrirDiferencial(2));
        m_f->diferencialCancelado(2);
        QCOMPARE(m_f->fila(2).dif, E::Correcte);
        // The flag belongs to the open editor and is dropped on cancel; otherwise the next
        // opening, of an empty differential, could start with it set.
        QVERIFY(!m_e.ModificandoDiferencial);
        // Another, empty one cancelled right after stays empty.
        QVERIFY(m_f->abrirDiferencial(3));
        QVERIFY(!m_e.ModificandoDiferencial);
        m_f->diferencialCancelado(3);
        QCOMPARE(m_f->fila(3).dif, E::Buit);
        QVERIFY(m_f->abrirDiferencial(3));
        m_f->diferencialAceptado(3);
        // Accepting paints the row complete by itself: no breaker of differential 3 has been
        // entered in the project.
        QCOMPARE(m_f->fila(3).dif, E::Correcte);
        QVERIFY(m_f->fila(3).eliminarVisible);
    }

    void switchRows()
    {
        conDiferenciales(3, 63);
        QVERIFY(m_f->fila(1).interruptorHabilitado);
        QVERIFY(m_f->abrirInterruptor(1));
        QVERIFY(!m_e.ModificandoInterruptor);
        // The rating goes into the project before the accept, because interruptorAceptado paints
        // from the stored value: 40 gives complete, and the 0 further down gives empty again.
        m_p->cuadroGeneral.InterruptorDif(1) = 40;
        m_f->interruptorAceptado(1);
        QCOMPARE(m_f->fila(1).interruptor, E::Correcte);
        QVERIFY(m_f->abrirInterruptor(1));
        QVERIFY(m_e.ModificandoInterruptor);
        m_p->cuadroGeneral.InterruptorDif(1) = 0;
        m_f->interruptorAceptado(1);
        QCOMPARE(m_f->fila(1).interruptor, E::Buit);
        QVERIFY(!m_f->abrirInterruptor(5)); // beyond the rows in use
    }

    void deletingDifferentialMovesTheLaterOnes()
    {
        ScriptedPrompts prompts;
        CuadroGeneral &c = m_p->cuadroGeneral;
        // Places 0 to 4 get markers 1 to 5, and place 3, with marker 4, also carries a sub-board.
        // After the delete each place can be told by its marker.
        for (int d = 0; d < 5; ++d)
            llenar(c, d, d + 1, d == 3);
        conDiferenciales(5, 63);
        m_f->interruptorAceptado(3);
        QCOMPARE(m_f->fila(4).dif, E::Correcte);

        prompts.answerNo();
        QVERIFY(!m_f->eliminarDiferencial(2));
        QCOMPARE(c.Linea(1, 2).Pia, QStringLiteral("4"));

        prompts.answerYes();
        QVERIFY(m_f->eliminarDiferencial(2));
        // Index 0 is the question answered with no, index 1 the repeated one. The text counts from
        // 1, so place 2 is called 3.
        QCOMPARE(prompts.shown().at(1).text, QStringLiteral("Vol eliminar el Diferencial núm. 3 ?"));
        QCOMPARE(prompts.lastText(),
                 QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"));

        auto esperado = std::make_unique<ProyectoActual>();
        CuadroGeneral &x = esperado->cuadroGeneral;
        // The expected board is built from scratch and not by moving records. Marker 3 is gone, so
        // places 0 to 3 hold markers 1, 2, 4 and 5.
        llenar(x, 0, 1, false);
        llenar(x, 1, 2, false);
        llenar(x, 2, 4, true); // the sub-board moves with its differential
        buidat(x, 3); // emptied before a differential without sub-board moved in
        llenar(x, 3, 5, false);
        // Every place up to the last one, 35, is expected in the emptied form, including those
        // that never held a differential.
        for (int d = 4; d <= 35; ++d)
            buidat(x, d);
        QVERIFY(c == x);

        // Buttons moved with them; the last one in use is empty but enabled.
        QCOMPARE(m_f->fila(2).interruptor, E::Correcte);
        // This row was the fifth before the delete; its state comes along with its rating of 5.
        QCOMPARE(m_f->fila(3).interruptor, E::Correcte);
        QCOMPARE(m_f->fila(4).interruptor, E::Buit);
        QCOMPARE(m_f->fila(3).dif, E::Correcte);
        QCOMPARE(m_f->fila(4).dif, E::Buit);
        QVERIFY(!m_f->fila(4).eliminarVisible);
        QVERIFY(m_f->fila(4).difHabilitado);
        // The delete does not lower the count: it stays at 5 until the installation data are
        // changed, as the reminder asks. That is why the row left empty at the end is still
        // enabled.
        QCOMPARE(m_p->cabecera.NumDiferenciales, qint16(5));
    }

    void deletingTheDifferentialThatCarriesASubBoard()
    {
        CuadroGeneral &c = m_p->cuadroGeneral;
        llenar(c, 0, 1, true);
        llenar(c, 1, 2, false);
        // Works on the board alone, without the questions and repainting that the form's
        // eliminarDiferencial adds.
        EliminarDiferencial(c, 0);
        auto esperado = std::make_unique<ProyectoActual>();
        llenar(esperado->cuadroGeneral, 0, 2, false);
        // Place 0 is emptied separately below. That may follow its filling, because buidat touches
        // only the sub-board and llenar was told not to add one.
        for (int d = 1; d <= 35; ++d)
            buidat(esperado->cuadroGeneral, d);
        // The sub-board of the deleted one is gone, not left under the next.
        buidat(esperado->cuadroGeneral, 0);
        QVERIFY(c == esperado->cuadroGeneral);
    }
};

// Runs on a QCoreApplication, so nothing these tests reach may create a widget.
QTEST_GUILESS_MAIN(TestFormularioProyecto)
#include "tst_formularioproyecto.moc"
