#pragma once

#include <QString>

class Database;

// Opens the program's database file. When the file did not exist (or holds
// no table), creates the layout that ships with the program with its
// catalogue rows and brings it through the upgrade steps, as any
// start does; the caller then runs ActualizarEsquema as at every start,
// which finds nothing left to do. Throws KarvoError when the file cannot be
// opened or is not a database of this program's format.
void AbrirBaseDatos(Database &db, const QString &path);
