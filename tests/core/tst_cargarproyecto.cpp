/*
 * Round-trip and rule tests for loading a stored project into ProyectoActual. A test typically
 * fills memory from the fixture, writes it with the savers, alters stored rows through SQL, then
 * loads into a second project and compares. Test functions with a _data partner run once per row
 * that partner adds. Memory is often marked with odd values before the load, so a check can tell a
 * field that was loaded from one that was left alone. ScriptedPrompts collects the messages shown,
 * and their number tells a silent rule from a reported failure.
 */
#include "circuits/CalcularCamposDerivados.h"
#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/CargarDatosProyecto.h"
#include "store/CargarDatosSubcuadro.h"
#include "store/GrabarCabeceraProyecto.h"
#include "store/GrabarDetalleProyecto.h"
#include "store/GrabarSubcuadros.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Every save and load here uses this one project number, so UPDATE statements without an
// IdProyecto condition still reach the rows under test.
const qint16 kNum = 21;

using FixtureProject::vacio;

// What a load gives back of a saved project: the values the store
// normalises on the way.
void normalizar(ProyectoActual &p)
{
    // Applied to the expected project, not the loaded one: it turns what was saved into what the
    // load should return. A value normalised here but not by the store, or the other way round,
    // shows up as a difference.
    CuadroGeneral &cg = p.cuadroGeneral;
    for (int d = 0; d <= 35; ++d) {
        // Main-board lines are counted from 1 to 7, whereas the line index of EstadoDifSubLinea
        // below starts at 0. The two ranges are not interchangeable.
        for (int l = 1; l <= 7; ++l)
            if (cg.Linea(l, d).TensionNominal.isEmpty())
                cg.Linea(l, d).TensionNominal = QStringLiteral("0");
        if (cg.SubcuadroPia(d).ConductoEnterradoDisjuntor.isEmpty())
            cg.SubcuadroPia(d).ConductoEnterradoDisjuntor = QStringLiteral("0");
        // A state held as a number comes back as text, so a numeric 65280 is expected as the text
        // "65280". The kind matters because the comparison works on the Variante and not on its
        // printed form.
        for (int j = 0; j < kDifSub; ++j)
            for (int l = 0; l < kLineas; ++l)
                if (cg.SubcuadroPia(d).EstadoDifSubLinea(l, j).esNumero())
                    cg.SubcuadroPia(d).EstadoDifSubLinea(l, j) = Variante(cg.SubcuadroPia(d).EstadoDifSubLinea(l, j).texto());
    }
    DatosSubcuadroIga &g = p.subcuadrosIga;
    for (int s = 0; s <= 7; ++s) {
        // A sub-board with DisjuntorSub 0 is expected back with its empty texts as they are.
        // Putting "0" into it would make the comparison fail.
        if (g.SubcuadroIga(s).DisjuntorSub == 0)
            continue;
        if (g.SubcuadroIga(s).ConductoEnterradoDisjuntor.isEmpty())
            g.SubcuadroIga(s).ConductoEnterradoDisjuntor = QStringLiteral("0");
        for (int j = 0; j < kDifSub; ++j)
            if (g.SubcuadroIga(s).EstadoDifSub(j).esNumero())
                g.SubcuadroIga(s).EstadoDifSub(j) = Variante(g.SubcuadroIga(s).EstadoDifSub(j).texto());
    }
}

// Names the first differing part, to make a failure readable.
QString diferencia(const ProyectoActual &a, const ProyectoActual &b)
{
    // The parts are checked in a fixed order and the first mismatch ends the search, so a result
    // of "cabecera" says nothing about the three parts after it. An empty string means that all
    // four are equal.
    if (!(a.cabecera == b.cabecera))
        return QStringLiteral("cabecera");
    if (!(a.respuestasElec5 == b.respuestasElec5))
        return QStringLiteral("respuestasElec5");
    if (!(a.subcuadrosIga == b.subcuadrosIga))
        return QStringLiteral("subcuadrosIga");
    if (!(a.cuadroGeneral == b.cuadroGeneral))
        return QStringLiteral("cuadroGeneral");
    return QString();
}

