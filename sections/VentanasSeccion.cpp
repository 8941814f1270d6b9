/*
 * Holds the fixed table of section windows and answers two questions from it: which entry belongs
 * to a window name, and whether that window starts from the project's values or from defaults.
 * Callers get references into the one constant list, so an entry found by info() can be passed
 * straight to cargarDelProyecto(), which combines its loading rule with the section's flag and the
 * session.
 */
#include "sections/VentanasSeccion.h"

#include "platform/KarvoError.h"
#include "store/EstadoSecciones.h"
#include "store/Sesion.h"

namespace {

using B = BotonSeccion;
using E = EstadoSecciones;
using C = InfoVentanaSeccion::Carga;

// Designated initialisers must keep the order in which InfoVentanaSeccion declares its fields, and
// a field left out takes the default given there. Captions contain accented letters and are read
// back as UTF-8, so this source has to stay in that encoding.
const QList<InfoVentanaSeccion> kVentanas = {
    {.nombre = "frmDatosGenerales", .caption = "Dades Generals ", .boton = B::DadesGenerals,
     .indicador = &E::ModificandoDatosGenerales, .aceptar = "cmdAcceptar"},
    {.nombre = "frmTitular", .caption = "Dades Titular", .boton = B::DadesTitular, .indicador = &E::ModificandoTitular,
     .carga = C::SoloIndicador},
    {.nombre = "frmInstalacion", .caption = "Dades de la Instal·lació", .boton = B::Instalacion,
     .indicador = &E::ModificandoInstalacion},
    {.nombre = "frmDocumentosPresentados", .caption = "Documents Presentats", .boton = B::Documentos,
     .indicador = &E::ModificandoDocumentos},
    {.nombre = "frmEmpresaMantenimiento", .caption = "Empresa Manteniment", .boton = B::EmpresaMantenimiento,
     .indicador = &E::ModificandoEmpresaMantenimiento},
    {.nombre = "frmObservacionesCertificado", .caption = "Observacions del Certificat", .boton = B::Observaciones,
     .indicador = &E::ModificandoObservaciones},
    {.nombre = "frmComentariosMemoria", .caption = "Comentaris de la MTD", .boton = B::Comentarios,
     .indicador = &E::ModificandoComentarios, .aceptar = "cmdAcceptar"},
    {.nombre = "frmManteniment", .caption = "Contracte de Manteniment", .boton = B::Manteniment,
     .indicador = &E::ModificandoManteniment, .desactivaFormulario = false, .conCerrar = true, .modal = true,
     .carga = C::Siempre},
    {.nombre = "frmElec5", .caption = "Altres Dades", .boton = B::Elec5, .indicador = &E::ModificandoElec5},
    {.nombre = "frmZudCgp", .caption = "Dades CGP o C/C de seguretat", .boton = B::CGP, .indicador = &E::ModificandoCgp,
     .tituloError = "CGP del ZUD", .desactivaFormulario = false},
    {.nombre = "frmZudTerra", .caption = "Dades de Línia d'Enllaç", .boton = B::TERRA, .indicador = &E::ModificandoTerra,
     .tituloError = "Terra", .desactivaFormulario = false},
    {.nombre = "frmIcpm", .caption = "Dades del ICPM", .boton = B::Icpm, .indicador = &E::ModificandoIcpm},
    {.nombre = "frmIgaInstalacion", .caption = "Dades del IGA", .boton = B::IgaInstalacion,
     .indicador = &E::ModificandoIga, .desactivaFormulario = false},
    {.nombre = "frmSpd", .caption = "SPD", .boton = B::Spd, .indicador = &E::ModificandoSpd},
    {.nombre = "frmDiferencialOpcional", .caption = "Dades del Diferencial Opcional", .boton = B::DiferencialOpcional,
     .indicador = &E::ModificandoDifOpcional},
    {.nombre = "frmInterruptor", .caption = "Dades del Interruptor", .boton = std::nullopt,
     .indicador = &E::ModificandoInterruptor},
};

} // namespace

const QList<InfoVentanaSeccion> &VentanasSeccion::todas()
{
    return kVentanas;
}

const InfoVentanaSeccion &VentanasSeccion::info(const QString &nombre)
{
    // The comparison is exact and case-sensitive: "frmSpd" finds its entry, "frmspd" runs off the
    // end and throws.
    for (const InfoVentanaSeccion &v : kVentanas)
        if (nombre == QLatin1String(v.nombre))
            return v;
    throw KarvoError::subscriptOutOfRange();
}

bool VentanasSeccion::cargarDelProyecto(const InfoVentanaSeccion &info, const Sesion &s, const EstadoSecciones &e)
{
    // The entry stores a pointer to a member, not a value, so the flag is read from the
    // EstadoSecciones passed in at each call.
    const bool indicador = e.*(info.indicador);
    switch (info.carga) {
    case C::Siempre:
        return true;
    case C::SoloIndicador:
        return indicador;
    case C::PorIndicador:
        break;
    }
    // With a new project and the flag unset this gives false, so defaults are shown; a stored
    // project gives true whatever the flag. frmTitular never gets here: its SoloIndicador rule
    // gives false for a stored project too while its flag is unset.
    return !s.NuevoProyecto || indicador;
}
