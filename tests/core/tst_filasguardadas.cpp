// The rows a save writes, column for column: the fixture projects saved
// (and one copied) into a fresh database give exactly the dump kept in
// filasguardadas.txt beside this file, every project table and every
// failure report included. After a deliberate change of what a save
// writes, rewrite the dump with KARVO_ESCRIBIR_FILAS=1 set and review its
// difference.

#include "platform/Database.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"
#include "support/FixtureProject.h"
#include "support/ProyectoSencillo.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QtTest>
#include <memory>

namespace {

const char *const kTablas[] = {"Contador",       "CabeceraProyecto",  "CabeceraProyecto2",    "DetalleProyecto",
                               "Elec5",          "CabeceraSubcuadro", "Subcuadro",            "CabeceraSubcuadroIga",
                               "SubcuadroIga"};

QString archivoEsperado()
{
    return QStringLiteral(KARVO_SOURCE_DIR "/tests/core/filasguardadas.txt");
}

bool esClave(const QString &columna)
{
    static const QStringList claves = {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"),
                                       QStringLiteral("IdDiferencialSub"), QStringLiteral("IdPia"),
                                       QStringLiteral("SubCuadro")};
    return claves.contains(columna);
}

// Every row of a table, each value as SQLite quotes it (so 1, 1.0, '1'
// and NULL differ), in the order of all its columns. A row equal to the
// one above it but for its slot numbers is written as those numbers and
// "=".
QStringList volcarTabla(Database &db, const QString &tabla)
{
    const QStringList columnas = db.tableColumns(tabla);
    QStringList citadas, orden;
    for (const QString &columna : columnas) {
        const QString c = QLatin1Char('"') + columna + QLatin1Char('"');
        citadas.append(QStringLiteral("quote(%1)").arg(c));
        orden.append(c);
    }
    QStringList lineas{QStringLiteral("## %1: %2").arg(tabla, columnas.join(QLatin1Char('|')))};
    const RecordSet rs = db.query(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(citadas.join(QLatin1Char(',')), tabla, orden.join(QLatin1Char(','))));
    QStringList anterior;
    for (int r = 0; r < rs.count(); ++r) {
        QStringList valores, claves, resto;
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const QString v = rs.value(r, int(k)).toString();
            valores.append(v);
            (esClave(columnas[k]) ? claves : resto).append(v);
        }
        if (!anterior.isEmpty() && resto == anterior)
            lineas.append(claves.join(QLatin1Char('|')) + QStringLiteral(" ="));
        else
            lineas.append(valores.join(QLatin1Char('|')));
        anterior = resto;
    }
    return lineas;
}

// The full project with every section text, number and date unreadable.
void llenarIlegible(ProyectoActual &p)
{
    FixtureProject::llenar(p);
    Cabecera &c = p.cabecera;
    c.SeccionDerivacionIndividual = QStringLiteral("2x10TT");
    c.Icpm = QStringLiteral("vint");
    c.ResistenciaTierra = QStringLiteral("baixa");
    c.FechaProyecto = QStringLiteral("31/02/2019");
    CuadroGeneral &cg = p.cuadroGeneral;
    cg.Linea(1, 0).Seccion = QStringLiteral("2,5+2,5TT");
    cg.Linea(2, 1).Seccion = QStringLiteral("3x2,5");
    cg.SubcuadroPia(2).SeccionDisjuntor = QStringLiteral("4x6");
    cg.SubcuadroPia(2).Linea(1, 0).Seccion = QStringLiteral("2,5+2,5TT");
    p.subcuadrosIga.SubcuadroIga(0).SeccionDisjuntor = QStringLiteral("x+");
    p.subcuadrosIga.SubcuadroIga(0).Linea(1, 0).Seccion = QStringLiteral("2x+2,5TT");
}

// The full project signed by a technician who is not stored.
void llenarSinTecnico(ProyectoActual &p)
{
    FixtureProject::llenar(p);
    p.cabecera.IdTecnico = 9;
}

// The full project with a power-control switch rating that is no number.
void llenarIcpmIlegible(ProyectoActual &p)
{
    FixtureProject::llenar(p);
    p.cabecera.Icpm = QStringLiteral("25 A");
}

} // namespace

class TestFilasGuardadas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void savedRowsMatchTheDump()
    {
        TestDatabase t;
        Database &db = t.db();
        ScriptedPrompts prompts;
        QStringList volcado;
        auto informes = [&](const QString &que) {
            volcado.append(QStringLiteral("# %1: %2 reports").arg(que).arg(prompts.shown().size()));
            for (const auto &m : prompts.shown())
                volcado.append(QStringLiteral("%1 / %2").arg(m.title, m.text));
            prompts.clear();
        };

        FixtureProject::prepararTecnico(db);
        auto guardar = [&](qint16 num, void (*llenar)(ProyectoActual &), const QString &que) {
            auto p = llenar ? std::make_unique<ProyectoActual>() : FixtureProject::vacio();
            if (llenar)
                llenar(*p);
            QVERIFY(GuardarProyecto(db, *p, num, true));
            informes(que);
        };
        guardar(12, FixtureProject::llenar, QStringLiteral("complet"));
        guardar(15, ProyectoSencillo::llenar, QStringLiteral("senzill"));
        guardar(20, FixtureProject::llenarTextosLlargs, QStringLiteral("textos llargs"));
        guardar(21, nullptr, QStringLiteral("buit"));
        guardar(22, llenarIlegible, QStringLiteral("il·legible"));
        guardar(23, llenarSinTecnico, QStringLiteral("sense tècnic"));
        guardar(24, llenarIcpmIlegible, QStringLiteral("Icpm il·legible"));

        auto p = std::make_unique<ProyectoActual>();
        Sesion s;
        const ResultadoCopia copia = CrearCopiasProyecto(db, *p, s, 12, 2);
        QVERIFY(copia.correcto);
        informes(QStringLiteral("còpies"));

        for (const char *tabla : kTablas)
            volcado += volcarTabla(db, QString::fromLatin1(tabla));
        const QByteArray actual = volcado.join(QLatin1Char('\n')).toUtf8() + '\n';

        if (qEnvironmentVariableIsSet("KARVO_ESCRIBIR_FILAS")) {
            QFile f(archivoEsperado());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(actual);
            QSKIP("dump written");
        }
        QFile f(archivoEsperado());
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(archivoEsperado()));
        const QList<QByteArray> esperadas = f.readAll().split('\n');
        const QList<QByteArray> actuales = actual.split('\n');
        QString seccion;
        for (qsizetype k = 0; k < qMin(esperadas.size(), actuales.size()); ++k) {
            if (esperadas[k].startsWith('#'))
                seccion = QString::fromUtf8(esperadas[k]);
            if (esperadas[k] != actuales[k])
                QFAIL(qPrintable(QStringLiteral("line %1 (under \"%2\"):\nexpected: %3\nactual:   %4")
                                     .arg(k + 1)
                                     .arg(seccion, QString::fromUtf8(esperadas[k]), QString::fromUtf8(actuales[k]))));
        }
        QCOMPARE(actuales.size(), esperadas.size());
    }
};

QTEST_GUILESS_MAIN(TestFilasGuardadas)
#include "tst_filasguardadas.moc"
