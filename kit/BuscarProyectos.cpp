#include "kit/BuscarProyectos.h"

#include "platform/Database.h"

namespace {
QString columna(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), true);
}

QString parte(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}
} // namespace

QString DireccionListaProyecto(const QVariant &direccion, const QVariant &numero,
                               const QVariant &piso, const QVariant &puerta)
{
    if (piso.isNull() || puerta.isNull())
        return QString();
    const QString base = parte(direccion) + QLatin1Char(' ') + parte(numero);
    const QString p = parte(piso);
    const QString q = parte(puerta);
    if (p.isEmpty() || q.isEmpty())
        return base;
    return base + QLatin1Char(' ') + p + QLatin1Char('-') + q;
}

QString LineaListaProyecto(const QVariant &idProyecto, const QVariant &nombreCliente,
                           const QString &direccion)
{
    return columna(idProyecto.toString(), 8) + columna(nombreCliente.toString(), 30)
        + columna(direccion, 30);
}

QStringList BuscarProyectos(Database &db, const QString &texto)
{
    const RecordSet rs = db.query(
        QStringLiteral("SELECT CabeceraProyecto.IdProyecto, CabeceraProyecto.NombreCliente, "
                       "CabeceraProyecto2.NumeroEmplazamiento, CabeceraProyecto.DireccionEmplazamiento, "
                       "CabeceraProyecto2.PisoEmplazamiento, CabeceraProyecto2.PuertaEmplazamiento "
                       "FROM CabeceraProyecto LEFT JOIN CabeceraProyecto2 "
                       "ON CabeceraProyecto.IdProyecto = CabeceraProyecto2.IdProyecto "
                       "WHERE catalan_contains(CabeceraProyecto.NombreCliente, ?) "
                       "ORDER BY CabeceraProyecto.IdProyecto"),
        {texto});
    QStringList lines;
    for (int r = 0; r < rs.count(); ++r) {
        const QString dir = DireccionListaProyecto(
            rs.value(r, QStringLiteral("DireccionEmplazamiento")), rs.value(r, QStringLiteral("NumeroEmplazamiento")),
            rs.value(r, QStringLiteral("PisoEmplazamiento")), rs.value(r, QStringLiteral("PuertaEmplazamiento")));
        lines.append(LineaListaProyecto(rs.value(r, QStringLiteral("IdProyecto")),
                                        rs.value(r, QStringLiteral("NombreCliente")), dir));
    }
    return lines;
}
