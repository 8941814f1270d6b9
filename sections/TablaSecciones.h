#pragma once

#include "kit/ProtocoloSeccion.h"

#include <QString>
#include <optional>
#include <span>

struct EstadoSecciones;

// One section of a project: the button of the project form that opens it,
// the window it opens and, for the windows built on the shared section
// frame, the few ways in which the window departs from the common
// behaviour.
struct InfoSeccion
{
    enum class Carga {
        PorIndicador,  // from the project when it is stored or the flag is set
        SoloIndicador, // from the project only when the flag is set
        Siempre,       // always from the project
    };

    const char *nombre;  // window opened, "frmDatosGenerales"
    const char *caption; // the window's caption, "Dades Generals "
    // The project form's button; none for the switch ahead of a
    // differential, opened by the switch button of its row.
    std::optional<BotonSeccion> boton;
    bool EstadoSecciones::*indicador;
    const char *control = nullptr;  // the button's object name, "cmdDadesGenerals"
    const char *etiqueta = nullptr; // the button's text, "Dades Generals"
    bool marcoSeccion = true;       // the window is built on the shared section frame
    const char *aceptar = "cmdAceptar"; // object name of the accept button
    const char *tituloError = nullptr;  // the caption when null
    bool desactivaFormulario = true;    // the project form is disabled while open
    bool conCerrar = false;             // keeps its Close item
    bool modal = false;
    Carga carga = Carga::PorIndicador;

    QString titulo() const { return QString::fromUtf8(caption); }
    QString tituloInforme() const { return QString::fromUtf8(tituloError ? tituloError : caption); }
};

namespace TablaSecciones {
// Every section: the windows of the shared frame in the order in which a
// new project opens them, then the list of optional sub-boards.
std::span<const InfoSeccion> todas();
// The section a button of the project form opens.
const InfoSeccion &deBoton(BotonSeccion b);
} // namespace TablaSecciones
