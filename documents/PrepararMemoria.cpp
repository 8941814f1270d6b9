#include "documents/PrepararMemoria.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/ColumnasCuadro.h"

#include <QStringList>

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
        {QStringLiteral("tempSubcuadroIga"), QStringLiteral("SubcuadroIga"), QStringLiteral("IdDiferencial, IdPia"),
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
QVariant sinInterruptor(const QVariant &v)
{
    if (v.isNull())
        return v;
    const QString t = v.toString();
    const qsizetype i = t.indexOf(QLatin1Char(';'));
    return i < 0 ? v : QVariant(t.left(i));
}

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
    RecordSet rs = db.query(QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=? ORDER BY %2").arg(p.origen, p.orden),
                            {int(numProyecto)});
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(p.tabla, columnas.join(QLatin1Char(',')),
                                    QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant &filtro = rs.field(p.filtro);
        if (!filtro.isNull() && filtro.toString().isEmpty())
            continue;
        QVariantList valores;
        for (const QString &c : columnas) {
            const QVariant &v = rs.field(c);
            valores << (c == QLatin1String("TipoConductoPia") ? sinInterruptor(v) : v);
        }
        db.execute(insert, valores);
    }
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
