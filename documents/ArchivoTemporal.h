#pragma once

#include <QString>

// A temporary file of the program: the part of a document being written in
// its output folder, the stamped copy and the signed copy of a signing. Its
// name tells it apart from the user's files and names the process that made
// it:
//
//   .karvo-<process id>-<random>.<kind>       (".karvo-4711-k3Jd9aQx.part")
//
// so that a later run removes what a process that ended without cleaning up
// (a crash, a power cut) left behind, and never the file of a process that
// is still running. The file is removed when the object goes, unless it was
// put in place under its final name.
class ArchivoTemporal
{
public:
    // Creates an empty file of that kind in the folder; valido() is false
    // when it could not be created.
    ArchivoTemporal(const QString &carpeta, const QString &tipo);
    ~ArchivoTemporal();
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;

    bool valido() const { return !m_ruta.isEmpty(); }
    const QString &ruta() const { return m_ruta; }

    // Syncs the complete file to disk and renames it over `destino` (in the
    // same folder) in one step, then syncs the folder: until then a file of
    // that name stays as it was. Nothing is left to remove afterwards.
    // False when it could not be done; the file is then still temporary.
    bool colocar(const QString &destino);

    // Whether a file name has the form of the program's temporary files.
    static bool esPropio(const QString &nombre);
    // Removes from the folder the temporary files of processes that no
    // longer run; returns how many it removed.
    static int limpiar(const QString &carpeta);

private:
    QString m_ruta;
};
