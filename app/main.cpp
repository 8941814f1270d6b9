#include "platform/ProgramFolder.h"
#include "platform/ui/MessageBoxPrompts.h"
#include "app/RegisterWindows.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgramFolder::setPath(QCoreApplication::applicationDirPath());
    MessageBoxPrompts prompts;
    Prompts::install(&prompts);
    registerAllWindows();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Karvo Ostral   v 5.55"));
    window.resize(1024, 720);
    window.show();
    const int rc = app.exec();
    Prompts::install(nullptr);
    return rc;
}
