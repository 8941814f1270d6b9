/*
 * Checks the typed number of copies, runs the copying with its progress display and shows the
 * closing message. The copying itself is done by CrearCopiasProyecto, which calls back to advance
 * the display.
 */
#include "shell/CopiarProyecto.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"
#include "shell/OperacionesProyecto.h"
#include "shell/Progreso.h"

QString ValidarNumeroCopias(const QString &texto, int &copias)
{
    if (texto.isEmpty())
        return QStringLiteral("Falta nº de copies");
    if (!Conversions::isNumeric(texto))
        return QStringLiteral("Error en el nº de copies");
    try {
        // A text can pass isNumeric and still fail to convert; that error becomes the same message
        // instead of reaching the caller.
        copias = Conversions::toInt16(Conversions::textToNumber(texto));
    } catch (const KarvoError &) {
        return QStringLiteral("Error en el nº de copies");
    }
    // Zero is accepted. The count is already written when a negative one is refused, so use it
    // only if the returned text is empty.
    if (copias < 0)
        return QStringLiteral("Error en el nº de copies");
    return QString();
}

bool CopiarProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 origen, qint16 copias, Progreso &progreso)
{
    // Three copies open the display with 7 * 3 + 4 = 25 steps.
    progreso.abrir(PasosCopia(copias), QString());
    const ResultadoCopia r = CrearCopiasProyecto(db, p, s, origen, copias, [&] { progreso.paso(QString()); });
    progreso.cerrar();
    return r.correcto;
}

void MostrarFinCopia(bool correcto)
{
    if (correcto) {
        Prompts::info(QStringLiteral("La còpia ha finalitzat correctament. Premi ACCEPTAR per continuar."));
        return;
    }
    Prompts::instance().show({QStringLiteral("La còpia no s'ha pogut fer i no s'ha creat cap projecte nou. "
                                             "Premi ACCEPTAR per continuar."),
                              QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
}
