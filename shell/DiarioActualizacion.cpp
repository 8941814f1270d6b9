#include "shell/DiarioActualizacion.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char *Cabecera = "vexdcomp-diari 1";
constexpr const char *Final = "fi";

std::string textoErrno(int e)
{
    return std::strerror(e);
}

bool existe(const fs::path &ruta)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(ruta, ec));
}

// A copy of a plain file with its mode, on the disk when it returns (for a
// file system without hard links). Written under `parcial` first, so that
// `hasta` never holds part of the file.
bool copiarArchivo(const fs::path &desde, const fs::path &hasta, const fs::path &parcial)
{
    std::error_code ec;
    const fs::file_status estado = fs::symlink_status(desde, ec);
    if (ec || !fs::is_regular_file(estado))
        return false;
    fs::remove(parcial, ec);
    if (!fs::copy_file(desde, parcial, ec) || ec)
        return false;
    fs::permissions(parcial, estado.permissions(), ec);
    return !ec && DiarioActualizacion::sincronizar(parcial) && ::rename(parcial.c_str(), hasta.c_str()) == 0;
}

// Renames without replacing what is there.
bool renombrarSinReemplazar(const fs::path &desde, const fs::path &hasta)
{
    if (::renameat2(AT_FDCWD, desde.c_str(), AT_FDCWD, hasta.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag.
    if (existe(hasta)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(desde.c_str(), hasta.c_str()) == 0;
}

// True when the name gives the file open under the descriptor (a file
// removed or replaced since it was opened is not). The name is what is
// asked about, not something to check before using it: a lock held on a
// file that no longer stands at the lock's name locks nothing, and the
// file is used only through the descriptor.
bool mismoArchivo(int fd, const fs::path &ruta)
{
    struct stat abierto{};
    struct stat nombrado{};
    return ::fstat(fd, &abierto) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 && abierto.st_dev == nombrado.st_dev
        && abierto.st_ino == nombrado.st_ino;
}

// A journal's relative path: not empty, not absolute, no "..".
bool relativoValido(const fs::path &p)
{
    if (p.empty() || p.is_absolute())
        return false;
    for (const fs::path &parte : p) {
        if (parte == ".." || parte == "." || parte.empty())
            return false;
    }
    return true;
}

} // namespace

bool DiarioActualizacion::sincronizar(const fs::path &ruta)
{
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

DiarioActualizacion::DiarioActualizacion(fs::path programa) : m_programa(std::move(programa))
{
}

DiarioActualizacion::~DiarioActualizacion()
{
    if (m_bloqueo < 0)
        return;
    // Removed while still held: a process that opened it meanwhile finds,
    // once it holds it, that the name no longer gives that file, and opens
    // the name again.
    if (mismoArchivo(m_bloqueo, m_programa / NombreBloqueo))
        ::unlink((m_programa / NombreBloqueo).c_str());
    ::close(m_bloqueo); // the lock goes with the descriptor
}

bool DiarioActualizacion::esNombrePropio(const std::string &nombre)
{
    return nombre.rfind(Prefijo, 0) == 0;
}

bool DiarioActualizacion::fallo(const std::string &texto)
{
    m_error = texto;
    return false;
}

bool DiarioActualizacion::bloquear()
{
    if (m_bloqueo >= 0)
        return true;
    m_ocupada = false;
    const fs::path ruta = m_programa / NombreBloqueo;
    // A few turns at most: each one that finds the file gone was beaten by
    // a holder that let it go.
    for (int vuelta = 0; vuelta < 16; ++vuelta) {
        // The user's own file, made readable by nobody else and never
        // opened through a link; O_NONBLOCK keeps a fifo planted under the
        // name from blocking the open.
        const int fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return fallo("no es pot obrir el bloqueig de l'actualització: " + textoErrno(errno));
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return fallo("el bloqueig de l'actualització no és un fitxer");
        }
        int r;
        do
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            const int e = errno;
            ::close(fd);
            m_ocupada = e == EWOULDBLOCK;
            return fallo(m_ocupada ? std::string("una altra actualització està en curs")
                                   : "no es pot bloquejar la carpeta del programa: " + textoErrno(e));
        }
        if (!mismoArchivo(fd, ruta)) {
            ::close(fd);
            continue;
        }
        // One left by hand with a wider mode is narrowed; a file system
        // that keeps no modes leaves it as it is.
        if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
            ::fchmod(fd, 0600);
        m_bloqueo = fd;
        return true;
    }
    return fallo("no es pot bloquejar la carpeta del programa: el bloqueig canvia sense parar");
}

fs::path DiarioActualizacion::crearCarpetaPreparada()
{
    const fs::path carpeta = m_programa / (std::string(Prefijo) + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(carpeta, ec);
    if (!fs::create_directory(carpeta, ec) || !fs::create_directory(carpeta / "nou", ec)) {
        fallo("no es pot crear la carpeta temporal: " + ec.message());
        return {};
    }
    return carpeta;
}

bool DiarioActualizacion::escribirDiario(const fs::path &preparada, const std::vector<Movimiento> &movimientos)
{
    std::string texto = std::string(Cabecera) + "\ncarpeta " + preparada.filename().string() + "\n";
    for (const Movimiento &m : movimientos) {
        texto += m.tipo;
        texto += ' ';
        texto += m.relativo.generic_string();
        texto += '\n';
    }
    texto += std::string(Final) + "\n";

    // Complete on the disk under another name first, then renamed: a journal
    // that exists is always whole.
    const fs::path temporal = m_programa / (std::string(NombreDiario) + ".tmp");
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return fallo("no es pot escriure el diari: " + textoErrno(errno));
    size_t escrito = 0;
    bool ok = true;
    while (ok && escrito < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + escrito, texto.size() - escrito);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            escrito += size_t(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const int e = errno;
    ::close(fd);
    if (!ok || ::rename(temporal.c_str(), (m_programa / NombreDiario).c_str()) != 0) {
        const std::string motivo = textoErrno(ok ? errno : e);
        ::unlink(temporal.c_str());
        return fallo("no es pot escriure el diari: " + motivo);
    }
    sincronizar(m_programa);
    return true;
}

bool DiarioActualizacion::leerDiario(fs::path &preparada, std::vector<Movimiento> &movimientos)
{
    std::ifstream f(m_programa / NombreDiario, std::ios::binary);
    if (!f)
        return fallo("no es pot llegir el diari de l'actualització");
    std::vector<std::string> lineas;
    for (std::string linea; std::getline(f, linea);)
        lineas.push_back(linea);
    const std::string carpeta = lineas.size() >= 3 ? lineas[1].substr(std::min<size_t>(8, lineas[1].size())) : "";
    if (lineas.size() < 3 || lineas.front() != Cabecera || lineas[1].rfind("carpeta ", 0) != 0
        || lineas.back() != Final || !esNombrePropio(carpeta) || carpeta == NombreDiario
        || carpeta.find('/') != std::string::npos)
        return fallo("el diari de l'actualització és il·legible");
    preparada = m_programa / carpeta;
    movimientos.clear();
    for (size_t i = 2; i + 1 < lineas.size(); ++i) {
        const std::string &l = lineas[i];
        const Movimiento m{l.empty() ? '\0' : l[0], fs::path(l.size() > 2 ? l.substr(2) : std::string())};
        if (l.size() < 3 || l[1] != ' ' || (m.tipo != 'F' && m.tipo != 'N' && m.tipo != 'D') || !relativoValido(m.relativo))
            return fallo("el diari de l'actualització és il·legible");
        movimientos.push_back(m);
    }
    return true;
}

bool DiarioActualizacion::mover(const fs::path &preparada, const Movimiento &m, const std::function<void()> &paso)
{
    const fs::path destino = m_programa / m.relativo;
    const fs::path nuevo = preparada / "nou" / m.relativo;
    const std::string nombre = m.relativo.generic_string();
    switch (m.tipo) {
    case 'D': {
        struct stat st{};
        // Never writable by group or others, whatever the archive says.
        const mode_t modo = ::stat(nuevo.c_str(), &st) == 0 ? (st.st_mode & ModoMaximo) : ModoMaximo;
        if (::mkdir(destino.c_str(), modo) != 0)
            return fallo("no es pot crear la carpeta " + nombre + ": " + textoErrno(errno));
        sincronizar(destino.parent_path());
        break;
    }
    case 'F': {
        // The old file is kept (a second name of the same file) before the
        // new one takes its name in one rename.
        const fs::path copia = preparada / "antic" / m.relativo;
        std::error_code ec;
        fs::create_directories(copia.parent_path(), ec);
        if (ec)
            return fallo("no es pot guardar " + nombre + ": " + ec.message());
        if (::link(destino.c_str(), copia.c_str()) != 0) {
            const int e = errno;
            if (!copiarArchivo(destino, copia, preparada / "parcial"))
                return fallo("no es pot guardar " + nombre + ": " + textoErrno(e));
        }
        sincronizar(copia.parent_path());
        if (paso)
            paso();
        if (::rename(nuevo.c_str(), destino.c_str()) != 0)
            return fallo("no es pot posar al seu lloc " + nombre + ": " + textoErrno(errno));
        sincronizar(destino.parent_path());
        break;
    }
    case 'N':
        if (!renombrarSinReemplazar(nuevo, destino))
            return fallo("no es pot posar al seu lloc " + nombre + ": " + textoErrno(errno));
        sincronizar(destino.parent_path());
        break;
    default:
        return fallo("moviment desconegut");
    }
    if (paso)
        paso();
    return true;
}

// Puts back what the moves changed, last move first. Each undo looks at
// what is there, so running it again after a crash in the middle of it, or
// over moves that never happened, changes nothing more.
bool DiarioActualizacion::deshacer(const fs::path &preparada, const std::vector<Movimiento> &movimientos)
{
    bool ok = true;
    for (auto it = movimientos.rbegin(); it != movimientos.rend(); ++it) {
        const fs::path destino = m_programa / it->relativo;
        const std::string nombre = it->relativo.generic_string();
        std::error_code ec;
        switch (it->tipo) {
        case 'F': {
            // Only a file that was replaced (its staged new file is gone)
            // gets the kept old one back: a file never replaced stays as it
            // is, even when it cannot be renamed over (an immutable file).
            const fs::path copia = preparada / "antic" / it->relativo;
            const fs::path nuevo = preparada / "nou" / it->relativo;
            if (!existe(nuevo) && existe(copia)) {
                if (::rename(copia.c_str(), destino.c_str()) != 0)
                    ok = fallo("no es pot tornar a posar " + nombre + ": " + textoErrno(errno));
                else
                    sincronizar(destino.parent_path());
            }
            break;
        }
        case 'N': {
            // Only a file that was moved in (its staged copy is gone).
            const fs::path nuevo = preparada / "nou" / it->relativo;
            const fs::file_status estado = fs::symlink_status(destino, ec);
            if (!existe(nuevo) && fs::is_regular_file(estado)) {
                if (::unlink(destino.c_str()) != 0 && errno != ENOENT)
                    ok = fallo("no es pot treure " + nombre + ": " + textoErrno(errno));
                else
                    sincronizar(destino.parent_path());
            }
            break;
        }
        case 'D':
            // Only an empty folder goes; rmdir never removes a file.
            if (fs::is_directory(fs::symlink_status(destino, ec)) && ::rmdir(destino.c_str()) == 0)
                sincronizar(destino.parent_path());
            break;
        default:
            break;
        }
    }
    return ok;
}

bool DiarioActualizacion::borrarDiarioYCarpeta(const fs::path &preparada)
{
    std::error_code ec;
    fs::remove_all(preparada, ec);
    if (ec)
        return fallo("no es pot treure la carpeta temporal: " + ec.message());
    if (::unlink((m_programa / NombreDiario).c_str()) != 0 && errno != ENOENT)
        return fallo("no es pot treure el diari: " + textoErrno(errno));
    sincronizar(m_programa);
    return true;
}

bool DiarioActualizacion::aplicar(const fs::path &preparada, const std::string &programa,
                                  const std::string &copiaPrograma, const std::function<void()> &trasPaso)
{
    m_error.clear();
    const fs::path nou = preparada / "nou";
    std::error_code ec;
    std::vector<fs::path> relativos;
    for (auto it = fs::recursive_directory_iterator(nou, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        relativos.push_back(it->path().lexically_relative(nou));
    if (ec) {
        fs::remove_all(preparada, ec);
        return fallo("no es pot llegir la carpeta temporal: " + ec.message());
    }
    // Folders before what they hold.
    std::sort(relativos.begin(), relativos.end());

    std::vector<Movimiento> movimientos;
    for (const fs::path &rel : relativos) {
        // Nothing is moved through a link of the destination.
        fs::path camino;
        for (const fs::path &parte : rel) {
            camino /= parte;
            if (fs::is_symlink(fs::symlink_status(m_programa / camino, ec))) {
                fs::remove_all(preparada, ec);
                return fallo("la destinació passa per un enllaç: " + camino.generic_string());
            }
        }
        const fs::file_status estado = fs::symlink_status(nou / rel, ec);
        const fs::file_status destino = fs::symlink_status(m_programa / rel, ec);
        if (fs::is_directory(estado)) {
            if (!fs::is_directory(destino))
                movimientos.push_back({'D', rel});
        } else if (fs::is_regular_file(estado)) {
            movimientos.push_back({fs::exists(destino) ? 'F' : 'N', rel});
        } else {
            fs::remove_all(preparada, ec);
            return fallo("a la carpeta temporal hi ha un element que no és un fitxer: " + rel.generic_string());
        }
    }

    if (!escribirDiario(preparada, movimientos)) {
        fs::remove_all(preparada, ec);
        return false;
    }
    if (trasPaso)
        trasPaso();
    for (const Movimiento &m : movimientos) {
        if (mover(preparada, m, trasPaso))
            continue;
        const std::string motivo = m_error;
        if (deshacer(preparada, movimientos) && borrarDiarioYCarpeta(preparada))
            m_error = motivo;
        else
            m_error = motivo + "; " + m_error + " (es desfarà quan s'obri el programa)";
        return false;
    }

    // Done: without the journal nothing is undone any more.
    if (::unlink((m_programa / NombreDiario).c_str()) != 0) {
        const std::string motivo = "no es pot treure el diari: " + textoErrno(errno);
        deshacer(preparada, movimientos);
        m_error = motivo;
        return false;
    }
    sincronizar(m_programa);
    if (trasPaso)
        trasPaso();

    const fs::path copia = preparada / "antic" / programa;
    if (!programa.empty() && !copiaPrograma.empty() && existe(copia)
        && ::rename(copia.c_str(), (m_programa / copiaPrograma).c_str()) == 0) {
        sincronizar(m_programa);
        if (trasPaso)
            trasPaso();
    }
    fs::remove_all(preparada, ec);
    sincronizar(m_programa);
    if (trasPaso)
        trasPaso();
    return true;
}

DiarioActualizacion::Recuperacion DiarioActualizacion::recuperar()
{
    m_error.clear();
    if (!bloquear()) {
        if (m_ocupada)
            return Recuperacion::Ocupada;
        // Nothing was touched: a folder without a journal has nothing to undo.
        return existe(m_programa / NombreDiario) ? Recuperacion::Fallida : Recuperacion::Nada;
    }

    Recuperacion resultado = Recuperacion::Nada;
    if (existe(m_programa / NombreDiario)) {
        fs::path preparada;
        std::vector<Movimiento> movimientos;
        if (!leerDiario(preparada, movimientos) || !deshacer(preparada, movimientos)
            || !borrarDiarioYCarpeta(preparada))
            return Recuperacion::Fallida;
        resultado = Recuperacion::Deshecha;
    }

    std::error_code ec;
    std::vector<fs::path> restos;
    for (auto it = fs::directory_iterator(m_programa, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        // Not the lock this object holds: it goes when the lock goes.
        if (esNombrePropio(nombre) && nombre != NombreBloqueo)
            restos.push_back(it->path());
    }
    if (ec) {
        fallo("no es pot llegir la carpeta del programa: " + ec.message());
        return Recuperacion::Fallida;
    }
    for (const fs::path &resto : restos) {
        fs::remove_all(resto, ec);
        if (ec) {
            fallo("no es pot treure " + resto.filename().string() + ": " + ec.message());
            return Recuperacion::Fallida;
        }
    }
    if (!restos.empty()) {
        sincronizar(m_programa);
        if (resultado == Recuperacion::Nada)
            resultado = Recuperacion::Limpiada;
    }
    return resultado;
}
