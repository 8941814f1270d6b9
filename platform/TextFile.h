#pragma once

#include <QString>
#include <QStringList>

// Text files of the program (settings, town and street-type lists): read as
// UTF-8, or as Windows-1252 where the bytes are not valid UTF-8; written as
// UTF-8.
namespace TextFile {

QString decode(const QByteArray &bytes);
// Reads a whole file; false when it cannot be read.
bool read(const QString &path, QString *text);
bool write(const QString &path, const QString &text);
// Lines ended by CR LF, CR or LF.
QStringList splitLines(const QString &text);

} // namespace TextFile
