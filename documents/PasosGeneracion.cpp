#include "documents/PasosGeneracion.h"

#include <QtGlobal>

#include <utility>

#include <unistd.h>

namespace {

std::function<void()> &observador()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void PasoGeneracion()
{
    if (const std::function<void()> &f = observador())
        f();
    static const int parada = qEnvironmentVariableIntValue("KARVO_PARADA_GENERACION");
    static int pasos = 0;
    if (parada > 0 && ++pasos == parada)
        ::_exit(86);
}

void ObservarPasosGeneracion(std::function<void()> f)
{
    observador() = std::move(f);
}
