#include "documents/PrepararMemoria.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "store/ColumnasCuadro.h"

#include <QStringList>
#include <algorithm>

namespace {

struct Pasada
{
    QString tabla;
    QString origen;
    QString orden;
    QString filtro; // a row whose column is the empty text is skipped
    QStringList columnas;
    // Then the columns of this record that the work table has.
    QStringList (*registro)() = nullptr;
};

QStringList lineaPrincipal()
{
    QStringList c;
    for (const auto &col : ColumnasCuadro::detalleProyecto())
        c.append(QString::fromLatin1(col.nombre));
    return c;
}

QStringList circuitoSubcuadro(bool iga)
{
    QStringList c;
    for (const auto &col : ColumnasCuadro::circuitoSubcuadro())
        if (col.nombre(iga))
            c.append(QString::fromLatin1(col.nombre(iga)));
    return c;
}

QStringList circuitoSubcuadroPia()
{
    return circuitoSubcuadro(false);
}

QStringList circuitoSubcuadroIga()
{
    return circuitoSubcuadro(true);
}

const QList<Pasada> &pasadas()
{
    static const QList<Pasada> p{
        {QStringLiteral("tempDetalleProyecto"), QStringLiteral("DetalleProyecto"),
         QStringLiteral("IdDiferencial, IdPia"), QStringLiteral("ValorPia"),
         {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")},
         lineaPrincipal},
        // The same line of two optional sub-boards: the lower sub-board first.
        {QStringLiteral("tempSubcuadroIga"), QStringLiteral("SubcuadroIga"),
         QStringLiteral("IdDiferencial, IdPia, SubCuadro"),
         QStringLiteral("PiaSub"),
         {QStringLiteral("IdProyecto"), QStringLiteral("SubCuadro"), QStringLiteral("IdDiferencial"),
          QStringLiteral("IdPia")},
         circuitoSubcuadroIga},
        {QStringLiteral("tempSubcuadro"), QStringLiteral("Subcuadro"),
         QStringLiteral("IdDiferencialSub, IdPia, IdDiferencial"), QStringLiteral("PiaSub"),
         // DirectoReceptor: the column the upgrade gave both tables, never
         // written for a hung sub-board.
         {QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencialSub"), QStringLiteral("IdDiferencial"),
          QStringLiteral("IdPia"), QStringLiteral("DirectoReceptor")},
         circuitoSubcuadroPia},
    };
    return p;
}

// The cable type without the switch rating kept after the first ";".
QString sinInterruptor(const QString &columna)
{
    return QStringLiteral("CASE WHEN instr(%1,';')>0 THEN substr(%1,1,instr(%1,';')-1) ELSE %1 END").arg(columna);
}

// The rows are copied inside the database, so that a long text is never
// read out and written back.
void pasada(Database &db, const Pasada &p, qint16 numProyecto)
{
    QStringList columnas = p.columnas;
    if (p.registro) {
        const QStringList trabajo = db.tableColumns(p.tabla);
        for (const QString &c : p.registro())
            if (trabajo.contains(c, Qt::CaseInsensitive))
                columnas.append(c);
    }
    db.execute(QStringLiteral("DELETE FROM ") + p.tabla);
    // A row with the empty text in the filter column is skipped.
    const QString copiadas =
        QStringLiteral("FROM %1 WHERE IdProyecto=? AND (%2 IS NULL OR %2<>'')").arg(p.origen, p.filtro);
    const QStringList guardadas = db.tableColumns(p.origen);
    const auto falta = [&](const QString &c) { return !guardadas.contains(c, Qt::CaseInsensitive); };
    if (falta(p.filtro) || std::any_of(columnas.cbegin(), columnas.cend(), falta)) {
        // Each row to copy would name a column the stored table lacks.
        const QString filas = falta(p.filtro) ? QStringLiteral("FROM %1 WHERE IdProyecto=?").arg(p.origen) : copiadas;
        if (db.scalar(QStringLiteral("SELECT 1 ") + filas + QStringLiteral(" LIMIT 1"), {int(numProyecto)}).isValid())
            throw KarvoError::itemNotFound();
        return;
    }
    QStringList valores;
    for (const QString &c : std::as_const(columnas))
        valores << (c == QLatin1String("TipoConductoPia") ? sinInterruptor(c) : c);
    // Only the row ids go through the sort, never a row's long texts: the
    // rows are then copied one by one in that order.
    const RecordSet filas =
        db.query(QStringLiteral("SELECT rowid %1 ORDER BY %2").arg(copiadas, p.orden), {int(numProyecto)});
    const QString copia = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE rowid=?")
                              .arg(p.tabla, columnas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), p.origen);
    for (int f = 0; f < filas.count(); ++f)
        db.execute(copia, {filas.value(f, 0)});
}

} // namespace

bool PrepararMemoria(Database &db, qint16 numProyecto)
{
    FailureReport report(QStringLiteral("Funciones - PrepararMemoria"));
    report.attempt([&] {
        Transaction t(db);
        for (const Pasada &p : pasadas())
            pasada(db, p, numProyecto);
        t.commit();
    });
    report.showIfFailed();
    return !report.failed();
}
