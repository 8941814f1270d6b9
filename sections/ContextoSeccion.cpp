#include "sections/ContextoSeccion.h"

#include "platform/Database.h"
#include "shell/FormularioProyecto.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

ContextoSeccion ContextoSeccion::global()
{
    return {proyectoActual(), sesion(), estadoSecciones(), formularioProyecto(), Database::shared()};
}
