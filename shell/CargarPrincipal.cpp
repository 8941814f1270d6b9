/*
 * Does the start-up work of the main window in a fixed order: schema, banner settings, document
 * folders. The first and last steps run inside the report's attempt, so an error thrown by one
 * does not keep the next from running. Two small helpers build the window's caption and decide
 * whether the supply-line command shows.
 */
#include "shell/CargarPrincipal.h"

#include "platform/FailureReport.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "store/ActualizacionEsquema.h"
#include "store/Sesion.h"

#include <QDir>
#include <QFileInfo>

namespace {

KarvoError errorAcceso(const QString &ruta)
{
    return KarvoError(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta));
}

// The banners of the project form and the circuit editors.
const QString Logo1 = QStringLiteral("Vexa.jpg");
const QString Link1 = QStringLiteral("https://www.vexa.cat");
const QString Logo3 = QStringLiteral("Brimtal.jpg");
const QString Link3 = QStringLiteral("https://www.brimtal.cat");

} // namespace

void CargarPrincipal(Database &db, FailureReport &informe)
{
    informe.attempt([&] { ActualizarEsquema(db); });
    // The banner file never reports anything.
    GrabarConfigLogos();
    informe.attempt([] { CrearCarpetasPrograma(); });
}

void GrabarConfigLogos()
{
    const QString archivo = ProgramFolder::resolve(QStringLiteral("\\config.ini"));
    // Pictures and links sit in separate sections and pair up by the number in the key: Logo3 goes
    // with Link3.
    EscribirIni(archivo, QStringLiteral("LOGOS"), QStringLiteral("Logo1"), Logo1);
    EscribirIni(archivo, QStringLiteral("LINKS"), QStringLiteral("Link1"), Link1);
    EscribirIni(archivo, QStringLiteral("LOGOS"), QStringLiteral("Logo3"), Logo3);
    EscribirIni(archivo, QStringLiteral("LINKS"), QStringLiteral("Link3"), Link3);
}

void CrearCarpetasPrograma()
{
    // Holds the error until both folders have been tried. If both fail, the second replaces the
    // first and only that one is thrown.
    std::optional<KarvoError> fallo;
    for (const QString &nombre : {QStringLiteral("Butlletins"), QStringLiteral("Emplaçaments")}) {
        const QString ruta = ProgramFolder::resolve(nombre);
        if (QFileInfo::exists(ruta))
            continue; // a file of that name counts as present
        // mkdir creates a single level, so the program folder itself must already exist.
        if (!QDir().mkdir(ruta))
            fallo = errorAcceso(ruta);
    }
    if (fallo)
        throw *fallo;
}

QString CaptionPrincipal(const QString &captionDisseny)
{
    return captionDisseny + QStringLiteral("   v ") + sesion().Version;
}

bool ComandaZudVisible(const QString &rutaZud)
{
    // The comparison is case-sensitive: " No " hides the command, while "no" is taken as a path
    // and shows it.
    const QString t = rutaZud.trimmed();
    return !t.isEmpty() && t != QLatin1String("No");
}
