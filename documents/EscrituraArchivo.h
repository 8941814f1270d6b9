#pragma once

#include <QByteArray>
#include <QString>

// Writing the whole content of a file that the program made (or makes
// here) in a folder other accounts may write, such as the shared temporary
// folder: the file is never reached through a name someone else put there.
namespace EscrituraArchivo {

// Writes datos as the file's whole content through one handle. The file is
// opened without following a symbolic link; when missing it is created
// here, exclusively. An entry that is no regular file of the user's, or one
// with more than one name (a hard link to another file), is left alone and
// the result is false. Truncating, every write, the sync and the closing
// are checked.
bool escribir(const QString &ruta, const QByteArray &datos);

} // namespace EscrituraArchivo
