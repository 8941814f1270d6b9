/*
 * Holds the calculator's single record and rounds its counts upwards.
 */
#include "photovoltaic/CalculoFotovoltaico.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"

#include <limits>

CalculoFotovoltaico &calculoFotovoltaico()
{
    static CalculoFotovoltaico c;
    return c;
}

qint32 ArrodonirPerExces(qint32 n)
{
    // Adding one to the maximum would be undefined signed overflow.
    if (n == std::numeric_limits<qint32>::max())
        throw KarvoError::overflow();
    return n + 1;
}

qint32 NombrePerExces(double valor)
{
    // Rounded before the one is added: 2.6 becomes 3, then 4.
    return ArrodonirPerExces(Conversions::toInt32(valor));
}
