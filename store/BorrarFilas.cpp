#include "store/BorrarFilas.h"

#include "platform/Database.h"
#include "store/FalloGrabacion.h"

void BorrarFilas(Database &db, const QString &sql, qint16 numProyecto, const QString &procedimiento)
{
    try {
        db.execute(sql, {int(numProyecto)});
    } catch (const KarvoError &e) {
        throw FalloGrabacion(procedimiento, e);
    }
}
