#pragma once

#include <filesystem>
#include <string>

// Extracts a password-protected zip archive over the current folder, with
// every entry checked first: an entry with an absolute path, a ".."
// component, a link or anything else than a plain file or folder makes the
// whole archive refused, and nothing is written. The entries are first
// extracted into a hidden staging folder inside the current folder and only
// moved into place once all of them were read correctly, so a wrong
// password or a damaged archive leaves the folder as it was.
class ExtraccionSegura
{
public:
    enum class Resultado { Correcto, Rechazado, Fallido };

    ExtraccionSegura(std::string archivo, std::string clave);

    Resultado extraer();
    // Why the last run did not succeed (never holds the password).
    const std::string &error() const { return m_error; }

    // True when an entry name stays inside the folder it is extracted into.
    static bool nombreSeguro(const std::string &nombre);

private:
    Resultado comprobar();
    bool extraerEn(const std::filesystem::path &carpeta);
    bool moverAlDestino(const std::filesystem::path &carpeta);

    std::string m_archivo;
    std::string m_clave;
    std::string m_error;
};
