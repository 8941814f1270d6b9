#pragma once

#include <QString>

// The program folder: the folder of the executable, holding karvo.ini,
// karvo.mdb, rpt/, Poblacions.txt and TipusVia.txt. Tests point it at a
// temporary folder.
namespace ProgramFolder {

QString path();
void setPath(const QString &folder);

// A path stored the Windows way ("\karvo.mdb", "rpt\Elec1.rpt") as a path
// under the program folder.
QString resolve(const QString &storedPath);

} // namespace ProgramFolder
