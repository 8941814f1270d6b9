#pragma once

#include "shell/ProtocoloSeccion.h"

#include <QList>
#include <QString>
#include <optional>

struct EstadoSecciones;
struct Sesion;

// What sets each section window of the project form apart in the frame
// they share: its name and caption, the button that opens it, its section
// flag, and the few ways in which it departs from the common behaviour.
struct InfoVentanaSeccion
{
    enum class Carga {
        PorIndicador,  // from the project when it is stored or the flag is set
        SoloIndicador, // from the project only when the flag is set
        Siempre,       // always from the project
    };

    const char *nombre;  // "frmDatosGenerales"
    const char *caption; // "Dades Generals "
    // The project form's button; none for the switch ahead of a
    // differential, opened by the switch button of its row.
    std::optional<BotonSeccion> boton;
    bool EstadoSecciones::*indicador;
    const char *aceptar = "cmdAceptar"; // object name of the accept button
    const char *tituloError = nullptr;  // the caption when null
    bool desactivaFormulario = true;    // the project form is disabled while open
    bool conCerrar = false;             // keeps its Close item
    bool modal = false;
    Carga carga = Carga::PorIndicador;

    QString titulo() const { return QString::fromUtf8(caption); }
    QString tituloInforme() const { return QString::fromUtf8(tituloError ? tituloError : caption); }
};

namespace VentanasSeccion {
// The sixteen windows, in the order in which a new project opens them.
const QList<InfoVentanaSeccion> &todas();
// The entry of a window by its name; throws KarvoError 9 for another name.
const InfoVentanaSeccion &info(const QString &nombre);
// Whether the window shows the project's values (true) or the defaults of
// a new section (false).
bool cargarDelProyecto(const InfoVentanaSeccion &info, const Sesion &s, const EstadoSecciones &e);
} // namespace VentanasSeccion
