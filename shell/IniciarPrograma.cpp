/*
 * Takes the program from launch to an attempted database opening, filling the shared session
 * object on the way. IniciarPrograma first has RecuperarActualizacion settle an interrupted
 * update, then sets RutaIni, on which the ini reads and writes after it depend, and from the ini
 * derives RutaBD and the connection text. Steps wrapped in informe.attempt may fail without ending
 * the start; a refused recovery or a first-run callback that answers false makes it return false.
 * ComprobarInstanciaUnica is a separate gate that IniciarPrograma does not call.
 */
#include "shell/IniciarPrograma.h"

#include "platform/FailureReport.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "shell/ConfiguracionActualizacion.h"
#include "shell/DiarioActualizacion.h"
#include "shell/InstanciaUnica.h"
#include "shell/NombresActualizacion.h"
#include "store/BaseDatos.h"
#include "store/Sesion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString Seccion = QStringLiteral("BASE DE DATOS");
const QString Proveedor = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");

KarvoError errorAcceso(const QString &ruta)
{
    return KarvoError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

} // namespace

void LlegirRutaZud()
{
    // Runs under a title of its own because this function receives no report from its caller.
    // RutaIni must already be set in the session.
    FailureReport::run(QStringLiteral("Modulo auxiliar"),
                       [] { sesion().RutaZud = LeerIni(sesion().RutaIni, Seccion, QStringLiteral("RutaZud")); });
}

bool RecuperarActualizacion(FailureReport &informe)
{
    const QString carpeta = ProgramFolder::path();
    DiarioActualizacion diario(QFile::encodeName(carpeta).toStdString());
    const DiarioActualizacion::Recuperacion recuperacion = diario.recuperar();
    // The program never runs on a folder that may be half updated.
    if (recuperacion == DiarioActualizacion::Recuperacion::Ocupada) {
        Prompts::instance().show({QStringLiteral("S'està actualitzant el programa d'aquesta carpeta. Torni a obrir-lo "
                                                 "quan l'actualització hagi acabat."),
                                  QStringLiteral("KarvoOstral"), PromptIcon::Exclamation, PromptButtons::Ok});
        // Leaves before the clean-up below, since the process that is updating may still need the
        // archive and its signature.
        return false;
    }
    if (recuperacion == DiarioActualizacion::Recuperacion::Fallida) {
        Prompts::instance().show(
            {QStringLiteral("No s'ha pogut desfer l'actualització interrompuda del programa d'aquesta carpeta (%1): "
                            "el programa no s'obrirà fins que es pugui desfer.")
                 .arg(QString::fromStdString(diario.error())),
             QStringLiteral("KarvoOstral"), PromptIcon::Critical, PromptButtons::Ok});
        return false;
    }
    // The archive and signature an update run left when it was cut short
    // (a run that ends removes them itself).
    informe.attempt([&] {
        for (const QString &nombre :
             {Actualizacion::ArchivoActualizacion, Actualizacion::ArchivoActualizacion + QStringLiteral(".sig")}) {
            const QString ruta = QDir(carpeta).filePath(nombre);
            // A file that is not there is no failure. The throw ends the loop, so when the archive
            // cannot be removed the signature is left for a later start.
            if (QFileInfo(ruta).isFile() && !QFile::remove(ruta))
                throw errorAcceso(ruta);
        }
    });
    return true;
}

bool ComprobarInstanciaUnica(InstanciaUnica &instancia)
{
    // Tomada and Fallida both pass. The caller must keep instancia alive for the whole run,
    // because its destructor gives the lock up.
    if (instancia.tomar() != InstanciaUnica::Estado::Ocupada)
        return true;
    Prompts::instance().show({QStringLiteral("El programa ja està obert des d'aquesta carpeta."),
                              QStringLiteral("KarvoOstral"), PromptIcon::Exclamation, PromptButtons::Ok});
    return false;
}

bool IniciarPrograma(Database &db, const std::function<bool()> &primeraEjecucion, FailureReport &informe)
{
    // Before anything else reads the program folder.
    if (!RecuperarActualizacion(informe))
        return false;

    Sesion &s = sesion();
    s.Version = Actualizacion::VersionPrograma;
    s.FechaVersion = QStringLiteral("05/07/19");

    informe.attempt([] {
        const QString backup = ProgramFolder::resolve(QStringLiteral("\\Backup.exe"));
        if (QFile::exists(backup) && !QFile::remove(backup))
            throw errorAcceso(backup);
    });

    s.RutaIni = ProgramFolder::resolve(QStringLiteral("\\karvo.ini"));

    informe.attempt([&] { ConfiguracionActualizacion::cargarEnSesion(s); });

    LlegirRutaZud();
    // The value is read from the ini again, and blanks alone count as no path. The callback runs
    // only when the path is blank and a callback was given; with an empty one the start simply
    // goes on.
    if (LeerIni(s.RutaIni, Seccion, QStringLiteral("RutaZud")).trimmed().isEmpty() && primeraEjecucion
        && !primeraEjecucion())
        return false;

    informe.attempt([&] {
        if (!EscribirIni(s.RutaIni, Seccion, QStringLiteral("Ruta"), QStringLiteral("\\karvo.mdb")))
            throw errorAcceso(s.RutaIni);
    });
    // Normally reads back the value just written. If that write failed, the value that stood in
    // the ini before is used instead.
    s.RutaBD = ProgramFolder::resolve(LeerIni(s.RutaIni, Seccion, QStringLiteral("Ruta")));
    s.CadenaConexion = Proveedor + s.RutaBD;

    informe.attempt([&] { AbrirBaseDatosPrograma(db, s.RutaBD); });
    // True means the start was not called off, not that the database is open: a failed opening
    // shows only in informe.
    return true;
}
