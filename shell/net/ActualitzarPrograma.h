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
// The saved copy of the old program (deleted by the next start).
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
// key; moves the program file aside as "Backup.exe"; has the extractor
// extract the archive over the program folder, handing it the password on
// its standard input; deletes the archive; and, when the extractor left no
// program file, puts the old one back. True when the update FAILED; false
// when the new program file is in place. Nothing is replaced when the
// download or the signature fails.
bool ActualitzarPrograma(const QString &programa, const QString &archivo, const QString &clave,
                         const QString &carpetaRemota, cFTP &ftp);
