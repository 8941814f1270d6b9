/*
 * Keeps one shared printing state, created on the first call.
 */
#include "store/EstadoImpresion.h"

EstadoImpresion &estadoImpresion()
{
    static EstadoImpresion instance;
    return instance;
}
