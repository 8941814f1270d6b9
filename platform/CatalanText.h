#pragma once

#include <QString>
#include <QStringView>

// Comparison of Catalan texts that ignores case and accents ("àvila" equals
// "AVILA", "Lleó" equals "lleo"): the searches of typed text and the
// collation CATALAN that statements name to sort names as a reader expects.
// Every function takes time linear in the length of its texts.
namespace CatalanText {

// The folded key of a text: accents removed, case folded.
QString fold(QStringView text);

// Three-way comparison of the folded texts.
int compare(QStringView a, QStringView b);

// Whether the text holds the needle, which was folded once beforehand
// (fold(typed)); an empty needle is in every text.
bool containsFolded(QStringView text, QStringView foldedNeedle);

} // namespace CatalanText
