#include "store/ProyectoActual.h"

#include <memory>

ProyectoActual &proyectoActual()
{
    static const std::unique_ptr<ProyectoActual> instance = std::make_unique<ProyectoActual>();
    return *instance;
}

const Subcuadro &SubcuadroVacio()
{
    static const Subcuadro vacio = [] {
        Subcuadro s;
        s.EstadoDifSub.fill(Variante(QString()));
        s.EstadoDifSubLinea.fill(Variante(QString()));
        return s;
    }();
    return vacio;
}
