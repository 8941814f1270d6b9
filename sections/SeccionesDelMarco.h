#pragma once

#include "sections/TablaSecciones.h"

#include <QList>
#include <QString>

struct EstadoSecciones;
struct Sesion;

// The sections of the table (sections/TablaSecciones) whose windows are built
// on the shared section frame (sections/ui/MarcoSeccion).
namespace SeccionesDelMarco {
// The sixteen windows, in the order in which a new project opens them.
const QList<InfoSeccion> &todas();
// The entry of a window by its name; throws KarvoError 9 for another name.
const InfoSeccion &info(const QString &nombre);
// Whether the window shows the project's values (true) or the defaults of
// a new section (false).
bool cargarDelProyecto(const InfoSeccion &info, const Sesion &s, const EstadoSecciones &e);
} // namespace SeccionesDelMarco
