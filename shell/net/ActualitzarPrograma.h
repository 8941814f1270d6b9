#pragma once

#include "shell/NombresActualizacion.h"

#include <QString>

class cFTP;

namespace Actualizacion {
// The status line of a download's progress (" 766 Bytes / 1.000 Bytes "),
// digits grouped by thousands; empty when the count is past the total
// (the last event of a download, which is not shown).
QString textoProgreso(qint32 actual, qint32 total);
} // namespace Actualizacion

// The update run: connects to update server 0 of the run state, or to
// server 1 when 0 fails; goes to the remote folder; downloads the archive
// and its signature from that server into the program folder (an older copy
// is deleted first) and checks the signed statement (FirmaActualizacion:
// this product, the archive's digest, a version not older than this one); has the extractor extract the archive over the program folder,
// handing it the password on its standard input; deletes the archive; and
// undoes whatever an extractor that ended half-way left. The extractor puts
// the new files in place all or nothing (the program folder always holds a
// runnable program) and keeps the old program as "Backup.exe". True when
// the update FAILED: the download or the signature failed, the extractor
// did not end with exit code 0, or no new program file is in place; the
// program folder is then as it was, and `motivo` (when given) says why in
// Catalan. False when the update is in place.
bool ActualitzarPrograma(const QString &programa, const QString &archivo, const QString &clave,
                         const QString &carpetaRemota, cFTP &ftp, QString *motivo = nullptr);
