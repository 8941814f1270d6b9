/*
 * Keeps one shared set of flags, reset by assigning a fresh object.
 */
#include "store/EstadoSecciones.h"

void EstadoSecciones::BorrarIndicadores()
{
    const bool spare = ModificandoSubcuadroIga[8];
    *this = EstadoSecciones();
    ModificandoSubcuadroIga[8] = spare;
}

EstadoSecciones &estadoSecciones()
{
    static EstadoSecciones instance;
    return instance;
}
