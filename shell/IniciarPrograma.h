#pragma once

#include <functional>

class Database;
class FailureReport;
class InstanciaUnica;

// The program's start-up up to the open connection, in its order: an
// update that a crash or a power loss stopped half-way is undone and what
// it left is removed (RecuperarActualizacion); version texts, removal of an
// update's Backup.exe, karvo.ini, the update settings,
// the sibling program's database (asking primeraEjecucion when none is
// known), "Ruta" rewritten and read back, the connection. A failing step is
// recorded in the report and the next one runs.
//
// primeraEjecucion shows the first-run window and returns false when the
// program must end. IniciarPrograma returns false in that case, and when
// RecuperarActualizacion does.
bool IniciarPrograma(Database &db, const std::function<bool()> &primeraEjecucion, FailureReport &informe);

// Undoes an update of the program folder that was stopped half-way and
// removes its staging folders and journal, and the archive and signature a
// cut update run downloaded (a failure to remove those is recorded in the
// report). When the recovery cannot run, because another process is
// updating the folder right now or because the half-done update could not
// be undone, says why and returns false: the program ends rather than run
// on a folder that may be half updated.
bool RecuperarActualizacion(FailureReport &informe);

// One program per program folder, before anything else of the start: takes
// the folder's lock for the run. When another running program holds it,
// says so and returns false (the program ends). A lock that cannot be taken
// for another reason (a folder that cannot be written) does not stop the
// start.
bool ComprobarInstanciaUnica(InstanciaUnica &instancia);

// Reads RutaZud from karvo.ini into the run state.
void LlegirRutaZud();
