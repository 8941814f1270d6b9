#include "platform/KarvoError.h"

KarvoError::KarvoError(int number, QString description)
    : m_number(number), m_description(std::move(description)),
      m_what(QString::number(number).append(QStringLiteral(", ")).append(m_description).toUtf8())
{
}

const char *KarvoError::what() const noexcept
{
    return m_what.constData();
}

KarvoError KarvoError::overflow()
{
    return {6, QStringLiteral("Desbordamiento")};
}

KarvoError KarvoError::typeMismatch()
{
    return {13, QStringLiteral("No coinciden los tipos")};
}

KarvoError KarvoError::subscriptOutOfRange()
{
    return {9, QStringLiteral("El subíndice está fuera del intervalo")};
}

KarvoError KarvoError::fileNotFound()
{
    return {53, QStringLiteral("No se ha encontrado el archivo")};
}

KarvoError KarvoError::itemNotFound()
{
    return {3265, QStringLiteral("No se encontró el elemento en la colección que corresponde con el nombre o el ordinal pedido.")};
}
