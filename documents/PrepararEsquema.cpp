#include "documents/PrepararEsquema.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "store/ProyectoActual.h"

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
        {QStringLiteral("IdDiferencial")}, kDiferencialesEnUso, 1,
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
        {QStringLiteral("IdDiferencial"), QStringLiteral("IdDiferencialSub")}, kDiferencialesEnUso, 4,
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

// The work row of one key, bound as ?2 (and ?3) for the project ?1: the
// header columns from the key's first stored row by IdPia, the columns of
// line group l from its stored row of line l (Null when there is none); no
// row when the key has no stored rows. The values are copied inside the
// database, so that a long text is never read out and written back.
QString insercion(const Nivel &n)
{
    // The stored rows of the key.
    QString filas = QStringLiteral("FROM %1 WHERE IdProyecto=?1").arg(n.origen);
    for (int c = 0; c < n.filtro.size(); ++c)
        filas += QStringLiteral(" AND %1=?%2").arg(n.filtro.at(c)).arg(c + 2);

    QStringList columnas;
    QStringList valores;
    for (int c = 0; c < n.claves.size(); ++c) {
        columnas << n.claves.at(c);
        valores << QStringLiteral("?") + QString::number(c + 2);
    }
    for (const auto &[destino, origen] : n.cabecera) {
        columnas << destino;
        valores << QStringLiteral("c.") + origen;
    }
    QString uniones;
    for (int l = 1; l <= kLineasPorDiferencial; ++l) {
        const QString alias = QStringLiteral("l") + QString::number(l);
        for (int g = 0; g < gruposLinea().size(); ++g) {
            columnas << gruposLinea().at(g) + QString::number(l);
            valores << alias + QLatin1Char('.') + n.lineas.at(g);
        }
        // A second row of the same line: the first holds.
        uniones += QStringLiteral(" LEFT JOIN %1 %2 ON %2.rowid=(SELECT rowid %3 AND IdPia=%4 LIMIT 1)")
                       .arg(n.origen, alias, filas)
                       .arg(l);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 c%5 "
                          "WHERE c.rowid=(SELECT rowid %6 ORDER BY IdPia LIMIT 1)")
        .arg(n.tabla, columnas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), n.origen, uniones, filas);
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
bool crearRegistro(Database &db, const Nivel &n, const QString &sql, const QVariantList &claves, qint16 numProyecto)
{
    FailureReport report(titulo(n.crearTitulo));
    report.attempt([&] {
        Transaction t(db);
        const QVariantList parametros = QVariantList{int(numProyecto)} + claves;
        if (!columnasGuardadas(db, n)) {
            // A key with stored rows would name a column the stored table lacks.
            QStringList condiciones{QStringLiteral("IdProyecto=?")};
            for (const QString &c : n.filtro)
                condiciones << c + QStringLiteral("=?");
            if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                              .arg(n.origen, condiciones.join(QStringLiteral(" AND "))),
                          parametros)
                    .isValid())
                throw KarvoError::itemNotFound();
        } else {
            db.execute(sql, parametros);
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
    const QString sql = insercion(n);
    for (int e = 0; e < n.externo; ++e) {
        for (int i = 0; i < n.interno; ++i) {
            QVariantList claves{e};
            if (n.interno > 1)
                claves << i;
            correcto = crearRegistro(db, n, sql, claves, numProyecto) && correcto;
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
