#pragma once

#include <QString>

// The fixed names of the software update.
namespace Actualizacion {
// The program file in the program folder: this build's executable.
inline const QString ArchivoPrograma = QStringLiteral("karvo");
// The update archive, remote and local name; its signature is beside it
// under the same name followed by ".sig".
inline const QString ArchivoActualizacion = QStringLiteral("actKarvoOstral.exe");
// The saved copy of the old program that the extractor leaves after an
// update (deleted by the next start).
inline const QString CopiaPrograma = QStringLiteral("Backup.exe");
// The extractor in the program folder.
inline const QString Extractor = QStringLiteral("vexdcomp");
// The remote folder: the application's title.
inline const QString CarpetaRemota = QStringLiteral("KarvoOstral");
// The product an update's signed statement must name, and the version of
// this program: an update older than it is refused.
inline const QString Producto = QStringLiteral("KarvoOstral");
inline const QString VersionPrograma = QStringLiteral("5.55");
} // namespace Actualizacion
