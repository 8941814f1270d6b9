#include "store/BaseDatos.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ActualizacionEsquema.h"
#include "store/EsquemaBase.h"

#include <QFileInfo>
#include <sqlite3.h>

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

void AbrirBaseDatosPrograma(Database &db, const QString &path)
{
    const QFileInfo archivo(path);
    if (archivo.exists() && archivo.isFile() && archivo.size() == 0)
        throw KarvoError(3049, QStringLiteral("No se puede abrir la base de datos '%1': el archivo está vacío (0 bytes) "
                                              "y no contiene los datos guardados. Se ha dejado tal como está; "
                                              "recupérelo de una copia de seguridad.")
                                   .arg(path));
    try {
        AbrirBaseDatos(db, path);
    } catch (const KarvoError &e) {
        if (e.number() != SQLITE_NOTADB && e.number() != SQLITE_CORRUPT)
            throw;
        throw KarvoError(3049, QStringLiteral("No se puede abrir la base de datos '%1': el archivo está dañado o no es "
                                              "una base de datos de este programa (%2). Se ha dejado tal como está; "
                                              "recupérelo de una copia de seguridad.")
                                   .arg(path, e.description()));
    }
}
