#include "shell/Porcentaje.h"

#include <QtMath>

void Porcentaje::iniciar(int maximo)
{
    m_maximo = maximo;
    m_valor = 0;
    m_iniciado = false;
}

void Porcentaje::incrementar()
{
    m_valor += 1.0f;
    m_iniciado = true;
}

QString Porcentaje::texto() const
{
    if (!m_iniciado)
        return QStringLiteral("0 %");
    if (m_maximo <= 0)
        return QStringLiteral("0%");
    const double pct = double(m_valor) * 100.0 / double(m_maximo);
    return QString::number(qRound64(pct)) + QLatin1Char('%');
}
