/*
 * Loads or deletes the project chosen in the list, working on the caller's project and session
 * objects. Database work goes through report.attempt, so a failure is recorded there and the
 * function still runs to its end.
 */
#include "shell/ModificarProyecto.h"

#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "shell/FormularioProyecto.h"
#include "shell/OperacionesProyecto.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

bool CargarProyectoModificar(Database &db, ProyectoActual &p, Sesion &s, qint16 n, FailureReport &report)
{
    if (s.NuevoProyecto)
        return false;
    s.NumProyecto = n;
    report.attempt([&] { AbrirProyecto(db, p, s, n); });
    // An attempt of its own, so the count is still worked out when the load above fails.
    report.attempt([&] { p.cabecera.NumDiferenciales = qint16(FormularioProyecto::sumaGrupos(p)); });
    return true;
}

void EliminarProyectoLista(Database &db, Sesion &s, qint16 n, FailureReport &report)
{
    const QString numero = QString::number(n);
    Prompt pregunta{QStringLiteral("Està segur que vol ELIMINAR el Projecte nº ") + numero + QStringLiteral(" ?"),
                    QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::YesNo};
    pregunta.defaultNo = true;
    if (Prompts::instance().show(pregunta) == PromptAnswer::Yes) {
        // Stays false when the deletion fails or throws, so the closing message appears only after
        // a deletion that succeeded.
        bool eliminado = false;
        report.attempt([&] { eliminado = EliminarProyecto(db, n, report.title()); });
        if (eliminado)
            Prompts::info(QStringLiteral("Projecte nº ") + numero + QStringLiteral(" ELIMINAT"));
    }
    s.ModoEliminar = false;
}
