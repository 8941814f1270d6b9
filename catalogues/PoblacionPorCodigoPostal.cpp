/*
 * Fills an empty town through one postcode lookup, leaving the caller's text alone unless exactly
 * one row matches.
 */
#include "catalogues/PoblacionPorCodigoPostal.h"

#include "platform/Database.h"

bool CompletarPoblacion(Database &db, QString &poblacion, const QString &codigoPostal)
{
    if (!poblacion.trimmed().isEmpty())
        return false;
    // The postcode is bound as received, without trimming.
    const RecordSet rs = db.query(
        QStringLiteral("SELECT Nombre FROM Poblaciones WHERE IdCodigoPostal = ?"), {codigoPostal});
    if (rs.count() != 1)
        return false;
    poblacion = rs.value(0, 0).toString().trimmed();
    return true;
}
