#pragma once

#include <QString>

// The text without its leading and trailing spaces (only the space
// character: tabs and line breaks stay).
inline QString Recortar(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return (inicio == 0 && fin == texto.size()) ? texto : texto.mid(inicio, fin - inicio);
}
