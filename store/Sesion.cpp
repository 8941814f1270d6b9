#include "store/Sesion.h"

#include "platform/Database.h"

Database &Sesion::Conexion() const
{
    return Database::shared();
}

Sesion &sesion()
{
    static Sesion instance;
    return instance;
}
