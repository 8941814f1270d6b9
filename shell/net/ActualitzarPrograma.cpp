#include "shell/net/ActualitzarPrograma.h"

#include "platform/ProgramFolder.h"
#include "shell/Programas.h"
#include "shell/net/FirmaActualizacion.h"
#include "shell/net/cFTP.h"
#include "store/Sesion.h"

#include <QDir>
#include <QFile>
#include <QLocale>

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

} // namespace

QString Actualizacion::textoProgreso(qint32 actual, qint32 total)
{
    if (total < actual)
        return {};
    const QLocale catalan(QLocale::Catalan, QLocale::Spain);
    return QStringLiteral(" %1 Bytes / %2 Bytes ").arg(catalan.toString(actual), catalan.toString(total));
}

bool ActualitzarPrograma(const QString &programa, const QString &archivo, const QString &clave,
                         const QString &carpetaRemota, cFTP &ftp)
{
    const int servidor = conectar(ftp, carpetaRemota);
    if (servidor < 0)
        return true;

    const QString rutaArchivo = enCarpeta(archivo);
    const QString firma = FirmaActualizacion::nombreFirma(archivo);
    const QString rutaFirma = enCarpeta(firma);
    borrar(rutaArchivo);
    borrar(rutaFirma);

    // The signature first (a complete download closes the connection, so
    // the archive comes over a new one, to the same server).
    if (!ftp.FTPDownloadFile(rutaFirma, firma) || conectar(ftp, carpetaRemota, servidor) < 0
        || !ftp.FTPDownloadFile(rutaArchivo, archivo)
        || !FirmaActualizacion::verificar(rutaArchivo, rutaFirma, FirmaActualizacion::rutaClavePublica())) {
        // Nothing unchecked is left in the program folder.
        borrar(rutaArchivo);
        borrar(rutaFirma);
        return true;
    }
    borrar(rutaFirma);

    const QString rutaPrograma = enCarpeta(programa);
    const QString rutaCopia = enCarpeta(Actualizacion::CopiaPrograma);
    if (!QFile::rename(rutaPrograma, rutaCopia))
        return true;

    // The program folder's own extractor, never one found on the search path.
    const qint16 extraccion = EjecutarYEsperar(enCarpeta(Actualizacion::Extractor),
                                               {QStringLiteral("x"), QStringLiteral("-r"), QStringLiteral("-y"), archivo},
                                               clave.toUtf8() + '\n');
    borrar(rutaArchivo);

    if (!QFile::exists(rutaPrograma) || extraccion == -1) {
        borrar(rutaPrograma);
        if (QFile::exists(rutaCopia))
            QFile::rename(rutaCopia, rutaPrograma);
        return true;
    }
    return false;
}
