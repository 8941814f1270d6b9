#pragma once

#include <QtGlobal>

class Database;
class FailureReport;
struct ProyectoActual;
struct Sesion;

// What the project list does with the chosen project.

// Modify: unless a new project is open on the project form (then nothing
// happens and false is returned), makes n the project being edited, loads
// it into memory and counts its differentials (the three group counts, at
// most 36). The form is then shown and painted with
// FormularioProyecto::pintarProyectoGuardado.
bool CargarProyectoModificar(Database &db, ProyectoActual &p, Sesion &s, qint16 n, FailureReport &report);

// Delete: asks "Està segur que vol ELIMINAR el Projecte nº n ?"; on Yes
// removes every row of the project and tells so. Ends the delete mode
// either way; the project being edited keeps its number.
void EliminarProyectoLista(Database &db, Sesion &s, qint16 n, FailureReport &report);
