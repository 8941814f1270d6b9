/*
 * Takes the next key from the current maximum, so deleting the last row frees its number.
 */
#include "catalogues/NuevaClave.h"

#include "platform/Conversions.h"
#include "platform/Database.h"

qint16 NuevaClave(Database &db, const QString &tabla, const QString &columnaClave)
{
    const QVariant mayor =
        db.scalar(QStringLiteral("SELECT MAX(\"%1\") FROM \"%2\"").arg(columnaClave, tabla));
    if (mayor.isNull())
        return 1;
    // Added as a double, so 32767 + 1 does not wrap before toInt16 checks it.
    return Conversions::toInt16(Conversions::toDouble(mayor) + 1);
}
