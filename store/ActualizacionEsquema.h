#pragma once

class Database;

// The in-place upgrade of the database, run at every start before anything
// else reads or writes it. There is no version number: each step holds
// groups of statements guarded by a marker column, and a group runs only
// while its marker column is missing. Each group runs in one transaction:
// when one of its statements fails, the whole group is undone (its marker
// column with it) and it runs again at the next start. Nothing is shown and
// nothing is thrown; a failed group is only logged as a warning.

// The steps in their fixed order (the number in a name is not its place).
void ActualizarEsquema(Database &db);

void ActualizarBD02Ingeniero(Database &db);    // 1
void ActualizarBD03SubcuadroIga(Database &db); // 2
void ActualizarBD04Poblaciones(Database &db);  // 3: towns and street types
void ActualizarBD05SeccionDImm(Database &db);  // 4
void ActualizarBD06Igas(Database &db);         // 5: catalogue corrections
void ActualizarBD07Localidad(Database &db);    // 6
void ActualizarBD08Contractada(Database &db);  // 7
void ActualizarBD09TipoSPD(Database &db);      // 8
void ActualizarBD10NIFTecnico(Database &db);   // 9
void ActualizarBD11DifClasse(Database &db);    // 10
void ActualizarBD12Fotovoltaica(Database &db); // 11
void ActualizarBD01Solicitante(Database &db);  // 12
void ActualizarBD13IndicesInformes(Database &db); // 13: the report work tables' indexes
