#pragma once

#include <functional>

class Database;
class FailureReport;

// The program's start-up up to the open connection, in its order: version
// texts, removal of an update's Backup.exe, karvo.ini, the update settings,
// the sibling program's database (asking primeraEjecucion when none is
// known), "Ruta" rewritten and read back, the connection. A failing step is
// recorded in the report and the next one runs.
//
// primeraEjecucion shows the first-run window and returns false when the
// program must end. IniciarPrograma returns false in that case.
bool IniciarPrograma(Database &db, const std::function<bool()> &primeraEjecucion, FailureReport &informe);

// Reads RutaZud from karvo.ini into the run state.
void LlegirRutaZud();
