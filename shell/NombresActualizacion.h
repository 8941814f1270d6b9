#pragma once

#include <QString>
#include <QtGlobal>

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
// Written as a number, a point and two digits, and compared by value
// (FirmaActualizacion::valorVersion): "5.56" follows "5.55", "6.00" follows
// "5.99".
inline const QString VersionPrograma = QStringLiteral("5.55");
// The most the signature file may hold: its statement and signature take
// about 250 bytes; anything larger is refused before and while it is
// downloaded.
inline constexpr qint64 MaximoFirma = 4096;
// The most the archive may hold: the shipped program folder takes a few
// tens of MB, and the archive with the staging folder of its extraction (at
// most 1 GiB unpacked, the extractor's limit) share the disk that holds the
// projects' database: a larger archive is refused before and while it is
// downloaded, so a hostile server cannot fill that disk.
inline constexpr qint64 MaximoArchivo = qint64(256) << 20;
} // namespace Actualizacion
