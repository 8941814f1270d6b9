#include "sections/SeccionesDelMarco.h"

#include "platform/KarvoError.h"
#include "store/EstadoSecciones.h"
#include "store/Sesion.h"

namespace {

using C = InfoSeccion::Carga;

QList<InfoSeccion> ventanasDelMarco()
{
    QList<InfoSeccion> ventanas;
    for (const InfoSeccion &s : TablaSecciones::todas())
        if (s.marcoSeccion)
            ventanas.append(s);
    return ventanas;
}

} // namespace

const QList<InfoSeccion> &SeccionesDelMarco::todas()
{
    static const QList<InfoSeccion> ventanas = ventanasDelMarco();
    return ventanas;
}

const InfoSeccion &SeccionesDelMarco::info(const QString &nombre)
{
    for (const InfoSeccion &v : TablaSecciones::todas())
        if (v.marcoSeccion && nombre == QLatin1String(v.nombre))
            return v;
    throw KarvoError::subscriptOutOfRange();
}

bool SeccionesDelMarco::cargarDelProyecto(const InfoSeccion &info, const Sesion &s, const EstadoSecciones &e)
{
    const bool indicador = e.*(info.indicador);
    switch (info.carga) {
    case C::Siempre:
        return true;
    case C::SoloIndicador:
        return indicador;
    case C::PorIndicador:
        break;
    }
    return !s.NuevoProyecto || indicador;
}
