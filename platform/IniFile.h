#pragma once

#include <QString>

// Settings files in the profile format: "[section]" lines, then
// "key=value" lines. Sections and keys match without regard to case;
// values are trimmed of blanks and of one pair of enclosing quotes and cut
// to 254 characters; backslashes are kept as written.

// The value of a key, or the default when the key is missing or empty.
QString LeerIni(const QString &file, const QString &section, const QString &key,
                const QString &defaultValue = QString());

// Writes a key, creating the file, the section or the key when missing.
// Returns false when the file cannot be written.
bool EscribirIni(const QString &file, const QString &section, const QString &key, const QString &value);
