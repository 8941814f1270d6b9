/*
 * Converts a stored value, given as a QVariant or as a Cell read in place, into text, 16-bit
 * integer, double, yes/no or Variante. The Cell versions answer the simple kinds directly and pass
 * the rest through c.value() to the QVariant version of the same name, so both routes must give
 * the same result for the same value. Null stops a conversion with error 94, except in variante,
 * which keeps it as a value. Parsing and formatting of decimal numbers and dates is left to
 * Conversions.
 */
#include "store/ValorCampo.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"

#include <QDate>
#include <cmath>

namespace ValorCampo {

KarvoError usoNoValidoDeNull()
{
    return {94, QStringLiteral("Uso no válido de Null")};
}

QString texto(const QVariant &v)
{
    // Has to come before the switch: a null QVariant can still carry a type and would otherwise
    // convert to an empty text or 0.
    if (esNulo(v))
        throw usoNoValidoDeNull();
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Conversions::numberToText(v.toDouble());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return Conversions::dateToText(v.toDate());
    default:
        return v.toString();
    }
}

qint16 entero16(const QVariant &v)
{
    if (esNulo(v))
        throw usoNoValidoDeNull();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short: {
        const qlonglong n = v.toLongLong();
        // Tested on the 64-bit value, before the cast: 40000 cut to 16 bits would come out as
        // -25536.
        if (n < -32768 || n > 32767)
            throw KarvoError::overflow();
        return qint16(n);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // The default rounding mode rounds halves to even.
        const double r = std::nearbyint(v.toDouble());
        // The range applies to the rounded value: 32767.4 becomes 32767 and passes, 32767.5
        // becomes 32768 and overflows. NaN and infinity are caught here too.
        if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
            throw KarvoError::overflow();
        return qint16(r);
    }
    case QMetaType::Bool:
        // True is -1, not 1, so compare the result with 0 rather than with 1.
        return v.toBool() ? qint16(-1) : qint16(0);
    default:
        return Conversions::toInt16(Conversions::textToNumber(v.toString()));
    }
}

double doble(const QVariant &v)
{
    if (esNulo(v))
        throw usoNoValidoDeNull();
    return Conversions::toDouble(v);
}

bool booleano(const QVariant &v)
{
    if (esNulo(v))
        throw usoNoValidoDeNull();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
        return v.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble() != 0;
    case QMetaType::Bool:
        return v.toBool();
    // Words are tried before numbers, since textToNumber would otherwise be handed "Falso". A text
    // that is neither goes by its number: "0" is false, "2" is true.
    default: {
        const QString t = v.toString().trimmed();
        if (Conversions::isTrueText(t))
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
            return false;
        return Conversions::textToNumber(t) != 0;
    }
    }
}

QString texto(const Cell &c)
{
    switch (c.kind()) {
    case Cell::Kind::Null:
        throw usoNoValidoDeNull();
    case Cell::Kind::Integer:
        return QString::number(c.integer());
    case Cell::Kind::Real:
        return Conversions::numberToText(c.real());
    case Cell::Kind::Text:
        return c.text();
    case Cell::Kind::Other:
        break;
    }
    return texto(c.value());
}

qint16 entero16(const Cell &c)
{
    switch (c.kind()) {
    case Cell::Kind::Null:
        throw usoNoValidoDeNull();
    case Cell::Kind::Integer: {
        const qint64 n = c.integer();
        if (n < -32768 || n > 32767)
            throw KarvoError::overflow();
        return qint16(n);
    }
    // Reals and texts take the QVariant route, which keeps the rounding and parsing rules in one
    // place.
    case Cell::Kind::Real:
    case Cell::Kind::Text:
    case Cell::Kind::Other:
        break;
    }
    return entero16(c.value());
}

double doble(const Cell &c)
{
    switch (c.kind()) {
    case Cell::Kind::Null:
        throw usoNoValidoDeNull();
    case Cell::Kind::Integer:
        return double(c.integer());
    case Cell::Kind::Real:
        return c.real();
    case Cell::Kind::Text:
        return Conversions::textToNumber(c.text());
    case Cell::Kind::Other:
        break;
    }
    return doble(c.value());
}

bool booleano(const Cell &c)
{
    switch (c.kind()) {
    case Cell::Kind::Null:
        throw usoNoValidoDeNull();
    case Cell::Kind::Integer:
        return c.integer() != 0;
    case Cell::Kind::Real:
        return c.real() != 0;
    // Text needs the true and false words of the QVariant version.
    case Cell::Kind::Text:
    case Cell::Kind::Other:
        break;
    }
    return booleano(c.value());
}

Variante variante(const Cell &c)
{
    switch (c.kind()) {
    case Cell::Kind::Null:
        return Variante::nulo();
    case Cell::Kind::Integer:
        // Variante has one number type, so an integer beyond 2^53 may lose its last digits.
        return Variante(double(c.integer()));
    case Cell::Kind::Real:
        return Variante(c.real());
    case Cell::Kind::Text:
        return Variante(c.text());
    case Cell::Kind::Other:
        break;
    }
    return variante(c.value());
}

} // namespace ValorCampo
