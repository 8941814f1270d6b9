#pragma once

#include <QString>
#include <memory>

class Database;
struct ProyectoActual;

// A project that fills every kind of slot, for the store's tests, the
// shell's tests and the benchmark:
//  - a header with every section (holder and site, installation data,
//    documents, maintenance, notes, derivation line with Icpm 25 and
//    section "4x16+16TT" at 400 V, protection box, earthing, surge
//    protection, optional head differential, contracted power), signed by
//    technician 1 (FixtureProject::prepararTecnico writes that row);
//  - main-board differentials 0..4 with lines: 0 at 230 V, 1 at 400 V with
//    a single-phase line, 2 "230 IV" carrying a sub-board on line 3
//    ("SUBQUADRE"), 3 "230 III", 4 behind a 40 A switch;
//  - the sub-board hung on differential 2, two of its differentials with
//    lines;
//  - optional sub-boards 0 (two differentials with lines) and 3 (direct to
//    one receiver);
//  - checklist answers 1..56.
// Saved, it gives 1 + 1 header rows, 252 main-board rows, 1 checklist row,
// 36 + 1008 rows of the hung sub-boards and 2 + 56 rows of the optional
// ones.
namespace FixtureProject {

void llenar(ProyectoActual &p);

// The project of llenar() with long texts, for the documents' layout: the
// names, streets, towns and receivers are 40 to 70 characters long, and
// main-board differentials 5..10 carry seven lines each, so that its
// single-line diagram takes more than one sheet.
void llenarTextosLlargs(ProyectoActual &p);

// A project as a new one starts: every field reset as before a new project.
std::unique_ptr<ProyectoActual> vacio();

// Writes technician 1 with the name and surnames whose trimmed join is
// nombreTecnico().
void prepararTecnico(Database &db);
QString nombreTecnico();

} // namespace FixtureProject
