#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// Number and date conversions with the decimal comma, whatever the system
// locale: everything typed, shown and stored uses this one format.
namespace Conversions {

// Text of a number: at most 15 significant digits, decimal comma, no
// trailing zeros ("0,5", "9,2", "1", "-3,25").
QString numberToText(double value);

// Parses a typed number ("2,5", "-0,75", " 16 "). Digits, one decimal comma
// and a leading sign; blanks around are ignored. Throws 13 on anything else.
double textToNumber(const QString &text);
bool isNumeric(const QString &text);

// A value read from the database or a box as a number: numbers pass, texts
// are parsed, Null and empty text are not numbers (13).
double toDouble(const QVariant &value);

// Half-to-even rounding on the value's 15-significant-digit decimal form,
// so 2,675 rounds to 2,68 and 0,125 to 0,12.
double roundHalfEven(double value, int decimals);
inline double round2(double value) { return roundHalfEven(value, 2); }
inline double round4(double value) { return roundHalfEven(value, 4); }

// Conversion to 16-bit and 32-bit integers, rounding half to even; an out
// of range value throws 6 (overflow).
qint16 toInt16(double value);
qint32 toInt32(double value);
qint16 toInt16(const QVariant &value);
qint32 toInt32(const QVariant &value);

// A stored value as a box or a grid cell shows it: Null as the empty text,
// numbers with the decimal comma, dates as dd/mm/yyyy.
QString valueToText(const QVariant &value);

// Dates are shown and stored as dd/mm/yyyy; typed, the day, month and year
// may be separated by "/", "-" or "." ("1/2/2020", "01-02-2020",
// "01.02.2020"), with a year of two or four digits, or come as ISO
// year-month-day.
bool isDate(const QString &text);
QDate textToDate(const QString &text); // invalid QDate when not a date
QString dateToText(const QDate &date);

// Booleans read back as text compare with both spellings.
bool isTrueText(const QString &text); // "True", "Verdadero", "-1"

} // namespace Conversions
