#include "kit/ProtocoloSeccion.h"

#include <QtGlobal>

namespace {

ProtocoloSeccion &(*g_proveedor)() = nullptr;

} // namespace

ProtocoloSeccion &protocoloSeccion()
{
    if (!g_proveedor)
        qFatal("No section protocol installed");
    return g_proveedor();
}

void instalarProtocoloSeccion(ProtocoloSeccion &(*proveedor)())
{
    g_proveedor = proveedor;
}
