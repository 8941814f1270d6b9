#include "sections/TablaSecciones.h"

#include "store/EstadoSecciones.h"

#include <array>

namespace {

using B = BotonSeccion;
using E = EstadoSecciones;
using C = InfoSeccion::Carga;

const InfoSeccion kSecciones[] = {
    {.nombre = "frmDatosGenerales", .caption = "Dades Generals ", .boton = B::DadesGenerals,
     .indicador = &E::ModificandoDatosGenerales, .control = "cmdDadesGenerals", .etiqueta = "Dades Generals",
     .aceptar = "cmdAcceptar"},
    {.nombre = "frmTitular", .caption = "Dades Titular", .boton = B::DadesTitular, .indicador = &E::ModificandoTitular,
     .control = "cmdDadesTitular", .etiqueta = "Dades del Titular", .carga = C::SoloIndicador},
    {.nombre = "frmInstalacion", .caption = "Dades de la Instal·lació", .boton = B::Instalacion,
     .indicador = &E::ModificandoInstalacion, .control = "cmdInstalacion", .etiqueta = "Dades de la Instal·lació"},
    {.nombre = "frmDocumentosPresentados", .caption = "Documents Presentats", .boton = B::Documentos,
     .indicador = &E::ModificandoDocumentos, .control = "cmdDocumentos", .etiqueta = "Documents Presentats"},
    {.nombre = "frmEmpresaMantenimiento", .caption = "Empresa Manteniment", .boton = B::EmpresaMantenimiento,
     .indicador = &E::ModificandoEmpresaMantenimiento, .control = "cmdEmpresaMantenimiento",
     .etiqueta = "Empresa Manteniment"},
    {.nombre = "frmObservacionesCertificado", .caption = "Observacions del Certificat", .boton = B::Observaciones,
     .indicador = &E::ModificandoObservaciones, .control = "cmdObservaciones",
     .etiqueta = "Observacions del Certificat"},
    {.nombre = "frmComentariosMemoria", .caption = "Comentaris de la MTD", .boton = B::Comentarios,
     .indicador = &E::ModificandoComentarios, .control = "cmdComentarios", .etiqueta = "Memoria Descriptiva",
     .aceptar = "cmdAcceptar"},
    {.nombre = "frmManteniment", .caption = "Contracte de Manteniment", .boton = B::Manteniment,
     .indicador = &E::ModificandoManteniment, .control = "cmdManteniment", .etiqueta = "Contracte de Manteniment",
     .desactivaFormulario = false, .conCerrar = true, .modal = true, .carga = C::Siempre},
    {.nombre = "frmElec5", .caption = "Altres Dades", .boton = B::Elec5, .indicador = &E::ModificandoElec5,
     .control = "cmdElec5", .etiqueta = "Altres Dades"},
    {.nombre = "frmZudCgp", .caption = "Dades CGP o C/C de seguretat", .boton = B::CGP, .indicador = &E::ModificandoCgp,
     .control = "cmdCGP", .etiqueta = "CGP", .tituloError = "CGP del ZUD", .desactivaFormulario = false},
    {.nombre = "frmZudTerra", .caption = "Dades de Línia d'Enllaç", .boton = B::TERRA, .indicador = &E::ModificandoTerra,
     .control = "cmdTERRA", .etiqueta = "POSADA A TERRA", .tituloError = "Terra", .desactivaFormulario = false},
    {.nombre = "frmIcpm", .caption = "Dades del ICPM", .boton = B::Icpm, .indicador = &E::ModificandoIcpm,
     .control = "cmdIcpm", .etiqueta = "ICPM"},
    {.nombre = "frmIgaInstalacion", .caption = "Dades del IGA", .boton = B::IgaInstalacion,
     .indicador = &E::ModificandoIga, .control = "cmdIgaInstalacion", .etiqueta = "IGA", .desactivaFormulario = false},
    {.nombre = "frmSpd", .caption = "SPD", .boton = B::Spd, .indicador = &E::ModificandoSpd, .control = "cmdSpd",
     .etiqueta = "SPD"},
    {.nombre = "frmDiferencialOpcional", .caption = "Dades del Diferencial Opcional", .boton = B::DiferencialOpcional,
     .indicador = &E::ModificandoDifOpcional, .control = "cmdDiferencialOpcional", .etiqueta = "DIF"},
    {.nombre = "frmInterruptor", .caption = "Dades del Interruptor", .boton = std::nullopt,
     .indicador = &E::ModificandoInterruptor},
    {.nombre = "frmSubCuadrosIga", .caption = "SubQuadres IGA", .boton = B::SubCuadroOpcional,
     .indicador = &E::ModificandoSubcuadrosIga, .control = "cmdSubCuadroOpcional", .etiqueta = "SUBQUADRES",
     .marcoSeccion = false},
};

// The row of each button, found once.
std::array<const InfoSeccion *, kBotonesSeccion> porBoton()
{
    std::array<const InfoSeccion *, kBotonesSeccion> filas{};
    for (const InfoSeccion &s : kSecciones)
        if (s.boton)
            filas[size_t(*s.boton)] = &s;
    return filas;
}

} // namespace

std::span<const InfoSeccion> TablaSecciones::todas()
{
    return kSecciones;
}

const InfoSeccion &TablaSecciones::deBoton(BotonSeccion b)
{
    static const std::array<const InfoSeccion *, kBotonesSeccion> filas = porBoton();
    return *filas[size_t(b)];
}
