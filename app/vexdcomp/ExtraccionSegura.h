#pragma once

#include "shell/InstanciaUnica.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// Extracts a password-protected zip archive over the current folder (the
// program folder), all or nothing. Every entry name is made plain first
// (".//a" is "a"), then checked: an entry
// with an absolute path, a ".." component, a link or anything else than a
// plain file or folder, a name the program keeps for itself (the database,
// the update's own ".vexdcomp-" names), an archive whose central directory
// is missing or damaged, one that unpacks to more than MidaMaxima, or one
// without the program file as an executable makes the whole archive
// refused, and nothing is written. The entries are then extracted, with
// their modes (never writable by group or others), into a staging folder inside the current folder, and only
// once all of them were read correctly is each put in place by one rename
// over the old file (DiarioActualizacion): a wrong password, a damaged
// archive, a file that cannot be replaced or a crash leave the folder as it
// was, or (after the last move) wholly updated.
class ExtraccionSegura
{
public:
    enum class Resultado { Correcto, Rechazado, Fallido };

    // The most an archive may unpack to.
    static constexpr std::uint64_t MidaMaxima = std::uint64_t(1) << 30;
    // The program file, which every update carries, and the saved copy of
    // the old one that the next start of the program deletes.
    static constexpr const char *Programa = "karvo";
    static constexpr const char *CopiaPrograma = "Backup.exe";
    // The extractor itself: executable when an update carries it.
    static constexpr const char *Extractor = "vexdcomp";
    // The update settings: installed readable by their owner only.
    static constexpr const char *ConfiguracionPrivada = "actualitzacio.ini";
    // The file a running program holds locked (never replaced: a new file
    // under its name would not be locked).
    static constexpr const char *BloqueoPrograma = InstanciaUnica::NombreBloqueo;

    ExtraccionSegura(std::string archivo, std::string clave);

    // `trasPaso` is called after the staging folder is complete and after
    // each later step that changes the folder.
    Resultado extraer(const std::function<void()> &trasPaso = {});
    // Why the last run did not succeed (never holds the password).
    const std::string &error() const { return m_error; }

    // True when an entry name stays inside the folder it is extracted into.
    static bool nombreSeguro(const std::string &nombre);
    // True for a name at the top of the program folder that an update
    // never writes: the database with its companion files, the running
    // program's lock, and the update's own staging folders and journal.
    static bool nombreReservado(const std::string &nombre);

private:
    Resultado comprobar();
    bool extraerEn(const std::filesystem::path &carpeta);

    std::string m_archivo;
    std::string m_clave;
    std::string m_error;
};
