#pragma once

struct ProyectoActual;
struct Sesion;

// Resets the in-memory project before a new project is made or a stored one
// is opened: every field to its empty value, except a fixed list of header
// fields that keep the values of the project last loaded or edited (the
// technician and company, the engineer, the protection box and earthing,
// the holder's number/floor/door, the differential groups, the project
// date and the building characteristics). The surge protector is not kept:
// a new project has none until its window accepts one. Also clears
// ProtegerDiferencial, SubcuadroIgaActual and IgasModificadas of the
// session. Nothing else is touched.
void InicializarVariables(ProyectoActual &p, Sesion &s);
void InicializarVariables(); // on proyectoActual() and sesion()
