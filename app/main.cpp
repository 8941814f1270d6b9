#include "app/RegisterWindows.h"
#include "platform/Database.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/MessageBoxPrompts.h"
#include "shell/IniciarPrograma.h"
#include "shell/InstanciaUnica.h"
#include "shell/ui/ArranquePrograma.h"
#include "shell/ui/MDIfrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

int main(int argc, char *argv[])
{
    QElapsedTimer desdeInicio;
    desdeInicio.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KarvoOstral"));
    ProgramFolder::setPath(QCoreApplication::applicationDirPath());
    // Qt's own texts (file dialogs, edit menus of the boxes) in Catalan, from
    // the system's Qt translations; English when they are not installed.
    QTranslator textosQt;
    if (textosQt.load(QLocale(QLocale::Catalan, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&textosQt);
    MessageBoxPrompts prompts;
    Prompts::install(&prompts);
    registerAllWindows();

    // Held to the end of the run (or of the process, however it ends).
    InstanciaUnica instancia(QFile::encodeName(ProgramFolder::path()).toStdString());
    if (!ComprobarInstanciaUnica(instancia)) {
        Prompts::install(nullptr);
        return 0;
    }

    MDIfrmMain *principal = ArrancarPrograma(Database::shared());
    if (!principal) {
        Prompts::install(nullptr);
        return 0;
    }
    // Start-up measurement: print the time until the main window is shown,
    // then end.
    if (qEnvironmentVariableIsSet("KARVO_STARTUP_MS")) {
        QTimer::singleShot(0, principal, [&desdeInicio, principal] {
            std::printf("startup_ms: %lld\n", static_cast<long long>(desdeInicio.elapsed()));
            std::fflush(stdout);
            principal->close();
        });
    }
    const int rc = app.exec();
    Prompts::install(nullptr);
    return rc;
}
