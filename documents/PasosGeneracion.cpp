#include "documents/PasosGeneracion.h"

#include <QtGlobal>

#include <unistd.h>

void PasoGeneracion()
{
    static const int parada = qEnvironmentVariableIntValue("KARVO_PARADA_GENERACION");
    static int pasos = 0;
    if (parada > 0 && ++pasos == parada)
        ::_exit(86);
}
