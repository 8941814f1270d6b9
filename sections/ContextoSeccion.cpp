#include "sections/ContextoSeccion.h"

#include "kit/ProtocoloSeccion.h"
#include "platform/Database.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

ContextoSeccion ContextoSeccion::global()
{
    return {proyectoActual(), sesion(), estadoSecciones(), protocoloSeccion(), Database::shared()};
}
