#include "store/ProyectoActual.h"

#include <memory>

ProyectoActual &proyectoActual()
{
    static const std::unique_ptr<ProyectoActual> instance = std::make_unique<ProyectoActual>();
    return *instance;
}
