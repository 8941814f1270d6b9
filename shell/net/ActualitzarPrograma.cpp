#include "shell/net/ActualitzarPrograma.h"

#include "kit/Programas.h"
#include "platform/ProgramFolder.h"
#include "shell/DiarioActualizacion.h"
#include "shell/net/FirmaActualizacion.h"
#include "shell/net/cFTP.h"
#include "store/Sesion.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

QString enCarpeta(const QString &nombre)
{
    return QDir(ProgramFolder::path()).filePath(nombre);
}

void borrar(const QString &ruta)
{
    if (QFile::exists(ruta))
        QFile::remove(ruta);
}

// Server 0 of the run state, or server 1 when 0 fails (only `soloServidor`
// when it is 0 or 1); then the remote folder. The server that answered, or
// -1 when none did or the folder is missing.
int conectar(cFTP &ftp, const QString &carpetaRemota, int soloServidor = -1)
{
    const Sesion &s = sesion();
    for (int i = 0; i < 2; ++i) {
        if (soloServidor >= 0 && i != soloServidor)
            continue;
        if (ftp.OpenConnection(s.ServidorFtp[i], s.UsuarioFtp[i], s.ClaveFtp[i]))
            return ftp.SetFTPDirectory(carpetaRemota) ? i : -1;
    }
    return -1;
}

// Which file a path names (device and inode): a file put in place by a
// rename is another file, even with the same bytes.
std::optional<std::pair<dev_t, ino_t>> identidad(const QString &ruta)
{
    struct stat st{};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0)
        return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

} // namespace

QString Actualizacion::textoProgreso(qint32 actual, qint32 total)
{
    if (total < actual)
        return {};
    const QLocale catalan(QLocale::Catalan, QLocale::Spain);
    return QStringLiteral(" %1 Bytes / %2 Bytes ").arg(catalan.toString(actual), catalan.toString(total));
}

bool ActualitzarPrograma(const QString &programa, const QString &archivo, const QString &clave,
                         const QString &carpetaRemota, cFTP &ftp, QString *motivo)
{
    const auto fallo = [motivo](const QString &texto) {
        if (motivo)
            *motivo = texto;
        return true;
    };
    const int servidor = conectar(ftp, carpetaRemota);
    if (servidor < 0)
        return fallo(QStringLiteral("No s'ha pogut connectar amb el servidor d'actualitzacions."));

    const QString rutaArchivo = enCarpeta(archivo);
    const QString firma = FirmaActualizacion::nombreFirma(archivo);
    const QString rutaFirma = enCarpeta(firma);
    borrar(rutaArchivo);
    borrar(rutaFirma);

    // The signature first (a complete download closes the connection, so
    // the archive comes over a new one, to the same server). Each is
    // refused past its maximum.
    QString rechazo;
    if (!ftp.FTPDownloadFile(rutaFirma, firma, Actualizacion::MaximoFirma))
        rechazo = ftp.demasiadoGrande()
            ? QStringLiteral("La signatura de l'actualització ocupa més de %1 bytes: no es descarrega.")
                  .arg(Actualizacion::MaximoFirma)
            : QStringLiteral("No s'ha pogut descarregar l'actualització.");
    else if (conectar(ftp, carpetaRemota, servidor) < 0
             || !ftp.FTPDownloadFile(rutaArchivo, archivo, Actualizacion::MaximoArchivo))
        rechazo = ftp.demasiadoGrande()
            ? QStringLiteral("L'arxiu de l'actualització ocupa més de %1 MB: no es descarrega.")
                  .arg(Actualizacion::MaximoArchivo >> 20)
            : QStringLiteral("No s'ha pogut descarregar l'actualització.");
    else
        rechazo = FirmaActualizacion::comprobar(rutaArchivo, rutaFirma, FirmaActualizacion::rutaClavePublica(),
                                                Actualizacion::Producto, Actualizacion::VersionPrograma);
    if (!rechazo.isEmpty()) {
        // Nothing unchecked is left in the program folder.
        borrar(rutaArchivo);
        borrar(rutaFirma);
        return fallo(rechazo);
    }
    borrar(rutaFirma);

    const QString rutaPrograma = enCarpeta(programa);
    const auto programaAntes = identidad(rutaPrograma);

    // The program folder's own extractor, never one found on the search
    // path. It puts the new files in place all or nothing and tells how it
    // went by its exit code.
    int salida = -1;
    EjecutarYEsperar(enCarpeta(Actualizacion::Extractor),
                     {QStringLiteral("x"), QStringLiteral("-r"), QStringLiteral("-y"), archivo}, clave.toUtf8() + '\n',
                     &salida);
    borrar(rutaArchivo);
    // What an extractor that ended half-way left is undone now.
    DiarioActualizacion(QFile::encodeName(ProgramFolder::path()).toStdString()).recuperar();

    // Updated: the extractor says so and a new program file is in place.
    const auto programaDespues = identidad(rutaPrograma);
    if (salida == 0 && programaDespues && programaDespues != programaAntes)
        return false;
    return fallo(QStringLiteral("No s'ha pogut instal·lar l'actualització; el programa queda com estava."));
}
