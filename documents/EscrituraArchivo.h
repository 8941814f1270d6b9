#pragma once

#include <QByteArray>
#include <QString>

// Writing the program's document files with every step checked, and telling
// the user why one failed.
namespace EscrituraArchivo {

// The cause of a system error (an errno value) as the user reads it: a full
// disk is "No queda espai al disc".
QString causa(int error);

// Writes the bytes to the file (created, or emptied first) and closes it,
// every write and the close checked. Throws KarvoError naming the cause and
// the file: 61 for a full disk, 75 otherwise. The caller syncs the file
// (ArchivoTemporal::colocar) before it counts on it.
void escribir(const QString &ruta, const QByteArray &datos);

// Whether the file holds a whole PDF document, from its header to its
// closing end-of-file marker: "" when so, otherwise what is wrong with it.
QString comprobarPdf(const QString &ruta);

// Whether the folder's disk has room for `bytes` more (and a margin): a
// writer that failed without telling why is taken to have met a full disk
// when it has not.
bool hayEspacio(const QString &carpeta, qint64 bytes);

} // namespace EscrituraArchivo
