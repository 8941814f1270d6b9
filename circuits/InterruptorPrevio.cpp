#include "circuits/InterruptorPrevio.h"

#include "platform/Conversions.h"
#include "store/ProyectoActual.h"

#include <QVariant>

bool DiferencialPideInterruptor(const CuadroGeneral &c, int d)
{
    int suma = 0;
    for (int l = 1; l <= kLineasPorDiferencial; ++l)
        if (!c.Linea(l, d).Pia.isEmpty())
            suma += Conversions::toInt32(QVariant(c.Linea(l, d).Pia));
    return suma >= kIntensidadInterruptorPrevio;
}

bool InterruptorGeneralPideInterruptores(double intensidad)
{
    return intensidad >= kIntensidadInterruptorPrevio;
}
