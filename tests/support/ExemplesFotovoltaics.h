#pragma once

// The boxes of the photovoltaic calculator's two worked examples, for the
// calculator's tests and the diagram's.

#include "photovoltaic/DimensionatFotovoltaic.h"

namespace ExemplesFotovoltaics {

// 1000 Wh a day at 12 V with three days of battery.
inline DadesFotovoltaiques ambBateria()
{
    DadesFotovoltaiques d;
    d.energia = QStringLiteral("1000");
    d.tensio = QStringLiteral("12");
    d.coeficientPerdua = QStringLiteral("0,8");
    d.diesAutonomia = QStringLiteral("3");
    d.profunditatDescarrega = QStringLiteral("50");
    d.factorRendiment = QStringLiteral("0,8");
    d.potenciaPanel = QStringLiteral("100");
    d.intensitatPanel = QStringLiteral("5");
    d.variableFp = QStringLiteral("0,6");
    d.titular = QStringLiteral("MARIA FERRER VIDAL");
    d.data = QStringLiteral("17/12/2026");
    return d;
}

// 1250 Wh a day at 24 V without battery.
inline DadesFotovoltaiques senseBateria()
{
    DadesFotovoltaiques d = ambBateria();
    d.energia = QStringLiteral("1250");
    d.tensio = QStringLiteral("24");
    d.bateria = false;
    d.diesAutonomia = QStringLiteral("0");
    d.profunditatDescarrega = QStringLiteral("50");
    return d;
}

} // namespace ExemplesFotovoltaics
