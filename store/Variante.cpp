/*
 * Moves a Variante to and from text and database values and compares two of them. m_tipo decides
 * which of m_texto and m_numero counts; the other keeps its default.
 */
#include "store/Variante.h"

#include "platform/Conversions.h"

Variante Variante::nulo()
{
    Variante v;
    v.m_tipo = Tipo::Nulo;
    return v;
}

QString Variante::texto() const
{
    switch (m_tipo) {
    case Tipo::Texto:
        return m_texto;
    case Tipo::Numero:
        return Conversions::numberToText(m_numero);
    default:
        return QString();
    }
}

// No value and Null both leave as an invalid QVariant, so desdeValorBase brings either back as
// Null.
QVariant Variante::aValorBase() const
{
    switch (m_tipo) {
    case Tipo::Texto:
        return m_texto;
    case Tipo::Numero:
        return m_numero;
    default:
        return QVariant();
    }
}

Variante Variante::desdeValorBase(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return nulo();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return Variante(value.toDouble());
    default:
        return Variante(value.toString());
    }
}

bool Variante::operator==(const Variante &other) const
{
    // Kinds are compared first: the text "5" differs from the number 5, and no value from Null.
    if (m_tipo != other.m_tipo)
        return false;
    switch (m_tipo) {
    case Tipo::Texto:
        return m_texto == other.m_texto;
    case Tipo::Numero:
        return m_numero == other.m_numero;
    default:
        return true;
    }
}
