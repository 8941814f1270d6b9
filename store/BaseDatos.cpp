#include "store/BaseDatos.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ActualizacionEsquema.h"
#include "store/EsquemaBase.h"

void AbrirBaseDatos(Database &db, const QString &path)
{
    db.open(path);
    const QVariant tables = db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"));
    if (tables.toInt() > 0)
        return;
    CrearEsquemaBase(db);
    ActualizarEsquema(db);
    // The uses' codes arrive with their column.
    try {
        CompletarCodigosDestinos(db);
    } catch (const KarvoError &) {
        // Without the column (its group failed) the uses stay without codes.
    }
}
