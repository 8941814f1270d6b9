#pragma once

#include "shell/BusquedaRutaZud.h"

#include <QStringList>

class Database;
class MDIfrmMain;

// The start-up with its windows: the first-run window when no sibling
// database is known, the connection, then the main window shown and loaded;
// the last failure of the start-up is reported once the main window is
// there. nullptr when the program must end.
MDIfrmMain *ArrancarPrograma(Database &db, const QStringList &unidades = UnidadesFijas());
