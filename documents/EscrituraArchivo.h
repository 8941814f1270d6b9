#pragma once

#include <QByteArray>
#include <QString>

// Writing the program's document files with every step checked, and telling
// the user why one failed.
namespace EscrituraArchivo {

// The cause of a system error (an errno value) as the user reads it: a full
// disk is "No queda espai al disc".
QString causa(int error);

// Writes the bytes as the file's whole content through one handle, which
// also serves a file in a folder other accounts may write (the shared
// temporary folder): the file is opened without following a symbolic link
// and, when missing, created here exclusively; an entry that is no regular
// file, one with more than one name (a hard link to another file) or one
// of another owner is left alone. A file the run created exclusively, here
// or as a live ArchivoTemporal, is the run's own whatever owner the file
// system reports (a share or a FAT drive shows another). Truncating, every
// write, the sync and the close are checked. Throws KarvoError naming the
// cause and the file: 61 for a full disk, 75 otherwise.
void escribir(const QString &ruta, const QByteArray &datos);

// Truncates the open file and writes the bytes as its whole content through
// that descriptor, every write checked: 0, or the system's error number of
// the step that failed.
int escribirTodo(int fd, const QByteArray &datos);

// Reads the open file from its start into `datos`, no more than `maximo`
// bytes whatever length it shows (another account may make a file in a
// folder it can write any length): 0, or the system's error number. Only
// the bytes read take memory.
int leerHasta(int fd, qsizetype maximo, QByteArray &datos);

// Whether the bytes hold a whole PDF document, from its header to its
// closing end-of-file marker: "" when so, otherwise what is wrong with it.
QString comprobarPdf(const QByteArray &datos);

} // namespace EscrituraArchivo
