#pragma once

#include <QString>

class cFTP;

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

// The status line of a download's progress (" 766 Bytes / 1.000 Bytes "),
// digits grouped by thousands; empty when the count is past the total
// (the last event of a download, which is not shown).
QString textoProgreso(qint32 actual, qint32 total);
} // namespace Actualizacion

// The update run: connects to update server 0 of the run state, or to
// server 1 when 0 fails; goes to the remote folder; downloads the archive
// and its signature from that server into the program folder (an older copy
// is deleted first) and checks the signature against the maker's public
// key; has the extractor extract the archive over the program folder,
// handing it the password on its standard input; deletes the archive; and
// undoes whatever an extractor that ended half-way left. The extractor puts
// the new files in place all or nothing (the program folder always holds a
// runnable program) and keeps the old program as "Backup.exe". True when
// the update FAILED: the download or the signature failed, the extractor
// did not end with exit code 0, or no new program file is in place; the
// program folder is then as it was. False when the update is in place.
bool ActualitzarPrograma(const QString &programa, const QString &archivo, const QString &clave,
                         const QString &carpetaRemota, cFTP &ftp);
