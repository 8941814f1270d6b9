#include "documents/PrepararEsquema.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"

#include <QStringList>
#include <algorithm>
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

// The work rows of every key that has stored rows, in key order, or of the
// one key bound as ?2 (and ?3) when `unaClave`; the project is ?1. Each row
// takes the header columns from the key's first stored row by IdPia and the
// line columns of group l from its stored row of line l (Null when there is
// none). The values are copied inside the database, so that a long text is
// never read out and written back.
QString insercion(const Nivel &n, bool unaClave)
{
    const bool doble = n.interno > 1;
    QString claves = QStringLiteral("WITH RECURSIVE e(v) AS (SELECT 0 UNION ALL SELECT v+1 FROM e WHERE v<%1)")
                         .arg(n.externo - 1);
    if (doble)
        claves += QStringLiteral(", i(v) AS (SELECT 0 UNION ALL SELECT v+1 FROM i WHERE v<%1)").arg(n.interno - 1);
    claves += doble ? QStringLiteral(", k(e,i) AS (SELECT e.v, i.v FROM e, i) ")
                    : QStringLiteral(", k(e) AS (SELECT v FROM e) ");

    // The stored rows of the key k.
    QString filas = QStringLiteral("FROM %1 WHERE IdProyecto=?1 AND %2=k.e").arg(n.origen, n.filtro.at(0));
    if (doble)
        filas += QStringLiteral(" AND %1=k.i").arg(n.filtro.at(1));

    QStringList columnas{n.claves.at(0)};
    QStringList valores{QStringLiteral("k.e")};
    if (doble) {
        columnas << n.claves.at(1);
        valores << QStringLiteral("k.i");
    }
    for (const auto &[destino, origen] : n.cabecera) {
        columnas << destino;
        valores << QStringLiteral("c.") + origen;
    }
    QString uniones = QStringLiteral(" FROM k JOIN %1 c ON c.rowid=(SELECT rowid %2 ORDER BY IdPia LIMIT 1)")
                          .arg(n.origen, filas);
    for (int l = 1; l <= 7; ++l) {
        const QString alias = QStringLiteral("l") + QString::number(l);
        for (int g = 0; g < gruposLinea().size(); ++g) {
            columnas << gruposLinea().at(g) + QString::number(l);
            valores << alias + QLatin1Char('.') + n.lineas.at(g);
        }
        uniones += QStringLiteral(" LEFT JOIN %1 %2 ON %2.rowid=(SELECT rowid %3 AND IdPia=%4 ORDER BY IdPia LIMIT 1)")
                       .arg(n.origen, alias, filas)
                       .arg(l);
    }
    QString cual;
    if (unaClave)
        cual = doble ? QStringLiteral(" WHERE k.e=?2 AND k.i=?3") : QStringLiteral(" WHERE k.e=?2");
    return claves
           + QStringLiteral("INSERT INTO %1 (%2) SELECT %3").arg(n.tabla, columnas.join(QLatin1Char(',')),
                                                                  valores.join(QLatin1Char(',')))
           + uniones + cual + (doble ? QStringLiteral(" ORDER BY k.e, k.i") : QStringLiteral(" ORDER BY k.e"));
}

// Whether the stored table has every column a row is made of.
bool columnasGuardadas(Database &db, const Nivel &n)
{
    const QStringList guardadas = db.tableColumns(n.origen);
    QStringList usadas = n.filtro + n.lineas;
    usadas << QStringLiteral("IdProyecto") << QStringLiteral("IdPia");
    for (const auto &c : n.cabecera)
        usadas << c.second;
    return std::all_of(usadas.cbegin(), usadas.cend(),
                       [&](const QString &c) { return guardadas.contains(c, Qt::CaseInsensitive); });
}

// Appends the row of one differential, inside a transaction of its own that
// is rolled back when any step fails: either the whole row or none.
bool crearRegistro(Database &db, const Nivel &n, const QVariantList &claves, qint16 numProyecto, bool completas)
{
    FailureReport report(titulo(n.crearTitulo));
    report.attempt([&] {
        Transaction t(db);
        QStringList condiciones{QStringLiteral("IdProyecto=?")};
        for (const QString &c : n.filtro)
            condiciones << c + QStringLiteral("=?");
        const QVariantList parametros = QVariantList{int(numProyecto)} + claves;
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                          .arg(n.origen, condiciones.join(QStringLiteral(" AND "))),
                      parametros)
                .isValid()) {
            if (!completas)
                throw KarvoError::itemNotFound();
            db.execute(insercion(n, true), parametros);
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
    // Every row in one statement; when it fails, row by row, so that only
    // the rows that cannot be written are left out and reported.
    const bool completas = columnasGuardadas(db, n);
    bool todas = false;
    if (completas) {
        try {
            Transaction t(db);
            db.execute(insercion(n, false), {int(numProyecto)});
            t.commit();
            todas = true;
        } catch (const KarvoError &) {
        }
    }
    for (int e = 0; e < n.externo && !todas; ++e) {
        for (int i = 0; i < n.interno; ++i) {
            QVariantList claves{e};
            if (n.interno > 1)
                claves << i;
            correcto = crearRegistro(db, n, claves, numProyecto, completas) && correcto;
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