// A stored header made by the saver, for the Null cases.
void guardarCabecera(Database &db)
{
    // The project built here is dropped on return: callers get only the stored rows. The derived
    // fields are calculated before the two savers run, so the rows hold calculated values. Detail
    // rows are written too, which the cable type test relies on.
    auto p = std::make_unique<ProyectoActual>();
    FixtureProject::llenar(*p);
    FixtureProject::prepararTecnico(db);
    CalcularCamposDerivados(db, *p);
    GrabarCabeceraProyecto(db, *p, kNum);
    GrabarDetalleProyecto(db, *p, kNum);
}

using Lectura = std::function<QString(const ProyectoActual &)>;

} // namespace

// Lets a std::function travel through the QVariant that addColumn and QFETCH use. It has to stand
// outside the anonymous namespace, at global scope, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Lectura)

class TestCargarProyecto : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveResetLoadGivesTheProjectBack()
    {
        TestDatabase t;
        Database &db = t.db();
        // No saver or loader receives this object, so it is created before they are called and
        // stays alive until the checks have read shown().
        ScriptedPrompts prompts;
        FixtureProject::prepararTecnico(db);
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        QVERIFY(GuardarProyecto(db, *p, kNum, true));

        // Memory holds another project, then the stored one is opened.
        auto q = std::make_unique<ProyectoActual>(*p);
        // One change in each of three parts: main board, sub-boards and header. If only the 16 of
        // sub-board 6 outlived the opening, diferencia would answer "subcuadrosIga".
        q->cuadroGeneral.Linea(4, 9).Pia = QStringLiteral("10");
        q->subcuadrosIga.SubcuadroIga(6).DisjuntorSub = 16;
        q->cabecera.NombreCliente = QStringLiteral("ALTRE");
        Sesion s;
        AbrirProyecto(db, *q, s, kNum);
        // Covers the save as well as the opening, since the list has not been cleared in between.
        QCOMPARE(prompts.shown().size(), 0);

        // Comes after the save, so the database received the values as the fixture made them and
        // only the expectation is adjusted.
        normalizar(*p);
        QCOMPARE(diferencia(*q, *p), QString());
        // Fixed values beside the whole comparison: they would catch an error that changed both
        // projects alike. The qint16 casts give QCOMPARE two operands of the same type.
        QCOMPARE(q->cabecera.TensionInstalacion, qint16(400));
        QCOMPARE(q->cabecera.ProyectoMemoria, qint16(2));
        QCOMPARE(q->cuadroGeneral.InterruptorDif(4), qint16(40));
        QCOMPARE(q->cuadroGeneral.FilaSubcuadro(2), qint16(2));
        QVERIFY(q->cuadroGeneral.TieneSubcuadro(2));
        QVERIFY(q->subcuadrosIga.SubcuadroIga(3).DirectoReceptor);
    }

    void headerNullRules_data()
    {
        // "columna" is the database column set to Null and "lectura" reads the member it loads
        // into. The two names can differ: campo5 loads into CompanyiaDistribuidora and campo1 into
        // TextoSpd.
        QTest::addColumn<QString>("columna");
        QTest::addColumn<Lectura>("lectura");
        QTest::addColumn<QString>("esperado"); // after loading over the marked memory
        QTest::addColumn<bool>("falla");

// Going through QVariant gives text for string and number members alike, so one QString column can
// hold each expectation: a kept 99 is compared as "99".
#define LEE(field) Lectura([](const ProyectoActual &p) { return QVariant(p.cabecera.field).toString(); })
        QTest::newRow("NIFTecnico: empty") << "NIFTecnico" << LEE(NIFTecnico) << "" << false;
        QTest::newRow("FechaProyecto: empty") << "FechaProyecto" << LEE(FechaProyecto) << "" << false;
        QTest::newRow("NomSolicitant: empty") << "NomSolicitant" << LEE(NomSolicitant) << "" << false;
        QTest::newRow("NombreTecnico: empty, no failure") << "NombreTecnico" << LEE(NombreTecnico) << "" << false;
        // "marca" or 99 as the expected value means the load left the member alone. With falla
        // false the Null is skipped silently; with falla true the member is kept as well, but one
        // message appears.
        QTest::newRow("CodigoUso: kept") << "CodigoUso" << LEE(CodigoUso) << "marca" << false;
        QTest::newRow("Numero2: kept") << "Numero2" << LEE(Numero2) << "marca" << false;
        QTest::newRow("campo5: kept") << "campo5" << LEE(CompanyiaDistribuidora) << "marca" << false;
        QTest::newRow("campo6: kept") << "campo6" << LEE(NumDiferenciales) << "99" << false;
        QTest::newRow("campo2: kept") << "campo2" << LEE(CaidaDerivacionIndividual) << "99" << false;
        QTest::newRow("TipoCGP: kept") << "TipoCGP" << LEE(TipoCGP) << "marca" << false;
        QTest::newRow("ConductoNeutroIga: kept") << "ConductoNeutroIga" << LEE(ConductoNeutroIga) << "marca" << false;
        QTest::newRow("CapacidadCorte: kept") << "CapacidadCorte" << LEE(CapacidadCorte) << "99" << false;
        QTest::newRow("document flag: false") << "ImpresoElec1" << LEE(ImpresoElec1) << "0" << false;
        QTest::newRow("NombreCliente: failure") << "NombreCliente" << LEE(NombreCliente) << "marca" << true;
        QTest::newRow("Superficie: failure") << "Superficie" << LEE(Superficie) << "99" << true;
        QTest::newRow("campo1: failure") << "campo1" << LEE(TextoSpd) << "marca" << true;
        QTest::newRow("ResistenciaTierra: failure") << "ResistenciaTierra" << LEE(ResistenciaTierra) << "marca" << true;
        // The prefix "2." chooses the table CabeceraProyecto2. It is not part of the column name
        // and is cut off before the SQL is built.
        QTest::newRow("CabeceraProyecto2 NumeroCliente: failure") << "2.NumeroCliente" << LEE(NumeroCliente) << "marca" << true;
        QTest::newRow("CabeceraProyecto2 PisoEmplazamiento: failure") << "2.PisoEmplazamiento" << LEE(PisoEmplazamiento) << "marca" << true;
        QTest::newRow("CabeceraProyecto2 Contractada: kept") << "2.Contractada" << LEE(Contractada) << "99" << false;
        QTest::newRow("CabeceraProyecto2 Polissa: kept") << "2.Polissa" << LEE(Polissa) << "marca" << false;
#undef LEE
        // Written without LEE because the check asks whether the memo is Null, a state that its
        // text form alone would not show.
        QTest::newRow("memo: Null") << "ObsProyecto"
                                    << Lectura([](const ProyectoActual &p) {
                                           return p.cabecera.ObsProyecto.esNulo() ? QStringLiteral("null") : QStringLiteral("?");
                                       })
                                    << "null" << false;
    }
    void headerNullRules()
    {
        QFETCH(QString, columna);
        QFETCH(Lectura, lectura);
        QFETCH(QString, esperado);
        QFETCH(bool, falla);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        guardarCabecera(db);
        const bool segunda = columna.startsWith(QLatin1String("2."));
        const QString nombre = segunda ? columna.mid(2) : columna;
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // project number is bound. For "2.Polissa" the statement becomes UPDATE CabeceraProyecto2
        // SET "Polissa"=NULL.
        db.execute(QStringLiteral("UPDATE %1 SET \"%2\"=NULL WHERE IdProyecto=?")
                       .arg(segunda ? QStringLiteral("CabeceraProyecto2") : QStringLiteral("CabeceraProyecto"), nombre),
                   {kNum});
        // Drops whatever the saving showed, so the count below belongs to the load alone.
        prompts.clear();

        // Memory marked with values that no load gives.
        auto p = vacio();
        Cabecera &c = p->cabecera;
        // A text member added to the rows with "marca" as its expected value must be listed here
        // too, otherwise there is no mark to find after the load. Number members get their 99
        // below.
        for (QString *s : {&c.NIFTecnico, &c.FechaProyecto, &c.NomSolicitant, &c.NombreTecnico, &c.CodigoUso, &c.Numero2,
                           &c.CompanyiaDistribuidora, &c.TipoCGP, &c.ConductoNeutroIga, &c.NombreCliente, &c.TextoSpd,
                           &c.ResistenciaTierra, &c.NumeroCliente, &c.PisoEmplazamiento, &c.Polissa})
            *s = QStringLiteral("marca");
        c.NumDiferenciales = 99;
        c.CaidaDerivacionIndividual = 99;
        c.CapacidadCorte = 99;
        c.Superficie = 99;
        c.Contractada = 99;
        CargarDatosProyecto(db, *p, kNum);
        QCOMPARE(lectura(*p), esperado);
        QCOMPARE(prompts.shown().size(), falla ? 1 : 0);
        // QCOMPARE leaves the function on a mismatch, so at(0) is reached only when exactly one
        // message exists.
        if (falla)
            QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CargarDatosProyecto"));
        // A Null in one column must not stop the load: this member still arrives, also in the rows
        // that report a failure.
        QCOMPARE(p->cabecera.NombreEmpresa, QStringLiteral("Instal·lacions Garriga SL")); // the rest loads
    }

    void supplyVoltageFromTensionPrincipal_data()
    {
        QTest::addColumn<QVariant>("guardada");
        QTest::addColumn<int>("tension");
        QTest::addColumn<bool>("falla");
        // These four texts give 400. The match is on the whole text: "400 " with a blank at the
        // end is in the next list and gives 230, and so does "230/400" with a blank in front.
        for (const char *t : {"3x230/400", "400", "400/230", "230/400"})
            QTest::newRow(t) << QVariant(QString::fromUtf8(t)) << 400 << false;
        // The quotes in the row name make the empty text and the outer blanks visible in the test
        // output.
        for (const char *t : {"230", "3x133/230", "230/133", "133/230", "", "400 ", " 230/400"})
            QTest::newRow(qPrintable(QStringLiteral("'%1'").arg(QString::fromUtf8(t)))) << QVariant(QString::fromUtf8(t)) << 230 << false;
        // Null ends at 230 like an unknown text, but with a message, whereas the empty text gives
        // 230 silently.
        QTest::newRow("Null") << QVariant() << 230 << true;
    }
    void supplyVoltageFromTensionPrincipal()
    {
        QFETCH(QVariant, guardada);
        QFETCH(int, tension);
        QFETCH(bool, falla);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        guardarCabecera(db);
        db.execute(QStringLiteral("UPDATE CabeceraProyecto SET TensionPrincipal=?"), {guardada});
        prompts.clear();
        auto p = vacio();
        CargarDatosProyecto(db, *p, kNum);
        QCOMPARE(int(p->cabecera.TensionInstalacion), tension);
        QCOMPARE(prompts.shown().size(), falla ? 1 : 0);
        // The text itself is loaded as stored, blanks included, even when it does not lead to 400.
        // For Null only the voltage and the message are checked.
        if (!falla)
            QCOMPARE(p->cabecera.TensionPrincipal, guardada.toString());
    }

    void storedNumbersInTheHeader()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        guardarCabecera(db);
        // A stored 0 does not mean the same everywhere: ResistenciaTierra turns it into an empty
        // text, while Icpm keeps it as "0". ConProyecto -1 with ConMemoria 0 gives ProyectoMemoria
        // 1.
        db.execute(QStringLiteral("UPDATE CabeceraProyecto SET ResistenciaTierra=0, Icpm=0, ConProyecto=-1, ConMemoria=0, "
                                  "ImpresoElec1=0, CertificatBaixaTensio=0, FotocopiaDni=0"));
        auto p = vacio();
        CargarDatosProyecto(db, *p, kNum);
        QCOMPARE(p->cabecera.ResistenciaTierra, QString());
        QCOMPARE(p->cabecera.Icpm, QStringLiteral("0"));
        QCOMPARE(p->cabecera.ProyectoMemoria, qint16(1));
        QCOMPARE(p->cabecera.ImpresoElec1, qint16(0));
        QCOMPARE(p->cabecera.CertificatBaixaTensio, qint16(0));
        QCOMPARE(p->cabecera.FotocopiaDni, qint16(0));

        // Neither kind leaves the memory's value.
        db.execute(QStringLiteral("UPDATE CabeceraProyecto SET ConProyecto=0, ConMemoria=0"));
        // Set to 2 because the first load left 1 here. Finding 2 afterwards shows that the second
        // load did not write the member.
        p->cabecera.ProyectoMemoria = 2;
        CargarDatosProyecto(db, *p, kNum);
        QCOMPARE(p->cabecera.ProyectoMemoria, qint16(2));
        QCOMPARE(prompts.shown().size(), 0);
    }

    // A file made elsewhere may lack the header's key: a project with two
    // rows in a header table takes neither, and the other table still loads.
    void twoHeaderRowsLoadNothing_data()
    {
        // "deEsta" reads a member stored in the table that gets two rows, "deLaOtra" one stored in
        // the other table. The two rows swap the readers, so each table is doubled once.
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<Lectura>("deEsta");
        QTest::addColumn<Lectura>("deLaOtra");
        const Lectura cliente = [](const ProyectoActual &p) { return p.cabecera.NombreCliente; };
        const Lectura via = [](const ProyectoActual &p) { return p.cabecera.ViaEmplazamiento; };
        QTest::newRow("CabeceraProyecto") << QStringLiteral("CabeceraProyecto") << cliente << via;
        QTest::newRow("CabeceraProyecto2") << QStringLiteral("CabeceraProyecto2") << via << cliente;
    }

    void twoHeaderRowsLoadNothing()
    {
        QFETCH(QString, tabla);
        QFETCH(Lectura, deEsta);
        QFETCH(Lectura, deLaOtra);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        guardarCabecera(db);
        auto una = vacio();
        CargarDatosProyecto(db, *una, kNum);
        // Both members must be filled from single rows first; otherwise the empty result expected
        // later would prove nothing.
        QVERIFY(!deEsta(*una).isEmpty());
        QVERIFY(!deLaOtra(*una).isEmpty());

        // The table again without its key (the views that read it are left
        // as they are).
        db.execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
        // CREATE TABLE AS SELECT copies columns and rows but no primary key or unique constraint,
        // which is what lets the same row be inserted again.
        db.execute(QStringLiteral("CREATE TABLE Copia AS SELECT * FROM %1").arg(tabla));
        db.execute(QStringLiteral("DROP TABLE %1").arg(tabla));
        db.execute(QStringLiteral("ALTER TABLE Copia RENAME TO %1").arg(tabla));
        // arg() replaces both %1 marks with the same name. The table is copied into itself, so its
        // one row becomes two.
        db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %1").arg(tabla));
        auto dos = vacio();
        CargarDatosProyecto(db, *dos, kNum);
        // The doubled table leaves its member empty and the other table loads as before, both
        // without a message.
        QCOMPARE(deEsta(*dos), QString());
        QCOMPARE(deLaOtra(*dos), deLaOtra(*una));
        QCOMPARE(prompts.shown().size(), 0);
    }

    void cableTypeAndSwitchRating_data()
    {
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("interruptor");
        QTest::addColumn<bool>("falla");
        // Text before the separator is the cable type, text after it the switch rating. The rating
        // is preset to 7, so 7 in the expectation means it was not written, while 0 means the load
        // set it.
        QTest::newRow("cable and 25") << QVariant(QStringLiteral("RZ1-K;25")) << "RZ1-K" << 25 << false;
        QTest::newRow("no separator") << QVariant(QStringLiteral("RZ1-K")) << "RZ1-K" << 0 << false;
        // The type A is already stored when the rating fails, so the new type stands beside the
        // old rating 7.
        QTest::newRow("two separators") << QVariant(QStringLiteral("A;B;25")) << "A" << 7 << true;
        QTest::newRow("ends in separator") << QVariant(QStringLiteral("RZ1-K;")) << "RZ1-K" << 7 << true;
        // The opposite of the rows above: the type keeps its mark and the rating becomes 0, again
        // with one message.
        QTest::newRow("Null") << QVariant() << "marca" << 0 << true;
    }
    void cableTypeAndSwitchRating()
    {
        QFETCH(QVariant, guardado);
        QFETCH(QString, tipo);
        QFETCH(int, interruptor);
        QFETCH(bool, falla);
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        guardarCabecera(db);
        db.execute(QStringLiteral("UPDATE DetalleProyecto SET TipoConductoPia=? WHERE IdDiferencial=6"), {guardado});
        prompts.clear();
        auto p = vacio();
        p->cuadroGeneral.InterruptorDif(6) = 7;
        p->cuadroGeneral.Linea(7, 6).TipoCable = QStringLiteral("marca");
        CargarDatosProyecto(db, *p, kNum);
        QCOMPARE(p->cuadroGeneral.Linea(7, 6).TipoCable, tipo);
        QCOMPARE(int(p->cuadroGeneral.InterruptorDif(6)), interruptor);
        QCOMPARE(prompts.shown().size(), falla ? 1 : 0);
    }

    void subBoardMarksAndSlotsOfTheMainBoard()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        // Adds one detail row with fixed values that the checks use: Intensidad 25, ValorPia 16
        // and "H;32", whose second part becomes the switch rating 32. Only the position, the
        // receiver and the power vary.
        auto insertar = [&](int d, int l, const QString &receptor, const QVariant &potencia = 1.5) {
            db.execute(QStringLiteral("INSERT INTO DetalleProyecto (IdProyecto, IdDiferencial, IdPia, Intensidad, Sensibilidad, "
                                      "ValorPia, SeccionPia, ReceptorPia, TensionDif, PotenciaPia, LongitudPia, CparcialPia, "
                                      "TipoConductoPia, TensionNominalAillPia, AislamientoPia, ConTuboPia, EncastadoPia, "
                                      "SinEncastarPia, ConductoEnterradoPia, D133a230Tri, D230a230Tri, MonoA400) "
                                      "VALUES (?,?,?,25,30,'16','','',230,?,10,0.5,'H;32','','','','','','',0,0,0)"),
                       {kNum, d, l, potencia});
            db.execute(QStringLiteral("UPDATE DetalleProyecto SET ReceptorPia=? WHERE IdProyecto=? AND IdDiferencial=? AND IdPia=?"),
                       {receptor, kNum, d, l});
        };
        insertar(0, 2, QStringLiteral("subquadre"));       // any case marks
        insertar(1, 2, QStringLiteral("SUBQUADRE"));
        insertar(1, 5, QStringLiteral("SubQuadre"));        // the last one decides the row
        insertar(3, 1, QStringLiteral(" SUBQUADRE"));       // a blank before does not mark
        insertar(36, 1, QStringLiteral("SUBQUADRE"));       // spare slot loads
        insertar(37, 1, QStringLiteral("x"));                // out of range: fails
        insertar(4, 0, QStringLiteral("SUBQUADRE"));        // spare line slot: row -1
        insertar(5, 8, QStringLiteral("SUBQUADRE"));        // line out of range: differential still set
        insertar(6, 1, QString(), QVariant());              // Null power loads 0

        auto p = vacio();
        // The 9 makes the Null power visible: the expected 0.0 must have been written by the load.
        p->cuadroGeneral.Linea(1, 6).Kw = 9;
        CargarDatosProyecto(db, *p, kNum);
        const CuadroGeneral &cg = p->cuadroGeneral;
        QVERIFY(cg.TieneSubcuadro(0));
        QCOMPARE(cg.FilaSubcuadro(0), qint16(1));
        QCOMPARE(cg.FilaSubcuadro(1), qint16(4));
        QVERIFY(!cg.TieneSubcuadro(3));
        QVERIFY(cg.TieneSubcuadro(36));
        QCOMPARE(cg.Linea(1, 36).Pia, QStringLiteral("16"));
        QCOMPARE(cg.FilaSubcuadro(4), qint16(-1));
        QVERIFY(!cg.TieneSubcuadro(5));
        QCOMPARE(cg.InterruptorDif(5), qint16(32));
        QCOMPARE(cg.IntensidadDif(5), qint16(25));
        QCOMPARE(cg.Linea(1, 6).Kw, 0.0);
        QCOMPARE(cg.InterruptorDif(1), qint16(32));
        QCOMPARE(prompts.shown().size(), 1); // rows 37 and line 8 fail; one message
    }

    void checklistAnswers()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = vacio();
        for (int i = 1; i <= 70; ++i)
            p->respuestasElec5.TextoElec5(i) = QStringLiteral("marca");

        // The failed load must leave all marks in place, since the same project is loaded again
        // further down.
        CargarDatosElec5(db, *p, kNum); // no row: 70 failures, one message
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CargarDatosElec5"));
        QCOMPARE(p->respuestasElec5.TextoElec5(1), QStringLiteral("marca"));

        auto q = vacio();
        q->respuestasElec5.TextoElec5(31) = QStringLiteral("Verdadero");
        q->respuestasElec5.TextoElec5(70) = QStringLiteral("70");
        GrabarElec5(db, *q, kNum);
        // Separates an empty answer from a Null one: number 56 was saved empty and replaces the
        // mark with an empty text, while number 57 keeps the mark and causes the one message.
        db.execute(QStringLiteral("UPDATE Elec5 SET Texto57=NULL"));
        prompts.clear();
        CargarDatosElec5(db, *p, kNum);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(p->respuestasElec5.TextoElec5(31), QStringLiteral("Verdadero"));
        QCOMPARE(p->respuestasElec5.TextoElec5(70), QStringLiteral("70"));
        QCOMPARE(p->respuestasElec5.TextoElec5(56), QString());
        QCOMPARE(p->respuestasElec5.TextoElec5(57), QStringLiteral("marca"));
    }

    void subBoardLoadRules()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        // Needed before the four savers, which write circuit rows and feeder rows separately. The
        // test can then make the two kinds of row disagree.
        CalcularCamposDerivados(db, *p);
        GrabarSubcuadroIga(db, *p, kNum);
        GrabarCabeceraSubcuadroIga(db, *p, kNum);
        GrabarSubcuadros(db, *p, kNum);
        GrabarCabeceraSubcuadro(db, *p, kNum);
        // Circuit rows disagree with the feeder: the feeder wins.
        db.execute(QStringLiteral("UPDATE SubcuadroIga SET Disjuntor=63, InterruptorSub=63, DirectoReceptor=0 WHERE SubCuadro=3"));
        // Sub-board 0 loses its feeder row: its circuit rows decide.
        db.execute(QStringLiteral("DELETE FROM CabeceraSubcuadroIga WHERE SubCuadro=0"));
        db.execute(QStringLiteral("UPDATE SubcuadroIga SET Disjuntor=50 WHERE SubCuadro=0"));
        // Row 7 of differential 1 holds another state: the last row decides.
        db.execute(QStringLiteral("UPDATE SubcuadroIga SET EstadoDifSub='255' WHERE SubCuadro=0 AND IdDiferencial=1 AND IdPia=7"));
        // Four Nulls in one differential follow two rules: the state becomes an empty text and the
        // power 0, while the class and SubSinDiferencial keep what memory held. The values preset
        // in q below make the difference visible.
        db.execute(QStringLiteral("UPDATE SubcuadroIga SET EstadoDifSub=NULL, KwLineaSub=NULL, DifClasseSubIga=NULL, "
                                  "SubSinDiferencial=NULL WHERE SubCuadro=0 AND IdDiferencial=0"));
        db.execute(QStringLiteral("UPDATE CabeceraSubcuadro SET KwDisjuntor=NULL WHERE IdDiferencial=2"));
        // A receiver on a sub-board row marks its main-board differential.
        db.execute(QStringLiteral("UPDATE Subcuadro SET ReceptorSub=' ' WHERE IdDiferencial=9 AND IdDiferencialSub=3 AND IdPia=7"));
        prompts.clear();

        auto q = vacio();
        q->subcuadrosIga.SubcuadroIga(0).DifClasseSub(0) = QStringLiteral("Classe A");
        q->subcuadrosIga.SubcuadroIga(0).SubSinDiferencial(0) = true;
        q->subcuadrosIga.SubcuadroIga(0).Linea(1, 0).Kw = 9;
        CargarDatosSubcuadro(db, *q, kNum);
        CargarDatosSubcuadroIga(db, *q, kNum);
        QCOMPARE(prompts.shown().size(), 0);
        const DatosSubcuadroIga &g = q->subcuadrosIga;
        // 25, 0 and true come from the feeder row; the circuit rows had been changed to 63, 63 and
        // 0.
        QCOMPARE(g.SubcuadroIga(3).DisjuntorSub, qint16(25));
        QCOMPARE(g.SubcuadroIga(3).InterruptorSub, qint16(0));
        QVERIFY(g.SubcuadroIga(3).DirectoReceptor);
        // With no feeder row the 50 of the circuit rows is taken, but they do not supply
        // SeccionDisjuntor, which stays empty.
        QCOMPARE(g.SubcuadroIga(0).DisjuntorSub, qint16(50));
        QCOMPARE(g.SubcuadroIga(0).SeccionDisjuntor, QString()); // feeder fields untouched
        QVERIFY(g.SubcuadroIga(0).EstadoDifSub(1) == Variante(QStringLiteral("255")));
        QVERIFY(g.SubcuadroIga(0).EstadoDifSub(0) == Variante(QString()));
        QCOMPARE(g.SubcuadroIga(0).Linea(1, 0).Kw, 0.0);
        QCOMPARE(g.SubcuadroIga(0).DifClasseSub(0), QStringLiteral("Classe A"));
        QVERIFY(g.SubcuadroIga(0).SubSinDiferencial(0));
        // All sub-boards other than 0 and 3 must end with DisjuntorSub 0.
        for (int s : {1, 2, 4, 5, 6, 7})
            QCOMPARE(g.SubcuadroIga(s).DisjuntorSub, qint16(0));
        const CuadroGeneral &cg = q->cuadroGeneral;
        QCOMPARE(cg.SubcuadroPia(2).KwDisjuntor, 0.0);
        QCOMPARE(cg.SubcuadroPia(2).DisjuntorSub, qint16(32));
        QVERIFY(cg.TieneSubcuadro(2));
        QVERIFY(cg.TieneSubcuadro(9));
        QVERIFY(!cg.TieneSubcuadro(8));
        // The state is compared with a text Variante, the same change of kind that normalizar
        // makes in the expected project.
        QVERIFY(cg.SubcuadroPia(2).EstadoDifSubLinea(3, 0) == Variante(QStringLiteral("65280")));
        // The semicolon stays in the text: a sub-board line does not split its cable type into
        // type and rating as a main-board line does.
        QCOMPARE(cg.SubcuadroPia(2).Linea(1, 0).TipoCable, QStringLiteral("H07V-K; flexible"));
    }

    void aFailingQueryStillLetsTheOtherPartsLoad()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        auto p = std::make_unique<ProyectoActual>();
        FixtureProject::llenar(*p);
        CalcularCamposDerivados(db, *p);
        // Only the feeder table is filled, so the 32 checked at the end can come from nowhere
        // else.
        GrabarCabeceraSubcuadro(db, *p, kNum);
        // Renaming the table makes the query for circuit rows fail. The load must report that once
        // and still read CabeceraSubcuadro.
        db.execute(QStringLiteral("ALTER TABLE Subcuadro RENAME TO SubcuadroAparte"));
        db.forgetSchema();
        auto q = vacio();
        CargarDatosSubcuadro(db, *q, kNum);
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Funciones - CargarDatosSubcuadro"));
        QCOMPARE(q->cuadroGeneral.SubcuadroPia(2).DisjuntorSub, qint16(32));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCargarProyecto)
#include "tst_cargarproyecto.moc"
