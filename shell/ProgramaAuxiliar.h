#pragma once

#include <QString>
#include <QStringList>

// The companion programs started from the main window. Each starts from an
// absolute path with an argument list (no shell, no search path) and runs
// on its own, in a session of its own; the program does not wait for it.
// It is started by that path, which it is given as its own name, so that it
// finds what lies beside it; its working folder is set through a descriptor
// opened before the start. A program that cannot be started throws
// KarvoError: 53 when the file is missing, 75 when it cannot be run; the
// description names the program.
class ProgramaAuxiliar
{
public:
    // Starts a program given by its absolute path, with the working folder
    // given (its own folder when empty).
    static void iniciar(const QString &programa, const QStringList &argumentos, const QString &carpeta = QString());

    // The sketch tool "Traxel.exe" of the program folder, with "KARVO".
    static QString croquis();
    static void iniciarCroquis();
    // The remote-support tool "Remota.exe" of the program folder.
    static QString remota();
    static void iniciarRemota();
    // The sibling supply-line program "tavro+.exe" beside its database
    // (the file part of rutaZud, "Tavro.mdb" in any case); "" when rutaZud
    // names no such database.
    static QString programaZud(const QString &rutaZud);
    // Starts it, in its own folder; 75 as well when the program, its folder
    // or the database is not the user's (or root's) or when others, a group
    // other than the user's private group or another account named in its
    // ACL may write it, and when a folder above it would let another account
    // rename what it holds (see FileOwnership::openTrusted). It is started
    // by the path that was checked, which only the user or root can then
    // change.
    static void iniciarZud(const QString &rutaZud);
};
