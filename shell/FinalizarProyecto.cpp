/*
 * Ends a project's editing with two early exits that change nothing, then a run whose steps share
 * one FailureReport. The recalculated power and the date go into the in-memory project first,
 * because the save writes from it.
 */
#include "shell/FinalizarProyecto.h"

#include "circuits/SumaPotencias.h"
#include "kit/ValidacionTeclas.h"
#include "platform/Conversions.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "shell/FormularioProyecto.h"
#include "shell/OperacionesProyecto.h"
#include "shell/Progreso.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

ResultadoFinalizar FinalizarProyecto(Database &db, ProyectoActual &p, Sesion &s, const QString &fecha,
                                     Progreso &progreso)
{
    if (!fecha.trimmed().isEmpty() && !ValidarFecha(fecha)) {
        Prompts::error(QStringLiteral("La Data no és vàlida"));
        return ResultadoFinalizar::FechaNoValida;
    }
    if (!Prompts::yesNo(QStringLiteral("Vol guardar el Projecte Actual?"), QStringLiteral("Info"), PromptIcon::Critical))
        return ResultadoFinalizar::NoGuardado;

    // A failed recalculation or date is kept in the report and does not stop the save; the result
    // depends on `guardado` alone.
    FailureReport report(FormularioProyecto::titulo());
    if (s.RecalcularPotencia)
        report.attempt([&] { SumarPotenciaPias(p); });
    report.attempt([&] {
        // Text of spaces only passed the check above, so it is stored as an empty date.
        const QString texto = fecha.trimmed();
        p.cabecera.FechaProyecto = texto.isEmpty() ? QString() : Conversions::dateToText(Conversions::textToDate(texto));
    });

    const qint16 numero = s.NumProyecto;
    // Stays false when the save fails inside `attempt`, which then ends as Fallido.
    bool guardado = false;
    progreso.abrir(5, QStringLiteral("Desant Projecte nº ") + QString::number(numero));
    report.attempt([&] {
        guardado = GuardarProyecto(db, p, numero, s.NuevoProyecto,
                                   [&](const QString &paso) { progreso.paso(paso); });
    });
    progreso.cerrar();
    // Shown after the progress display is closed, with the failures of all steps together.
    report.showIfFailed();
    return guardado ? ResultadoFinalizar::Guardado : ResultadoFinalizar::Fallido;
}
