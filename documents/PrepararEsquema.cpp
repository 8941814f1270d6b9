#include "documents/PrepararEsquema.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"

#include <QStringList>
#include <optional>

namespace {

// One level of the diagram: where its rows come from and how they are keyed.
struct Nivel
{
    QString prepararTitulo; // "PrepararEsquema"
    QString limpiarTitulo;  // "LimpiarTablaTemp"
    QString crearTitulo;    // "CrearRegistroTemp"
    QString tabla;          // work table
    QString origen;         // stored table
    QStringList claves;     // work-table key columns, outer first
    QStringList filtro;     // stored-table columns matching the keys, same order
    int externo;            // outer loop count
    int interno;            // inner loop count (1: none)
    // Columns copied from the first source row: work-table name, stored name.
    QList<QPair<QString, QString>> cabecera;
    // Per line: stored columns for Pia, Seccion, Receptor, Potencia, TipoCable.
    QStringList lineas;
};

const Nivel &nivelPrincipal()
{
    static const Nivel n{
        QStringLiteral("PrepararEsquema"), QStringLiteral("LimpiarTablaTemp"), QStringLiteral("CrearRegistroTemp"),
        QStringLiteral("tempEsquema"), QStringLiteral("DetalleProyecto"), {QStringLiteral("IdDif")},
        {QStringLiteral("IdDiferencial")}, 36, 1,
        {{QStringLiteral("Intensidad"), QStringLiteral("Intensidad")},
         {QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")},
         {QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")},
         {QStringLiteral("DifSinDiferencial"), QStringLiteral("DifSinDiferencial")},
         {QStringLiteral("DifClasse"), QStringLiteral("DifClasse")}},
        {QStringLiteral("ValorPia"), QStringLiteral("SeccionPia"), QStringLiteral("ReceptorPia"),
         QStringLiteral("PotenciaPia"), QStringLiteral("TipoConductoPia")}};
    return n;
}

const QStringList &lineasSub()
{
    static const QStringList l{QStringLiteral("PiaSub"), QStringLiteral("SeccionSub"), QStringLiteral("ReceptorSub"),
                               QStringLiteral("KwLineaSub"), QStringLiteral("TipoCableSub")};
    return l;
}

const Nivel &nivelSubcuadro()
{
    static const Nivel n{
        QStringLiteral("PrepararEsquemaSubcuadro"), QStringLiteral("LimpiarTablaTempSub"),
        QStringLiteral("CrearRegistroTempSub"), QStringLiteral("tempEsquemaSub"), QStringLiteral("Subcuadro"),
        {QStringLiteral("IdDif"), QStringLiteral("IdDifSub")},
        {QStringLiteral("IdDiferencial"), QStringLiteral("IdDiferencialSub")}, 36, 4,
        {{QStringLiteral("Intensidad"), QStringLiteral("Intensidad")},
         {QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")},
         {QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")},
         {QStringLiteral("Disjuntor"), QStringLiteral("Disjuntor")},
         {QStringLiteral("DescripcioPia"), QStringLiteral("DescripcioPia")},
         {QStringLiteral("IntSub"), QStringLiteral("InterruptorSub")},
         {QStringLiteral("SubSinDiferencial"), QStringLiteral("SubSinDiferencial")},
         {QStringLiteral("DifClasseSubPia"), QStringLiteral("DifClasseSubPia")}},
        lineasSub()};
    return n;
}

const Nivel &nivelSubcuadroIga()
{
    static const Nivel n{
        QStringLiteral("PrepararEsquemaSubcuadroIga"), QStringLiteral("LimpiarTablaTempSubIga"),
        QStringLiteral("CrearRegistroTempSubIga"), QStringLiteral("tempEsquemaSubIga"), QStringLiteral("SubcuadroIga"),
        {QStringLiteral("SubCuadro"), QStringLiteral("IdDif")},
        {QStringLiteral("SubCuadro"), QStringLiteral("IdDiferencial")}, 8, 4,
        {{QStringLiteral("Intensidad"), QStringLiteral("Intensidad")},
         {QStringLiteral("Sensibilidad"), QStringLiteral("Sensibilidad")},
         {QStringLiteral("IdProyecto"), QStringLiteral("IdProyecto")},
         {QStringLiteral("Disjuntor"), QStringLiteral("Disjuntor")},
         {QStringLiteral("DescripcioIga"), QStringLiteral("DescripcioIga")},
         {QStringLiteral("intdifsubcuadro"), QStringLiteral("InterruptorSub")},
         {QStringLiteral("DirectoReceptor"), QStringLiteral("DirectoReceptor")},
         {QStringLiteral("SubSinDiferencial"), QStringLiteral("SubSinDiferencial")},
         {QStringLiteral("DifClasseSubIga"), QStringLiteral("DifClasseSubIga")}},
        lineasSub()};
    return n;
}

const QStringList &gruposLinea()
{
    static const QStringList g{QStringLiteral("Pia"), QStringLiteral("Seccion"), QStringLiteral("Receptor"),
                               QStringLiteral("Potencia"), QStringLiteral("TipoCable")};
    return g;
}

QString titulo(const QString &operacion)
{
    return QStringLiteral("Funciones - ") + operacion;
}

// Appends the row of one differential, inside a transaction of its own that
// is rolled back when any step fails: either the whole row or none.
bool crearRegistro(Database &db, const Nivel &n, const QVariantList &claves, qint16 numProyecto)
{
    FailureReport report(titulo(n.crearTitulo));
    report.attempt([&] {
        Transaction t(db);
        QStringList condiciones{QStringLiteral("IdProyecto=?")};
        for (const QString &c : n.filtro)
            condiciones << c + QStringLiteral("=?");
        RecordSet rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY IdPia")
                                    .arg(n.origen, condiciones.join(QStringLiteral(" AND "))),
                                QVariantList{int(numProyecto)} + claves);
        if (!rs.isEmpty()) {
            QStringList columnas = n.claves;
            QVariantList valores = claves;
            for (const auto &[destino, origen] : n.cabecera) {
                columnas << destino;
                valores << rs.value(0, origen);
            }
            for (; !rs.eof(); rs.moveNext()) {
                const int l = rs.field(QStringLiteral("IdPia")).toInt();
                if (l < 1 || l > 7)
                    continue; // no column group for it
                for (int g = 0; g < gruposLinea().size(); ++g) {
                    const QString columna = gruposLinea().at(g) + QString::number(l);
                    if (columnas.contains(columna, Qt::CaseInsensitive))
                        continue; // a second row of the same line: the first holds
                    columnas << columna;
                    valores << rs.field(n.lineas.at(g));
                }
            }
            db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(n.tabla, columnas.join(QLatin1Char(',')),
                                QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                       valores);
        }
        t.commit();
    });
    report.showIfFailed();
    return !report.failed();
}

bool preparar(Database &db, const Nivel &n, qint16 numProyecto)
{
    // One outer transaction keeps the many small ones cheap; each row is a
    // savepoint of its own inside it.
    std::optional<Transaction> todo;
    FailureReport inicio(titulo(n.prepararTitulo));
    inicio.attempt([&] { todo.emplace(db); });
    inicio.showIfFailed();
    bool correcto = !inicio.failed();
    {
        FailureReport report(titulo(n.limpiarTitulo));
        report.attempt([&] { db.execute(QStringLiteral("DELETE FROM ") + n.tabla); });
        report.showIfFailed();
        correcto = correcto && !report.failed();
    }
    for (int e = 0; e < n.externo; ++e) {
        for (int i = 0; i < n.interno; ++i) {
            QVariantList claves{e};
            if (n.interno > 1)
                claves << i;
            correcto = crearRegistro(db, n, claves, numProyecto) && correcto;
        }
    }
    FailureReport report(titulo(n.prepararTitulo));
    report.attempt([&] {
        if (todo)
            todo->commit();
    });
    report.showIfFailed();
    return correcto && !report.failed();
}

} // namespace

bool PrepararEsquema(Database &db, qint16 numProyecto)
{
    return preparar(db, nivelPrincipal(), numProyecto);
}

bool PrepararEsquemaSubcuadro(Database &db, qint16 numProyecto)
{
    return preparar(db, nivelSubcuadro(), numProyecto);
}

bool PrepararEsquemaSubcuadroIga(Database &db, qint16 numProyecto)
{
    return preparar(db, nivelSubcuadroIga(), numProyecto);
}
