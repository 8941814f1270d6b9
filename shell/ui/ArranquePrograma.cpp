/*
 * Joins the start-up steps to their windows; one failure report is passed through the connection
 * phase and shown only after the main window, so its message doesn't come up before the frame.
 */
#include "shell/ui/ArranquePrograma.h"

#include "platform/FailureReport.h"
#include "shell/IniciarPrograma.h"
#include "shell/ui/MDIfrmMain.h"
#include "shell/ui/frmConfigura.h"

MDIfrmMain *ArrancarPrograma(Database &db, const QStringList &unidades)
{
    FailureReport informe(QStringLiteral("KarvoOstral"));
    const bool seguir = IniciarPrograma(
        db,
        [&] {
            frmConfigura configura(unidades);
            return configura.exec() != frmConfigura::Terminar;
        },
        informe);
    if (!seguir)
        return nullptr;
    auto *principal = new MDIfrmMain;
    // Closing the window deletes it, so the returned pointer must not be used after that.
    principal->setAttribute(Qt::WA_DeleteOnClose);
    principal->cargar(db);
    principal->show();
    informe.showIfFailed();
    return principal;
}
