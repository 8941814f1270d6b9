#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The move phase of a software update, all or nothing, and its recovery.
// Plain C++ without Qt: the extractor (vexdcomp) and the program share it.
//
// The extractor first extracts the whole archive into a staging folder
// inside the program folder (".vexdcomp-<pid>/nou"). `aplicar` then writes
// the journal ".vexdcomp-diari", which lists every move, and puts each file
// in place by one rename over the old one, after keeping a hard link to the
// old file in ".vexdcomp-<pid>/antic": the program folder never lacks a
// file. A move that fails puts back every file already replaced, and only
// those: a file whose staged new copy is still there was never touched. Removing
// the journal is the moment the update is done; the staging folder goes
// after it. `recuperar`, run by the next start of the program before
// anything else, undoes an update that a crash or a power loss stopped
// half-way (the journal is still there) and removes what an interrupted run
// left. Every name the update makes in the program folder starts with
// ".vexdcomp-".
//
// An update, and the recovery of one, runs under the update's lock: an
// exclusive flock on the file ".vexdcomp-bloqueig" of the program folder,
// made by the user readable and writable by nobody else (0600, never
// through a link planted under its name), so that another account that can
// only read the folder cannot hold it. The holder removes the file as it
// lets the lock go; a process that locked a file meanwhile removed (or
// replaced) opens the name again, so two holders never coexist.
class DiarioActualizacion
{
public:
    enum class Recuperacion {
        Nada,     // nothing was left
        Limpiada, // staging folders of an update that had not started moving files, or had finished, removed
        Deshecha, // an update stopped half-way was undone
        Ocupada,  // another process is updating the folder: nothing was touched
        Fallida,  // the folder could not be put back; the journal stays for the next start
    };

    // Every name an update makes in the program folder starts with this.
    static constexpr const char *Prefijo = ".vexdcomp-";
    static constexpr const char *NombreDiario = ".vexdcomp-diari";
    static constexpr const char *NombreBloqueo = ".vexdcomp-bloqueig";
    // The most a file or folder an update installs may allow: nobody but
    // its owner writes it.
    static constexpr unsigned ModoMaximo = 0755;

    // Writes a file's or folder's contents and entry to the disk.
    static bool sincronizar(const std::filesystem::path &ruta);

    explicit DiarioActualizacion(std::filesystem::path programa);
    ~DiarioActualizacion(); // lets the lock go (and removes its file)
    DiarioActualizacion(const DiarioActualizacion &) = delete;
    DiarioActualizacion &operator=(const DiarioActualizacion &) = delete;

    // Takes the program folder's update lock without waiting; false when
    // another process holds it (or its file cannot be made or opened).
    bool bloquear();

    // A new, empty staging folder in the program folder (for the extracted
    // files: its "nou" subfolder). Empty path on failure.
    std::filesystem::path crearCarpetaPreparada();

    // With the lock held: puts every file and folder under
    // `preparada`/nou in its place in the program folder, as described
    // above. `programa` is the program file's name: its old version is kept
    // as `copiaPrograma` once the update is done. `trasPaso` is called after
    // each step that changes the folder. False (with error()) when the
    // update could not be made; the folder is then as it was.
    bool aplicar(const std::filesystem::path &preparada, const std::string &programa,
                 const std::string &copiaPrograma, const std::function<void()> &trasPaso = {});

    // Takes the lock (Ocupada when another process holds it), then undoes
    // an update stopped half-way and removes every leftover of an update.
    // When the lock cannot be taken for another reason (a folder the user
    // cannot write), Fallida if the folder holds a journal to undo and Nada
    // otherwise: nothing is touched.
    Recuperacion recuperar();

    // Why the last operation failed.
    const std::string &error() const { return m_error; }

    // True when a name in the program folder is one of an update's own.
    static bool esNombrePropio(const std::string &nombre);

private:
    struct Movimiento
    {
        char tipo; // 'F' replaces a file, 'N' adds a file, 'D' adds a folder
        std::filesystem::path relativo;
    };

    bool escribirDiario(const std::filesystem::path &preparada, const std::vector<Movimiento> &movimientos);
    bool leerDiario(std::filesystem::path &preparada, std::vector<Movimiento> &movimientos);
    bool mover(const std::filesystem::path &preparada, const Movimiento &m, const std::function<void()> &paso);
    bool deshacer(const std::filesystem::path &preparada, const std::vector<Movimiento> &movimientos);
    bool borrarDiarioYCarpeta(const std::filesystem::path &preparada);
    bool fallo(const std::string &texto);

    std::filesystem::path m_programa;
    int m_bloqueo = -1;
    bool m_ocupada = false; // the lock was held by another process
    std::string m_error;
};
