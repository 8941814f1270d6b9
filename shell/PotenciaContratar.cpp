#include "shell/PotenciaContratar.h"

#include <cmath>

QString PotenciaContratar(int intensidad, int tension, bool trifasica)
{
    double kw = double(tension) * double(intensidad) / 1000.0;
    if (trifasica)
        kw *= std::sqrt(3.0);
    return QString::number(kw, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','));
}
