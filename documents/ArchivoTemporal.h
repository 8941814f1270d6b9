#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A temporary file of the program: a document being written in its output
// folder, before it is put in place under its own name. Its name tells it
// apart from the user's files:
//
//   .karvo-<process id>-<random>.<kind>       (".karvo-4711-k3Jd9aQx.part")
//
// While the object lives it keeps the file open under an exclusive lock
// (flock), which the system lets go when the process ends however it ends.
// A later run removes only the temporary files whose lock it can take: what
// a process that ended without cleaning up (a crash, a power cut) left
// behind, never the file of a process still at work, whichever machine or
// container it runs in (the process id in the name is not looked at). The
// file is removed when the object goes, unless it was put in place under its
// final name; a file another process put at its name is left alone.
//
// The folder is reached through a descriptor of its own, opened once: the
// file is created, checked and renamed inside the folder that descriptor
// holds, whatever another process since put at the folder's path.
class ArchivoTemporal
{
public:
    // Creates an empty file of that kind in the folder open at `carpeta` (a
    // descriptor the object duplicates; `rutaCarpeta` is its path, for
    // ruta()) and locks it; valido() is false when it could not be created
    // (error() tells why).
    ArchivoTemporal(int carpeta, const QString &rutaCarpeta, const QString &tipo);
    // The same in the folder at that path, opened once.
    ArchivoTemporal(const QString &carpeta, const QString &tipo);
    ~ArchivoTemporal();
    ArchivoTemporal(const ArchivoTemporal &) = delete;
    ArchivoTemporal &operator=(const ArchivoTemporal &) = delete;

    // What colocar() found that another process did, rather than a step
    // the system refused.
    enum class Hallazgo {
        Ninguno,
        OtroArchivo, // another file stood at the temporary file's name
        Cambiado,    // the file no longer held what was written into it
    };

    bool valido() const { return !m_nombre.isEmpty(); }
    const QString &ruta() const { return m_ruta; }
    // The system's error number (errno) of the last step that failed: the
    // creation or colocar(); 0 when none did, or when colocar() stopped at
    // a finding of its own (hallazgo()).
    int error() const { return m_error; }
    // What the last colocar() found; Ninguno when it stopped at an error
    // of the system or did not stop.
    Hallazgo hallazgo() const { return m_hallazgo; }
    // The owner the file system reported for the file right after this
    // object created it exclusively: on a share that shows its own numbers
    // for what the user makes, the owner such a file of the user's shows.
    uid_t propietario() const { return m_propietario; }

    // Writes the bytes as the file's whole content through that descriptor,
    // every write checked; false when it failed (error()).
    bool escribir(const QByteArray &datos);

    // Gives the file the usual mode of a new file, writable by the user
    // alone (0644 under the file-creation mask; it is created readable by
    // the user alone; a file system without modes, a FAT drive or a share,
    // keeps the one it gives every file), syncs the complete file to
    // disk and renames it over `destino` (in the same folder) in one step,
    // then syncs the folder: until then a file of that name stays as it
    // was. `destino` names the file in the same folder (of a path, its last
    // name is taken). Nothing is left to remove afterwards. False when it
    // could not be done; the file is then still temporary.
    // Only the file this object created is put in place: when another file
    // stands at its name (another account that can write in the folder put
    // it there), nothing is renamed and the finding is OtroArchivo; when
    // one was put there between the check and the rename, the rename is
    // reported failed (OtroArchivo, and valido() is false: the name is
    // given up).
    // With `contenido`, the file must still hold exactly those bytes right
    // before the rename: on a file system that keeps no modes another
    // account may have written into it. Otherwise nothing is renamed and
    // the finding is Cambiado; a file of another length is not read, and
    // of one of the same length no more than those bytes and one more.
    bool colocar(const QString &destino, const QByteArray *contenido = nullptr);

    // Whether a file name has the form of the program's temporary files.
    static bool esPropio(const QString &nombre);
    // Removes from the folder open at `carpeta` the temporary files that no
    // process holds; returns how many it removed.
    static int limpiar(int carpeta);
    // The same for the folder at that path, opened once.
    static int limpiar(const QString &carpeta);
    // Whether the file open on the descriptor is one that a live object of
    // this process created (exclusively, under a new name) and still holds:
    // the run's own, whoever the file system reports as its owner.
    static bool creadoAqui(int fd);

private:
    // Closes the descriptor; the file it held is no longer the run's own.
    void cerrar();
    // The file's content up to `maximo` bytes, read through the descriptor
    // it was created with: what was written into this file, whatever
    // another process may since have put at its name. The size the file
    // shows is never trusted (on a file system that keeps no modes another
    // account may make it any length): no more than `maximo` bytes are
    // read. False when it cannot be read (error()).
    bool leer(QByteArray &datos, qsizetype maximo);

    void crear(const QString &rutaCarpeta, const QString &tipo);

    QString m_ruta;      // the folder's path and the file's name, for messages
    QByteArray m_nombre; // the file's name in the folder; empty once given up
    int m_carpeta = -1;
    int m_fd = -1;
    int m_error = 0;
    Hallazgo m_hallazgo = Hallazgo::Ninguno;
    uid_t m_propietario = uid_t(-1);
    // The file created here, while m_fd holds it (a dev_t and an ino_t).
    quint64 m_disco = 0;
    quint64 m_inodo = 0;
    bool m_creado = false;
};
