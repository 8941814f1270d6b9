#include "sections/TablaSecciones.h"

#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"

#include <QtGlobal>
#include <vector>

namespace {

using B = BotonSeccion;
using E = EstadoSecciones;
using Carga = InfoSeccion::Carga;
using Cab = Cabecera;
using Cv = CampoSeccion::Conversion;
using F = CampoSeccion::Filtro;
using Col = LugarBoton::Columna;
using Esq = LugarBoton::Esquema;

// The checks of a stored project that ask the project tables only.
template<bool (*hay)(Database &, qint16)>
bool enTablas(Database &db, const ProyectoActual &, qint16 num)
{
    return hay(db, num);
}

// Whether any of the eight optional sub-boards exists.
bool haySubcuadros(Database &db, const ProyectoActual &p, qint16 num)
{
    bool hay = false;
    for (int s = 0; s < kSubcuadrosOpcionales; ++s)
        if (HaySubcuadrosIga(db, p, num, qint16(s)))
            hay = true;
    return hay;
}

// Each window's bound controls. A box whose text is read as a number has
// the message that refuses a text that is none (CampoSeccion::noNumero);
// blanks are none, except in a box whose empty text stores 0 (the
// conversions ...VacioCero and ...Blanco, and the counts), where they store
// what the empty box does.

const char *const kErrorDiferenciales = "Error en els Diferencials Q.General";
const char *const kErrorSubsCapcalera = "Error en els Diferencials Subs/Capç.";

const CampoSeccion kCamposDatosGenerales[] = {
    {"txtCompanyia", &Cab::CompanyiaDistribuidora, Cv::Texto, F::Ninguno, 50},
};

const CampoSeccion kCamposTitular[] = {
    {"txtDireccion", &Cab::DireccionCliente, Cv::Recortado},
    {"txtNumero", &Cab::NumeroCliente, Cv::Recortado, F::Ninguno, 5},
    {"txtPiso", &Cab::PisoCliente, Cv::Recortado, F::Ninguno, 5},
    {"txtPuerta", &Cab::PuertaCliente, Cv::Recortado, F::Ninguno, 5},
    {"txtPoblacion", &Cab::PoblacionCliente, Cv::Recortado},
    {"txtLocalidad", &Cab::LocalidadCliente, Cv::Recortado},
    {"txtCp", &Cab::CodigoPostalCliente, Cv::Recortado, F::Ninguno, 5},
    {"txtProvincia", &Cab::ProvinciaCliente, Cv::Recortado},
    {"txtDireccionEmp", &Cab::DireccionEmplazamiento, Cv::Recortado},
    {"txtNumeroEmp", &Cab::NumeroEmplazamiento, Cv::Recortado, F::Ninguno, 5},
    {"txtPisoEmp", &Cab::PisoEmplazamiento, Cv::Recortado, F::Ninguno, 5},
    {"txtPuertaEmp", &Cab::PuertaEmplazamiento, Cv::Recortado, F::Ninguno, 5},
    {"txtPoblacionEmp", &Cab::PoblacionEmplazamiento, Cv::Recortado},
    {"txtLocalidadEmp", &Cab::LocalidadEmplazamiento, Cv::Recortado},
    {"txtCpEmp", &Cab::CPEmplazamiento, Cv::Recortado, F::Entero, 5},
    {"txtProvinciaEmp", &Cab::ProvinciaEmplazamiento, Cv::Recortado},
    {"txtEmplaza", &Cab::RutaEmplaza, Cv::Recortado},
};

const CampoSeccion kCamposInstalacion[] = {
    {"cboDestinos", &Cab::UsoDestino},
    {"txtCodDestino", &Cab::CodigoUso},
    {"txtSuperficie", &Cab::Superficie, Cv::Entero, F::Ninguno, 0, true, "Error en la Superficie en m²"},
    {"txtNumReforma", &Cab::NumReforma, Cv::Recortado},
    {"cboCircuito1", &Cab::Circuito1},
    {"cboCircuito2", &Cab::Circuito2},
    {"cboCircuito3", &Cab::Circuito3},
    {"cboNumero1", &Cab::Numero1, Cv::TextoEntero, F::Ninguno, 0, false, kErrorDiferenciales},
    {"cboNumero2", &Cab::Numero2, Cv::TextoEntero, F::Ninguno, 0, false, kErrorDiferenciales},
    {"cboNumero3", &Cab::Numero3, Cv::TextoEntero, F::Ninguno, 0, false, kErrorDiferenciales},
    {"cboDifSubCap1", &Cab::DifSubCap1, Cv::EnteroBlanco, F::Ninguno, 0, false, kErrorSubsCapcalera},
    {"cboDifSubCap2", &Cab::DifSubCap2, Cv::EnteroBlanco, F::Ninguno, 0, false, kErrorSubsCapcalera},
    {"cboDifSubCap3", &Cab::DifSubCap3, Cv::EnteroBlanco, F::Ninguno, 0, false, kErrorSubsCapcalera},
    {"cboIntensidad1", &Cab::Intensidad1},
    {"cboIntensidad2", &Cab::Intensidad2},
    {"cboIntensidad3", &Cab::Intensidad3},
    {"cboSensibilidad1", &Cab::Sensibilidad1},
    {"cboSensibilidad2", &Cab::Sensibilidad2},
    {"cboSensibilidad3", &Cab::Sensibilidad3},
    {"cboTension", &Cab::TensionPrincipal},
    {"cboIga", &Cab::InterruptorGeneralAutomatico, Cv::Decimal},
    {"txtSeccionDI", &Cab::SeccionDerivacionIndividual},
    {"txtResistencia", &Cab::ResistenciaTierra},
    {"txtMaximaAdmisible", &Cab::PotenciaMaxima, Cv::Decimal, F::Ninguno, 0, false,
     "Error en la Potència Màxima Admissible"},
    {"txtAInstalar", &Cab::PotenciaInstalar, Cv::Decimal, F::Ninguno, 0, false, "Error en la Potència a Instal·lar"},
    {"cboIp", &Cab::Ip, Cv::Texto, F::Ninguno, 0, true},
    {"cboCapacidadCorte", &Cab::CapacidadCorte, Cv::DecimalVacioCero, F::Ninguno, 0, false,
     "Error en la Capacitat de Tall"},
};

const CampoSeccion kCamposDocumentos[] = {
    {"chkElec1", &Cab::ImpresoElec1, Cv::Marca},
    {"chkCertificado", &Cab::CertificatBaixaTensio, Cv::Marca},
    {"chkFotocopia", &Cab::FotocopiaDni, Cv::Marca},
    {"chkProyecto", &Cab::Proyecto, Cv::Marca},
    {"chkCertificadoDireccion", &Cab::CertificatDireccio, Cv::Marca},
    {"chkContratoMantenimiento", &Cab::ContracteManteniment, Cv::Marca},
    {"chkCertificadoInspeccion", &Cab::CertificatInspeccio, Cv::Marca},
    {"chkEsquemaMemoria", &Cab::EsquemaMemoria, Cv::Marca},
    {"chkCroquisEmplazamiento", &Cab::CroquisEmplaçament, Cv::Marca},
    {"chkCroquisTrazado", &Cab::CroquisTraçat, Cv::Marca},
    {"chkFotocopiaInscripcion", &Cab::FotocopiaInstalacioExistent, Cv::Marca},
    {"txtCroquis", &Cab::RutaCroquis},
    {"txtNomSolicitant", &Cab::NomSolicitant},
    {"txtNifSolicitant", &Cab::NifSolicitant},
};

const CampoSeccion kCamposEmpresaMantenimiento[] = {
    {"txtEmpresa", &Cab::EmpresaMantenimiento, Cv::Texto, F::Ninguno, 40},
    {"txtReic", &Cab::ReicMantenimiento, Cv::Texto, F::Ninguno, 9, true},
};

const CampoSeccion kCamposObservaciones[] = {
    {"txtObservacionesCertificado", &Cab::ObservacionesCertificado, Cv::Memo},
    {"txtObsProyecto", &Cab::ObsProyecto, Cv::Memo},
    {"txtObsDireccionObra", &Cab::ObsDireccionObra, Cv::Memo},
    {"txtNumPeticion", &Cab::NumPeticion},
};

const CampoSeccion kCamposComentarios[] = {
    {"txtComentariosMemoria", &Cab::ComentariosMemoria, Cv::Memo},
    {"txtCarEdifici", &Cab::CaracteristicasEdificio, Cv::Texto, F::Ninguno, 50},
};

const CampoSeccion kCamposManteniment[] = {
    {"txtMaximaAdmisible", &Cab::PotenciaMaxima, Cv::Decimal, F::Ninguno, 0, true},
    {"txtAInstalar", &Cab::PotenciaInstalar, Cv::Decimal, F::Ninguno, 0, true},
    {"txtActivitat", &Cab::UsoDestino, Cv::Texto, F::Ninguno, 0, true},
    {"txtSuperficie", &Cab::Superficie, Cv::Entero, F::Ninguno, 0, true},
    {"txtTensio", &Cab::TensionPrincipal, Cv::Texto, F::Ninguno, 0, true},
    {"txtEmpresa", &Cab::CompanyiaDistribuidora, Cv::Texto, F::Ninguno, 0, true},
    {"txtAltresDades", &Cab::ComentariosMemoria, Cv::Memo, F::Ninguno, 0, true},
    {"txtObservacions", &Cab::ObservacionesCertificado, Cv::Memo, F::Ninguno, 0, true},
    {"txtContractada", &Cab::Contractada, Cv::DecimalOCero},
    {"txtNexpedient", &Cab::Nexpedient, Cv::Texto, F::Ninguno, 50},
    {"txtPolissa", &Cab::Polissa, Cv::Texto, F::Ninguno, 50},
};

const CampoSeccion kCamposCgp[] = {
    {"InBase", &Cab::InBaseCGP, Cv::EnteroVacioCero, F::Ninguno, 0, false, "Error en la Intensitat Base"},
    {"InCartuix", &Cab::InCartutxCGP, Cv::EnteroVacioCero, F::Ninguno, 0, false, "Error en la Intensitat Cartutx"},
    {"Tipus", &Cab::TipoCGP, Cv::TextoOVacio},
};

const CampoSeccion kCamposTerra[] = {
    {"txtTipus", &Cab::TipoTerra, Cv::TextoOVacio},
    {"TERRA", &Cab::EnlaceTerra, Cv::EnteroBlanco, F::Ninguno, 0, false, "Error en la Línia d'Enllaç"},
    {"txtValorElectrodos", &Cab::ElectroTerra, Cv::EnteroBlanco, F::Entero, 2, false,
     "Error en el Nombre d'Electrodes"},
    {"txtValorMedicion", &Cab::ValorTerra, Cv::DecimalBlanco, F::Decimal, 5, false, "Error en el Valor de la Medició"},
};

const CampoSeccion kCamposIcpm[] = {
    {"cboIcpm", &Cab::Icpm, Cv::Texto, F::Decimal},
};

const CampoSeccion kCamposIga[] = {
    {"cboTipo", &Cab::TipoCableIga},
    {"cboTensioNominal", &Cab::TensionNominalIga, Cv::Texto, F::Entero},
    {"cboAillament", &Cab::AislamientoIga, Cv::Texto, F::Entero, 0, true},
    {"txtLong", &Cab::LongitudIga, Cv::EnteroVacioCero, F::Entero, 3, false, "Error en la longitud"},
    {"cboTuboProtector", &Cab::TuboProtectorIga, Cv::Texto, F::NoNumero},
    {"txtEncastado", &Cab::EncastadoIga, Cv::Texto, F::Decimal},
    {"txtSinEncastar", &Cab::SinEncastarIga, Cv::Texto, F::Decimal},
    {"txtConductoEnterrado", &Cab::ConductoEnterradoIga, Cv::TextoOCero, F::Entero},
};

const CampoSeccion kCamposDifOpcional[] = {
    {"cboIntensidadDifOpc", &Cab::IntensidadDifOpcional},
    {"cboSensibilidadDifOpc", &Cab::SensibilidadDifOpcional},
    {"chkPrevioSubcuadro", &Cab::PrevioSubDifOpcional, Cv::Marca},
};

// The diagram's rows and its columns, 145 points apart.
constexpr int kArriba = 10;
constexpr int kAbajo = 100;

const InfoSeccion kSecciones[] = {
    {.nombre = "frmDatosGenerales", .caption = "Dades Generals ", .boton = B::DadesGenerals,
     .indicador = &E::ModificandoDatosGenerales, .control = "cmdDadesGenerals", .etiqueta = "Dades Generals",
     .lugar = Col{0}, .aceptar = "cmdAcceptar", .campos = kCamposDatosGenerales},
    {.nombre = "frmTitular", .caption = "Dades Titular", .boton = B::DadesTitular, .indicador = &E::ModificandoTitular,
     .control = "cmdDadesTitular", .etiqueta = "Dades del Titular", .lugar = Col{1}, .sigueA = B::DadesGenerals,
     .cancelarDeshabilitaSiempre = true, .carga = Carga::SoloIndicador, .campos = kCamposTitular},
    {.nombre = "frmInstalacion", .caption = "Dades de la Instal·lació", .boton = B::Instalacion,
     .indicador = &E::ModificandoInstalacion, .control = "cmdInstalacion", .etiqueta = "Dades de la Instal·lació",
     .lugar = Col{2}, .sigueA = B::DadesTitular, .habilitaFinalitzar = true, .campos = kCamposInstalacion},
    {.nombre = "frmDocumentosPresentados", .caption = "Documents Presentats", .boton = B::Documentos,
     .indicador = &E::ModificandoDocumentos, .control = "cmdDocumentos", .etiqueta = "Documents Presentats",
     .lugar = Col{3}, .sigueA = B::Instalacion, .campos = kCamposDocumentos},
    {.nombre = "frmEmpresaMantenimiento", .caption = "Empresa Manteniment", .boton = B::EmpresaMantenimiento,
     .indicador = &E::ModificandoEmpresaMantenimiento, .control = "cmdEmpresaMantenimiento",
     .etiqueta = "Empresa Manteniment", .lugar = Col{4}, .sigueA = B::Instalacion,
     .hayDatos = &enTablas<HayEmpresaMantenimiento>, .campos = kCamposEmpresaMantenimiento},
    {.nombre = "frmObservacionesCertificado", .caption = "Observacions del Certificat", .boton = B::Observaciones,
     .indicador = &E::ModificandoObservaciones, .control = "cmdObservaciones",
     .etiqueta = "Observacions del Certificat", .lugar = Col{5}, .sigueA = B::Instalacion,
     .hayDatos = &enTablas<HayObservaciones>, .campos = kCamposObservaciones},
    {.nombre = "frmComentariosMemoria", .caption = "Comentaris de la MTD", .boton = B::Comentarios,
     .indicador = &E::ModificandoComentarios, .control = "cmdComentarios", .etiqueta = "Memoria Descriptiva",
     .lugar = Col{6}, .sigueA = B::Instalacion, .hayDatos = &enTablas<HayComentarios>, .aceptar = "cmdAcceptar",
     .campos = kCamposComentarios},
    {.nombre = "frmManteniment", .caption = "Contracte de Manteniment", .boton = B::Manteniment,
     .indicador = &E::ModificandoManteniment, .control = "cmdManteniment", .etiqueta = "Contracte de Manteniment",
     .lugar = Col{8}, .sigueA = B::Instalacion, .reabre = true, .hayDatos = &enTablas<HayKwContractada>,
     .desactivaFormulario = false, .conCerrar = true, .modal = true, .carga = Carga::Siempre,
     .campos = kCamposManteniment},
    {.nombre = "frmElec5", .caption = "Altres Dades", .boton = B::Elec5, .indicador = &E::ModificandoElec5,
     .control = "cmdElec5", .etiqueta = "Altres Dades", .lugar = Col{7}, .sigueA = B::Instalacion,
     .hayDatos = &enTablas<HayElec5>},
    {.nombre = "frmZudCgp", .caption = "Dades CGP o C/C de seguretat", .boton = B::CGP, .indicador = &E::ModificandoCgp,
     .control = "cmdCGP", .etiqueta = "CGP", .lugar = Esq{0, kArriba}, .sigueA = B::Elec5,
     .hayDatos = &enTablas<HayCGP>, .tituloError = "CGP del ZUD", .desactivaFormulario = false, .zud = true,
     .campos = kCamposCgp},
    {.nombre = "frmZudTerra", .caption = "Dades de Línia d'Enllaç", .boton = B::TERRA, .indicador = &E::ModificandoTerra,
     .control = "cmdTERRA", .etiqueta = "POSADA A TERRA", .lugar = Esq{0, kAbajo, B::CGP}, .sigueA = B::CGP,
     .hayDatos = &enTablas<HayTerra>, .tituloError = "Terra", .desactivaFormulario = false, .zud = true,
     .campos = kCamposTerra},
    {.nombre = "frmIcpm", .caption = "Dades del ICPM", .boton = B::Icpm, .indicador = &E::ModificandoIcpm,
     .control = "cmdIcpm", .etiqueta = "ICPM", .lugar = Esq{145, kArriba, B::CGP}, .sigueA = B::TERRA,
     .hayDatos = &enTablas<HayIcpm>, .campos = kCamposIcpm},
    {.nombre = "frmIgaInstalacion", .caption = "Dades del IGA", .boton = B::IgaInstalacion,
     .indicador = &E::ModificandoIga, .control = "cmdIgaInstalacion", .etiqueta = "IGA",
     .lugar = Esq{290, kArriba, B::Icpm}, .sigueA = B::Icpm, .hayDatos = &enTablas<HayIga>,
     .desactivaFormulario = false, .campos = kCamposIga},
    {.nombre = "frmSpd", .caption = "SPD", .boton = B::Spd, .indicador = &E::ModificandoSpd, .control = "cmdSpd",
     .etiqueta = "SPD", .lugar = Esq{290, kAbajo, B::IgaInstalacion, true}, .sigueA = B::IgaInstalacion,
     .fueraDelCancelar = true, .hayDatos = &enTablas<HaySpd>},
    {.nombre = "frmDiferencialOpcional", .caption = "Dades del Diferencial Opcional", .boton = B::DiferencialOpcional,
     .indicador = &E::ModificandoDifOpcional, .control = "cmdDiferencialOpcional", .etiqueta = "DIF",
     .lugar = Esq{580, kArriba, B::SubCuadroOpcional, true}, .sigueA = B::IgaInstalacion,
     .hayDatos = &enTablas<HayDifOpcional>, .campos = kCamposDifOpcional},
    {.nombre = "frmInterruptor", .caption = "Dades del Interruptor", .boton = std::nullopt,
     .indicador = &E::ModificandoInterruptor},
    {.nombre = "frmSubCuadrosIga", .caption = "SubQuadres IGA", .boton = B::SubCuadroOpcional,
     .indicador = &E::ModificandoSubcuadrosIga, .control = "cmdSubCuadroOpcional", .etiqueta = "SUBQUADRES",
     .lugar = Esq{435, kArriba, B::IgaInstalacion, true}, .sigueA = B::IgaInstalacion, .reabre = true,
     .hayDatos = &haySubcuadros, .marcoSeccion = false},
};

// The row of each button, found once. Every button from the first to the
// last has exactly one row: a button without one, or with two, stops the
// program at its first use.
std::vector<const InfoSeccion *> porBoton()
{
    std::vector<const InfoSeccion *> filas;
    for (const InfoSeccion &s : kSecciones) {
        if (!s.boton)
            continue;
        const size_t i = size_t(*s.boton);
        if (filas.size() <= i)
            filas.resize(i + 1, nullptr);
        if (filas[i])
            qFatal("Section button %zu has two rows", i);
        filas[i] = &s;
    }
    for (size_t i = 0; i < filas.size(); ++i)
        if (!filas[i])
            qFatal("Section button %zu has no row", i);
    return filas;
}

const std::vector<const InfoSeccion *> &filasPorBoton()
{
    static const std::vector<const InfoSeccion *> filas = porBoton();
    return filas;
}

} // namespace

std::span<const InfoSeccion> TablaSecciones::todas()
{
    return kSecciones;
}

int TablaSecciones::numBotones()
{
    return int(filasPorBoton().size());
}

const InfoSeccion &TablaSecciones::deBoton(BotonSeccion b)
{
    return *filasPorBoton().at(size_t(b));
}

QList<BotonSeccion> TablaSecciones::siguientes(BotonSeccion b)
{
    QList<BotonSeccion> out;
    for (const InfoSeccion &s : kSecciones)
        if (s.boton && s.sigueA == b)
            out << *s.boton;
    return out;
}

QList<BotonSeccion> TablaSecciones::siguientesAlCancelar(BotonSeccion b)
{
    QList<BotonSeccion> out;
    for (const InfoSeccion &s : kSecciones)
        if (s.boton && s.sigueA == b && !s.fueraDelCancelar)
            out << *s.boton;
    return out;
}

CamposSeccion TablaSecciones::campos(const QString &ventana)
{
    for (const InfoSeccion &s : kSecciones)
        if (ventana == QLatin1String(s.nombre))
            return CamposSeccion(s.campos.begin(), s.campos.end());
    return {};
}
