#pragma once

#include <QString>

class Database;
class FailureReport;

// What the main window does when it loads, without the window: the schema
// upgrade, the banner settings file, the program folder's document folders.
// Each failing step is recorded in the report and the next one runs.
void CargarPrincipal(Database &db, FailureReport &informe);

// Rewrites config.ini in the program folder with the two banners.
void GrabarConfigLogos();
// Creates "Butlletins" and "Emplaçaments" in the program folder when
// nothing of that name is there.
void CrearCarpetasPrograma();

// The main window's caption after its load: the design caption, three
// blanks, "v " and the version.
QString CaptionPrincipal(const QString &captionDisseny);
// Whether the supply-line command shows: not when RutaZud, trimmed, is
// exactly "No" or empty.
bool ComandaZudVisible(const QString &rutaZud);
