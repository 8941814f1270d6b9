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

// Opens the program's own database at start-up. A file that is there is
// expected to hold the stored projects: an empty one (what is left of a
// database lost to a copy cut short or a full disk, which AbrirBaseDatos
// would turn into a new, empty database) is refused, and so is a damaged
// one, each with a message that says what is wrong; the file is left as it
// is and the connection stays closed. A missing file becomes a new
// database. Throws KarvoError.
void AbrirBaseDatosPrograma(Database &db, const QString &path);
