#include "ExtraccionSegura.h"

#include "shell/DiarioActualizacion.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <system_error>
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
// Read through its central directory only: an archive whose central
// directory is missing or damaged is not opened (read entry by entry, a
// truncated archive would pass for a complete one).
Lectura abrir(const std::string &archivo, const std::string &clave, std::string &error)
{
    Lectura a(archive_read_new(), archive_read_free);
    archive_read_support_format_zip_seekable(a.get());
    if (!clave.empty())
        archive_read_add_passphrase(a.get(), clave.c_str());
    if (archive_read_open_filename(a.get(), archivo.c_str(), 64 * 1024) != ARCHIVE_OK) {
        error = "arxiu malmès o il·legible: " + textoError(a.get());
        return Lectura(nullptr, archive_read_free);
    }
    return a;
}

// The entry's name made plain ("./" prefixes, "." parts and doubled or
// trailing slashes gone), as every check and the extraction take it; empty
// for the folder itself.
std::string nombreRelativo(const char *nombre)
{
    std::string n = fs::path(nombre ? nombre : "").lexically_normal().generic_string();
    while (!n.empty() && n.back() == '/')
        n.pop_back();
    if (n == ".")
        n.clear();
    return n;
}

// The mode a file or folder of the archive is installed with: without the
// set-id and sticky bits, never writable by group or others, and the
// update settings (which hold passwords) readable by their owner only.
unsigned modoInstalado(const std::string &relativo, unsigned modo)
{
    modo &= DiarioActualizacion::ModoMaximo;
    if (relativo == ExtraccionSegura::ConfiguracionPrivada)
        modo &= 0600;
    return modo;
}

} // namespace

ExtraccionSegura::ExtraccionSegura(std::string archivo, std::string clave)
    : m_archivo(std::move(archivo)), m_clave(std::move(clave))
{
}

bool ExtraccionSegura::nombreSeguro(const std::string &nombre)
{
    // The journal of the moves holds one name per line.
    if (nombre.empty() || nombre.front() == '/' || nombre.find_first_of("\n\r") != std::string::npos)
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

bool ExtraccionSegura::nombreReservado(const std::string &nombre)
{
    const std::string primero = nombre.substr(0, nombre.find('/'));
    for (const char *bd : {"karvo.mdb", "karvo.mdb-wal", "karvo.mdb-shm", "karvo.mdb-journal", BloqueoPrograma}) {
        if (primero == bd)
            return true;
    }
    return DiarioActualizacion::esNombrePropio(primero);
}

ExtraccionSegura::Resultado ExtraccionSegura::comprobar()
{
    Lectura a = abrir(m_archivo, {}, m_error);
    if (!a)
        return Resultado::Rechazado;
    archive_entry *entrada = nullptr;
    std::uint64_t total = 0;
    bool conPrograma = false;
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
        const std::string relativo = nombreRelativo(crudo);
        if (nombreReservado(relativo)) {
            m_error = "entrada que l'actualització no pot escriure: " + nombre;
            return Resultado::Rechazado;
        }
        if (archive_entry_size_is_set(entrada) && archive_entry_size(entrada) > 0)
            total += std::uint64_t(archive_entry_size(entrada));
        if (total > MidaMaxima) {
            m_error = "l'arxiu ocupa més del màxim en desempaquetar-lo";
            return Resultado::Rechazado;
        }
        // The program, and the extractor when it comes, must be able to run.
        const bool ejecutable = tipo == AE_IFREG && (archive_entry_perm(entrada) & 0100);
        if (relativo == Programa)
            conPrograma = ejecutable;
        if ((relativo == Programa || relativo == Extractor) && !ejecutable) {
            m_error = "el programa de l'arxiu no és executable: " + nombre;
            return Resultado::Rechazado;
        }
        if (archive_read_data_skip(a.get()) != ARCHIVE_OK) {
            m_error = "arxiu malmès: " + textoError(a.get());
            return Resultado::Rechazado;
        }
    }
    if (r != ARCHIVE_EOF) {
        m_error = "arxiu malmès: " + textoError(a.get());
        return Resultado::Rechazado;
    }
    if (!conPrograma) {
        m_error = std::string("l'arxiu no porta el programa (") + Programa + ")";
        return Resultado::Rechazado;
    }
    return Resultado::Correcto;
}

bool ExtraccionSegura::extraerEn(const fs::path &carpeta)
{
    Lectura a = abrir(m_archivo, m_clave, m_error);
    if (!a)
        return false;
    Escritura disco(archive_write_disk_new(), archive_write_free);
    // The modes as the archive gives them (see modoInstalado), whatever the
    // umask: the program stays executable.
    archive_write_disk_set_options(disco.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM
                                                    | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                    | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_entry *entrada = nullptr;
    std::uint64_t total = 0;
    int r;
    while ((r = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        const std::string nombre = nombreRelativo(archive_entry_pathname(entrada));
        if (nombre.empty())
            continue;
        archive_entry_set_pathname(entrada, (carpeta / nombre).c_str());
        archive_entry_set_perm(entrada, modoInstalado(nombre, archive_entry_perm(entrada)));
        if (archive_write_header(disco.get(), entrada) != ARCHIVE_OK) {
            m_error = "no es pot escriure " + nombre + ": " + textoError(disco.get());
            return false;
        }
        const void *bloque = nullptr;
        size_t mida = 0;
        la_int64_t posicion = 0;
        while ((r = archive_read_data_block(a.get(), &bloque, &mida, &posicion)) == ARCHIVE_OK) {
            // The sizes the archive declares were checked; what it really
            // unpacks to is counted too.
            total += mida;
            if (total > MidaMaxima) {
                m_error = "l'arxiu ocupa més del màxim en desempaquetar-lo";
                return false;
            }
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

ExtraccionSegura::Resultado ExtraccionSegura::extraer(const std::function<void()> &trasPaso)
{
    m_error.clear();
    const Resultado comprobacion = comprobar();
    if (comprobacion != Resultado::Correcto)
        return comprobacion;

    // The current folder, by a relative path (the entries are extracted by
    // relative paths only).
    DiarioActualizacion diario(".");
    // One update at a time; an earlier one that was stopped half-way is
    // undone first.
    if (!diario.bloquear() || diario.recuperar() == DiarioActualizacion::Recuperacion::Fallida) {
        m_error = diario.error();
        return Resultado::Fallido;
    }
    const std::filesystem::path preparada = diario.crearCarpetaPreparada();
    if (preparada.empty()) {
        m_error = diario.error();
        return Resultado::Fallido;
    }
    const std::filesystem::path nou = preparada / "nou";
    std::error_code ec;
    bool correcto = extraerEn(nou);
    // Every staged file and folder on the disk before the journal names them.
    for (auto it = std::filesystem::recursive_directory_iterator(nou, ec);
         correcto && !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        correcto = DiarioActualizacion::sincronizar(it->path());
    if (!correcto || ec || !DiarioActualizacion::sincronizar(nou)) {
        if (m_error.empty())
            m_error = "no es pot escriure la carpeta temporal";
        std::filesystem::remove_all(preparada, ec);
        return Resultado::Fallido;
    }
    if (trasPaso)
        trasPaso();
    if (!diario.aplicar(preparada, Programa, CopiaPrograma, trasPaso)) {
        m_error = diario.error();
        return Resultado::Fallido;
    }
    return Resultado::Correcto;
}
