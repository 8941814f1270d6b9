#pragma once

#include "kit/ProtocoloSeccion.h"
#include "sections/CampoSeccion.h"

#include <QList>
#include <QString>
#include <optional>
#include <span>
#include <variant>

class Database;
struct EstadoSecciones;
struct ProyectoActual;

// Where the project form shows a section's button.
namespace LugarBoton {
// In the left column, `fila` places from the top.
struct Columna
{
    int fila;
};
// In the single-line diagram of the installation's head: the button's
// top-left corner and the button the diagram's line comes from.
struct Esquema
{
    int x;
    int y;
    std::optional<BotonSeccion> desde = std::nullopt;
    bool opcional = false; // marked with the asterisk of "* Opcional"
};
} // namespace LugarBoton

// One section of a project, the one place that describes it: the button of
// the project form that opens it, where the form shows that button and
// which buttons it enables, the window it opens, how the window departs
// from the common behaviour of the shared section frame, the controls the
// window binds to header fields, and how a stored project tells that the
// section holds data. The form, the section frame and the binder read
// everything from here.
//
// A new section is its name in BotonSeccion (kit/ProtocoloSeccion.h), its
// flag in EstadoSecciones, its entry in the table, and its window class
// with its registration (sections/ui/SectionWindows); a stored-data check
// that asks the project tables goes with the others in
// store/SeccionesProyecto.
struct InfoSeccion
{
    enum class Carga {
        PorIndicador,  // from the project when it is stored or the flag is set
        SoloIndicador, // from the project only when the flag is set
        Siempre,       // always from the project
    };
    // Whether stored project `num` holds data of the section.
    using Consulta = bool (*)(Database &db, const ProyectoActual &p, qint16 num);

    const char *nombre;  // window opened, "frmDatosGenerales"
    const char *caption; // the window's caption, "Dades Generals "
    // The project form's button; none for the switch ahead of a
    // differential, opened by the switch button of its row.
    std::optional<BotonSeccion> boton;
    bool EstadoSecciones::*indicador;
    const char *control = nullptr;  // the button's object name, "cmdDadesGenerals"
    const char *etiqueta = nullptr; // the button's text, "Dades Generals"
    std::variant<std::monostate, LugarBoton::Columna, LugarBoton::Esquema> lugar = {};

    // The enabling chain: the section whose accept enables this button.
    std::optional<BotonSeccion> sigueA = std::nullopt;
    // Cancelling the section it follows leaves this button alone.
    bool fueraDelCancelar = false;
    // Its cancel, never accepted, disables the buttons that follow it in a
    // stored project too (elsewhere only in a new one).
    bool cancelarDeshabilitaSiempre = false;
    // Its accept enables "Finalitzar"; its cancel sets it by the flag.
    bool habilitaFinalitzar = false;
    // Its button opens the window again while it is open.
    bool reabre = false;
    // The stored project's check; none: a stored project always holds it.
    Consulta hayDatos = nullptr;

    bool marcoSeccion = true;       // the window is built on the shared section frame
    const char *aceptar = "cmdAceptar"; // object name of the accept button
    const char *tituloError = nullptr;  // the caption when null
    bool desactivaFormulario = true;    // the project form is disabled while open
    bool conCerrar = false;             // keeps its Close item
    bool modal = false;
    // A window of the ZUD: made anew at each opening, whose failures the
    // form reports under "Zud", and closed before its cancel is reported.
    bool zud = false;
    Carga carga = Carga::PorIndicador;
    // The window's controls bound to header fields, in the order in which
    // they are filled: a control whose change recomputes another comes
    // before it.
    std::span<const CampoSeccion> campos = {};

    QString titulo() const { return QString::fromUtf8(caption); }
    QString tituloInforme() const { return QString::fromUtf8(tituloError ? tituloError : caption); }
};

namespace TablaSecciones {
// Every section: the windows of the shared frame in the order in which a
// new project opens them, then the list of optional sub-boards.
std::span<const InfoSeccion> todas();
// The number of buttons of the project form, one per section that has one.
int numBotones();
// The section a button of the project form opens.
const InfoSeccion &deBoton(BotonSeccion b);
// The buttons that accepting section b enables ("Finalitzar" apart).
QList<BotonSeccion> siguientes(BotonSeccion b);
// The buttons that cancelling section b enables again (accepted before)
// or disables (never accepted): those of its accept, less the ones that
// stay out of its cancel.
QList<BotonSeccion> siguientesAlCancelar(BotonSeccion b);
// The bound controls of a section window by its name; empty for a window
// whose controls are all handled by its own rules.
CamposSeccion campos(const QString &ventana);
} // namespace TablaSecciones
