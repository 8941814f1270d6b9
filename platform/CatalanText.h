#pragma once

#include <QString>

// Comparison of Catalan texts that ignores case and accents ("àvila" equals
// "AVILA", "Lleó" equals "lleo"), for the database's collation and LIKE.
namespace CatalanText {

// The folded key of a text: accents removed, case folded.
QString fold(const QString &text);

// Three-way comparison of the folded texts.
int compare(const QString &a, const QString &b);

// SQL LIKE with '%' and '_' on folded texts; escape, when not null, makes
// the next character literal.
bool like(const QString &pattern, const QString &text, QChar escape = QChar());

// "%" + text with '%', '_' and the escape character escaped + "%", for a
// LIKE ... ESCAPE '\' search of typed text.
QString containsPattern(const QString &typed);
QString startsWithPattern(const QString &typed);

} // namespace CatalanText
