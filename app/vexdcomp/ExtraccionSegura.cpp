#include "ExtraccionSegura.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lectura = std::unique_ptr<archive, decltype(&archive_read_free)>;
using Escritura = std::unique_ptr<archive, decltype(&archive_write_free)>;

std::string textoError(archive *a)
{
    const char *e = archive_error_string(a);
    return e ? std::string(e) : std::string("error desconegut");
}

// The archive opened for reading, with the password when there is one.
Lectura abrir(const std::string &archivo, const std::string &clave, std::string &error)
{
    Lectura a(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(a.get());
    if (!clave.empty())
        archive_read_add_passphrase(a.get(), clave.c_str());
    if (archive_read_open_filename(a.get(), archivo.c_str(), 64 * 1024) != ARCHIVE_OK) {
        error = "no es pot obrir l'arxiu: " + textoError(a.get());
        return Lectura(nullptr, archive_read_free);
    }
    return a;
}

// The entry's name without "./" prefixes; empty for the folder itself.
std::string nombreRelativo(const char *nombre)
{
    std::string n = nombre ? nombre : "";
    while (n.rfind("./", 0) == 0)
        n.erase(0, 2);
    if (n == ".")
        n.clear();
    return n;
}

} // namespace

ExtraccionSegura::ExtraccionSegura(std::string archivo, std::string clave)
    : m_archivo(std::move(archivo)), m_clave(std::move(clave))
{
}

bool ExtraccionSegura::nombreSeguro(const std::string &nombre)
{
    if (nombre.empty() || nombre.front() == '/')
        return false;
    size_t inicio = 0;
    while (inicio <= nombre.size()) {
        const size_t fin = nombre.find('/', inicio);
        const std::string parte = nombre.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        if (parte == "..")
            return false;
        if (fin == std::string::npos)
            break;
        inicio = fin + 1;
    }
    return true;
}

ExtraccionSegura::Resultado ExtraccionSegura::comprobar()
{
    Lectura a = abrir(m_archivo, {}, m_error);
    if (!a)
        return Resultado::Fallido;
    archive_entry *entrada = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const char *crudo = archive_entry_pathname(entrada);
        const std::string nombre = crudo ? crudo : "";
        if (!nombreSeguro(nombre)) {
            m_error = "entrada fora de la carpeta del programa: " + nombre;
            return Resultado::Rechazado;
        }
        const auto tipo = archive_entry_filetype(entrada);
        if (archive_entry_hardlink(entrada) || archive_entry_symlink(entrada) || (tipo != AE_IFREG && tipo != AE_IFDIR)) {
            m_error = "entrada que no és un fitxer ni una carpeta: " + nombre;
            return Resultado::Rechazado;
        }
        if (archive_read_data_skip(a.get()) != ARCHIVE_OK) {
            m_error = "arxiu malmès: " + textoError(a.get());
            return Resultado::Fallido;
        }
    }
    if (r != ARCHIVE_EOF) {
        m_error = "arxiu malmès: " + textoError(a.get());
        return Resultado::Fallido;
    }
    return Resultado::Correcto;
}

bool ExtraccionSegura::extraerEn(const fs::path &carpeta)
{
    Lectura a = abrir(m_archivo, m_clave, m_error);
    if (!a)
        return false;
    Escritura disco(archive_write_disk_new(), archive_write_free);
    archive_write_disk_set_options(disco.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS
                                                    | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                    | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_entry *entrada = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const std::string nombre = nombreRelativo(archive_entry_pathname(entrada));
        if (nombre.empty())
            continue;
        archive_entry_set_pathname(entrada, (carpeta / nombre).c_str());
        if (archive_write_header(disco.get(), entrada) != ARCHIVE_OK) {
            m_error = "no es pot escriure " + nombre + ": " + textoError(disco.get());
            return false;
        }
        const void *bloque = nullptr;
        size_t mida = 0;
        la_int64_t posicion = 0;
        while ((r = archive_read_data_block(a.get(), &bloque, &mida, &posicion)) == ARCHIVE_OK) {
            if (archive_write_data_block(disco.get(), bloque, mida, posicion) != ARCHIVE_OK) {
                m_error = "no es pot escriure " + nombre + ": " + textoError(disco.get());
                return false;
            }
        }
        if (r != ARCHIVE_EOF) {
            m_error = "no es pot llegir " + nombre + ": " + textoError(a.get());
            return false;
        }
        if (archive_write_finish_entry(disco.get()) != ARCHIVE_OK) {
            m_error = "no es pot escriure " + nombre + ": " + textoError(disco.get());
            return false;
        }
    }
    if (r != ARCHIVE_EOF) {
        m_error = "arxiu malmès: " + textoError(a.get());
        return false;
    }
    if (archive_write_close(disco.get()) != ARCHIVE_OK) {
        m_error = textoError(disco.get());
        return false;
    }
    return true;
}

bool ExtraccionSegura::moverAlDestino(const fs::path &carpeta)
{
    std::error_code ec;
    std::vector<fs::path> relativos;
    for (auto it = fs::recursive_directory_iterator(carpeta, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        relativos.push_back(fs::relative(it->path(), carpeta, ec));
    if (ec) {
        m_error = "no es pot llegir la carpeta temporal: " + ec.message();
        return false;
    }
    // Nothing is moved through a link of the destination, nor a file over a
    // folder or a folder over a file.
    for (const fs::path &rel : relativos) {
        fs::path camino;
        for (const fs::path &parte : rel) {
            camino /= parte;
            if (fs::is_symlink(fs::symlink_status(camino, ec))) {
                m_error = "la destinació passa per un enllaç: " + camino.string();
                return false;
            }
        }
        const bool esCarpeta = fs::is_directory(fs::symlink_status(carpeta / rel, ec));
        const fs::file_status destino = fs::symlink_status(rel, ec);
        if (fs::exists(destino) && esCarpeta != fs::is_directory(destino)) {
            m_error = "a la destinació hi ha un altre tipus d'element: " + rel.string();
            return false;
        }
    }
    for (const fs::path &rel : relativos) {
        if (fs::is_directory(fs::symlink_status(carpeta / rel, ec))) {
            fs::create_directories(rel, ec);
        } else {
            fs::rename(carpeta / rel, rel, ec);
        }
        if (ec) {
            m_error = "no es pot posar al seu lloc " + rel.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

ExtraccionSegura::Resultado ExtraccionSegura::extraer()
{
    m_error.clear();
    const Resultado comprobacion = comprobar();
    if (comprobacion != Resultado::Correcto)
        return comprobacion;

    const fs::path temporal = ".vexdcomp-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove_all(temporal, ec);
    if (!fs::create_directory(temporal, ec)) {
        m_error = "no es pot crear la carpeta temporal: " + ec.message();
        return Resultado::Fallido;
    }
    const bool correcto = extraerEn(temporal) && moverAlDestino(temporal);
    fs::remove_all(temporal, ec);
    return correcto ? Resultado::Correcto : Resultado::Fallido;
}
