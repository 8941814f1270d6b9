#include "platform/Conversions.h"

#include "platform/KarvoError.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Conversions {

namespace {

// Shortest text of at most 15 significant digits, '.' as separator.
QByteArray significant15(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return QByteArray(buf);
}

// Rewrites the text as ASCII with a point before converting it, so a typed '.', a second comma, an
// inner blank or an exponent is refused. *out is written only on success.
bool parseNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    QByteArray ascii;
    ascii.reserve(t.size());
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-')) {
        ascii.append(t[0].toLatin1());
        i = 1;
    }
    bool digits = false;
    bool comma = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit() && c.unicode() < 128) {
            ascii.append(char(c.unicode()));
            digits = true;
        } else if (c == QLatin1Char(',') && !comma) {
            ascii.append('.');
            comma = true;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    bool ok = false;
    const double v = ascii.toDouble(&ok);
    // A run of digits too long for a double is refused here instead of becoming infinity.
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

double roundToInteger(double value)
{
    return roundHalfEven(value, 0);
}

} // namespace

QString numberToText(double value)
{
    // Negative zero also equals 0, so a small negative rounded away shows as "0", not "-0".
    if (value == 0)
        return QStringLiteral("0");
    QByteArray s = significant15(value);
    // %.15g changes to an exponent below 0,0001 and from 15 integer digits up: 1e15 gives "1E+15".
    if (s.contains('e')) {
        // Keep the exponent form, as the text of very large or small values.
        return QString::fromLatin1(s).replace(QLatin1Char('.'), QLatin1Char(',')).toUpper();
    }
    return QString::fromLatin1(s).replace(QLatin1Char('.'), QLatin1Char(','));
}

double textToNumber(const QString &text)
{
    double v = 0;
    if (!parseNumber(text, &v))
        throw KarvoError::typeMismatch();
    return v;
}

bool isNumeric(const QString &text)
{
    double v = 0;
    return parseNumber(text, &v);
}

double toDouble(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        throw KarvoError::typeMismatch();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    case QMetaType::Bool:
        // True counts as -1, the same value Database::bind stores for it.
        return value.toBool() ? -1.0 : 0.0;
    default:
        return textToNumber(value.toString());
    }
}

// Decides on printed digits because 2.675 in binary lies slightly below the tie. It prints as
// 2.67500000000000e+00, so with two decimals keep is 3: kept "267", rest "500000000000", a tie; 7
// is odd, giving 268e-2 = 2.68. For 0.125 kept is "12", already even, giving 0.12.
double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Work on the decimal digits of the 15-significant-digit form.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    // buf: [-]d.dddddddddddddde[+-]xx
    QByteArray s(buf);
    const bool negative = s.startsWith('-');
    if (negative)
        s.remove(0, 1);
    const int ePos = s.indexOf('e');
    const int exponent = s.mid(ePos + 1).toInt();
    QByteArray digits = s.left(1) + s.mid(2, ePos - 2); // 15 digits
    // value = 0.d1d2... * 10^(exponent+1)
    const int intDigits = exponent + 1;
    const int keep = intDigits + decimals; // digits kept
    if (keep >= digits.size())
        return value;
    // The value is under a tenth of the last decimal's unit, as 0.0004 is for two decimals, so it
    // cannot round up.
    if (keep < 0)
        return negative ? -0.0 : 0.0;
    const QByteArray rest = digits.mid(keep);
    QByteArray kept = digits.left(keep);
    bool roundUp = false;
    if (rest[0] > '5') {
        roundUp = true;
    } else if (rest[0] == '5') {
        bool beyond = false;
        for (int k = 1; k < rest.size(); ++k)
            if (rest[k] != '0')
                beyond = true;
        // With nothing kept, a tie goes to zero, which is even: 0.5 becomes 0, while 0.6 becomes
        // 1.
        if (beyond)
            roundUp = true;
        else
            roundUp = !kept.isEmpty() && ((kept.back() - '0') % 2 == 1);
    }
    // Integer of the kept digits, scaled back.
    long double number = 0;
    // At most 14 digits are kept, so the sum is exact and a carry needs no special case: 999 + 1
    // gives 1000e-2 = 10.
    for (char c : kept)
        number = number * 10 + (c - '0');
    if (roundUp)
        number += 1;
    // number * 10^(intDigits - keep) = number / 10^decimals
    char out[64];
    // Parsing the decimal text rounds to binary once; multiplying by a power of ten could add an
    // error.
    std::snprintf(out, sizeof out, "%.0Lfe%d", number, -decimals);
    double result = std::strtod(out, nullptr);
    return negative ? -result : result;
}

qint16 toInt16(double value)
{
    // The range is tested after rounding and before the cast, which is undefined for values that
    // don't fit: 32767.4 passes, 32767.5 rounds to 32768 and throws.
    const double r = roundToInteger(value);
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        throw KarvoError::overflow();
    return static_cast<qint16>(r);
}

qint32 toInt32(double value)
{
    const double r = roundToInteger(value);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        throw KarvoError::overflow();
    return static_cast<qint32>(r);
}

qint16 toInt16(const QVariant &value)
{
    return toInt16(toDouble(value));
}

qint32 toInt32(const QVariant &value)
{
    return toInt32(toDouble(value));
}

QString valueToText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return numberToText(value.toDouble());
    case QMetaType::QDate:
        return dateToText(value.toDate());
    default:
        return value.toString();
    }
}

QDate textToDate(const QString &text)
{
    // Day, month and year separated alike by "/", "-" or "." ("1/2/2020",
    // "01-02-2020", "01.02.2020"), a year of two digits in 1930-2029; or the
    // ISO form "2020-02-01". Only real days are dates.
    static const QRegularExpression dayFirst(QStringLiteral("^([0-9]{1,2})([/.-])([0-9]{1,2})\\2([0-9]{1,4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const QString t = text.trimmed();
    QRegularExpressionMatch m = dayFirst.match(t);
    if (m.hasMatch()) {
        int y = m.captured(4).toInt();
        // The count of digits typed decides, not the year's value: "29" gives 2029 and "30" gives
        // 1930, but "0029" stays year 29.
        if (m.capturedLength(4) <= 2)
            y += (y < 30) ? 2000 : 1900;
        // An impossible day such as 31/2/2020 matches the pattern yet yields an invalid QDate,
        // which isDate reports as false.
        return QDate(y, m.captured(3).toInt(), m.captured(1).toInt());
    }
    m = yearFirst.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

bool isDate(const QString &text)
{
    return textToDate(text).isValid();
}

QString dateToText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool isTrueText(const QString &text)
{
    // Ignoring case also accepts the "true" that QVariant writes for a bool.
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0
        || t == QLatin1String("-1");
}

} // namespace Conversions
