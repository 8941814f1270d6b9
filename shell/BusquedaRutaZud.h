#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <utility>

// The search for the sibling supply-line program's database: a file
// "Tavro.mdb" inside a folder "TavroPlusO", looked for breadth-first on the
// fixed drives, one drive after the other, until it is found. Folder and
// file names match without regard to case; the path found carries the names
// as they are on disk. No symbolic link is followed and a walk stays on the
// file system of its drive.
//
// What is found is started later under the user's account, so the walk
// trusts nothing another account could have put there: it does not go into
// folders every account may write (the shared temporary folders) nor into
// another user's folders, and it takes a "TavroPlusO" folder only when the
// folder, the database and the program beside it belong to the user (or to
// root) and neither others nor a group other than the user's private group
// (nor another account named in their ACL) may write them, and no folder
// above lets another account rename what it holds
// (FileOwnership::openTrusted, as the start checks it).
//
// The search runs in small steps so that a window can keep painting and
// show a progress bar that cycles from 0 to 99 (100 when found).
class BusquedaRutaZud
{
public:
    static const QString NombreArchivo; // "Tavro.mdb"
    static const QString NombreCarpeta; // "TavroPlusO"

    // Searches the given drive roots in their order.
    explicit BusquedaRutaZud(QStringList raices, QString archivo = NombreArchivo);

    // Looks through one folder; returns true once the search has ended.
    bool paso();
    // Runs steps for about the given time; returns true once ended.
    bool avanzar(int milisegundos);
    bool terminada() const { return m_terminada; }
    // The path found, or "".
    const QString &encontrado() const { return m_encontrado; }
    int progreso() const { return m_progreso; }

private:
    bool iniciarSiguienteRaiz();
    void listarCarpeta(const QString &carpeta);

    QStringList m_raices;
    QString m_archivo;
    std::deque<QString> m_cola;
    QSet<std::pair<quint64, quint64>> m_visitadas; // device and inode of every folder queued
    quint64 m_dispositivo = 0;
    QString m_encontrado;
    int m_progreso = 0;
    int m_contador = 0;
    bool m_terminada = false;
};

// Walks one drive from its root; the full path of the file, or "".
QString BuscarArchivoEnUnidad(const QString &raiz, const QString &archivo);

// The local fixed file systems of the machine, in a fixed order (by mount
// point): the mount table less pseudo, network and removable file systems.
QStringList UnidadesFijas();
// The same choice made on a mount table's text (as in /proc/self/mounts).
QStringList UnidadesFijasDeTabla(const QString &tablaMontaje);
