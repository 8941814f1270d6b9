#include "sections/CamposVentana.h"

#include <QHash>

namespace {

using C = Cabecera;
using Cv = CampoSeccion::Conversion;
using F = CampoSeccion::Filtro;

// Each window's bound controls, in the order in which they are filled:
// a control whose change recomputes another comes before it.
QHash<QString, CamposSeccion> tablas()
{
    QHash<QString, CamposSeccion> t;
    t[QStringLiteral("frmDatosGenerales")] = {
        {"txtCompanyia", &C::CompanyiaDistribuidora, Cv::Texto, F::Ninguno, 50},
    };
    t[QStringLiteral("frmTitular")] = {
        {"txtDireccion", &C::DireccionCliente, Cv::Recortado},
        {"txtNumero", &C::NumeroCliente, Cv::Recortado, F::Ninguno, 5},
        {"txtPiso", &C::PisoCliente, Cv::Recortado, F::Ninguno, 5},
        {"txtPuerta", &C::PuertaCliente, Cv::Recortado, F::Ninguno, 5},
        {"txtPoblacion", &C::PoblacionCliente, Cv::Recortado},
        {"txtLocalidad", &C::LocalidadCliente, Cv::Recortado},
        {"txtCp", &C::CodigoPostalCliente, Cv::Recortado, F::Ninguno, 5},
        {"txtProvincia", &C::ProvinciaCliente, Cv::Recortado},
        {"txtDireccionEmp", &C::DireccionEmplazamiento, Cv::Recortado},
        {"txtNumeroEmp", &C::NumeroEmplazamiento, Cv::Recortado, F::Ninguno, 5},
        {"txtPisoEmp", &C::PisoEmplazamiento, Cv::Recortado, F::Ninguno, 5},
        {"txtPuertaEmp", &C::PuertaEmplazamiento, Cv::Recortado, F::Ninguno, 5},
        {"txtPoblacionEmp", &C::PoblacionEmplazamiento, Cv::Recortado},
        {"txtLocalidadEmp", &C::LocalidadEmplazamiento, Cv::Recortado},
        {"txtCpEmp", &C::CPEmplazamiento, Cv::Recortado, F::Entero, 5},
        {"txtProvinciaEmp", &C::ProvinciaEmplazamiento, Cv::Recortado},
        {"txtEmplaza", &C::RutaEmplaza, Cv::Recortado},
    };
    t[QStringLiteral("frmInstalacion")] = {
        {"cboDestinos", &C::UsoDestino},
        {"txtCodDestino", &C::CodigoUso},
        {"txtSuperficie", &C::Superficie, Cv::Entero, F::Ninguno, 0, true},
        {"txtNumReforma", &C::NumReforma, Cv::Recortado},
        {"cboCircuito1", &C::Circuito1},
        {"cboCircuito2", &C::Circuito2},
        {"cboCircuito3", &C::Circuito3},
        {"cboNumero1", &C::Numero1},
        {"cboNumero2", &C::Numero2},
        {"cboNumero3", &C::Numero3},
        {"cboDifSubCap1", &C::DifSubCap1, Cv::EnteroBlanco},
        {"cboDifSubCap2", &C::DifSubCap2, Cv::EnteroBlanco},
        {"cboDifSubCap3", &C::DifSubCap3, Cv::EnteroBlanco},
        {"cboIntensidad1", &C::Intensidad1},
        {"cboIntensidad2", &C::Intensidad2},
        {"cboIntensidad3", &C::Intensidad3},
        {"cboSensibilidad1", &C::Sensibilidad1},
        {"cboSensibilidad2", &C::Sensibilidad2},
        {"cboSensibilidad3", &C::Sensibilidad3},
        {"cboTension", &C::TensionPrincipal},
        {"cboIga", &C::InterruptorGeneralAutomatico, Cv::Decimal},
        {"txtSeccionDI", &C::SeccionDerivacionIndividual},
        {"txtResistencia", &C::ResistenciaTierra},
        {"txtMaximaAdmisible", &C::PotenciaMaxima, Cv::Decimal},
        {"txtAInstalar", &C::PotenciaInstalar, Cv::Decimal},
        {"cboIp", &C::Ip, Cv::Texto, F::Ninguno, 0, true},
        {"cboCapacidadCorte", &C::CapacidadCorte, Cv::Decimal},
    };
    t[QStringLiteral("frmDocumentosPresentados")] = {
        {"chkElec1", &C::ImpresoElec1, Cv::Marca},
        {"chkCertificado", &C::CertificatBaixaTensio, Cv::Marca},
        {"chkFotocopia", &C::FotocopiaDni, Cv::Marca},
        {"chkProyecto", &C::Proyecto, Cv::Marca},
        {"chkCertificadoDireccion", &C::CertificatDireccio, Cv::Marca},
        {"chkContratoMantenimiento", &C::ContracteManteniment, Cv::Marca},
        {"chkCertificadoInspeccion", &C::CertificatInspeccio, Cv::Marca},
        {"chkEsquemaMemoria", &C::EsquemaMemoria, Cv::Marca},
        {"chkCroquisEmplazamiento", &C::CroquisEmplaçament, Cv::Marca},
        {"chkCroquisTrazado", &C::CroquisTraçat, Cv::Marca},
        {"chkFotocopiaInscripcion", &C::FotocopiaInstalacioExistent, Cv::Marca},
        {"txtCroquis", &C::RutaCroquis},
        {"txtNomSolicitant", &C::NomSolicitant},
        {"txtNifSolicitant", &C::NifSolicitant},
    };
    t[QStringLiteral("frmEmpresaMantenimiento")] = {
        {"txtEmpresa", &C::EmpresaMantenimiento, Cv::Texto, F::Ninguno, 40},
        {"txtReic", &C::ReicMantenimiento, Cv::Texto, F::Ninguno, 9, true},
    };
    t[QStringLiteral("frmObservacionesCertificado")] = {
        {"txtObservacionesCertificado", &C::ObservacionesCertificado, Cv::Memo},
        {"txtObsProyecto", &C::ObsProyecto, Cv::Memo},
        {"txtObsDireccionObra", &C::ObsDireccionObra, Cv::Memo},
        {"txtNumPeticion", &C::NumPeticion},
    };
    t[QStringLiteral("frmComentariosMemoria")] = {
        {"txtComentariosMemoria", &C::ComentariosMemoria, Cv::Memo},
        {"txtCarEdifici", &C::CaracteristicasEdificio, Cv::Texto, F::Ninguno, 50},
    };
    t[QStringLiteral("frmManteniment")] = {
        {"txtMaximaAdmisible", &C::PotenciaMaxima, Cv::Decimal, F::Ninguno, 0, true},
        {"txtAInstalar", &C::PotenciaInstalar, Cv::Decimal, F::Ninguno, 0, true},
        {"txtActivitat", &C::UsoDestino, Cv::Texto, F::Ninguno, 0, true},
        {"txtSuperficie", &C::Superficie, Cv::Entero, F::Ninguno, 0, true},
        {"txtTensio", &C::TensionPrincipal, Cv::Texto, F::Ninguno, 0, true},
        {"txtEmpresa", &C::CompanyiaDistribuidora, Cv::Texto, F::Ninguno, 0, true},
        {"txtAltresDades", &C::ComentariosMemoria, Cv::Memo, F::Ninguno, 0, true},
        {"txtObservacions", &C::ObservacionesCertificado, Cv::Memo, F::Ninguno, 0, true},
        {"txtContractada", &C::Contractada, Cv::DecimalOCero},
        {"txtNexpedient", &C::Nexpedient, Cv::Texto, F::Ninguno, 50},
        {"txtPolissa", &C::Polissa, Cv::Texto, F::Ninguno, 50},
    };
    t[QStringLiteral("frmZudCgp")] = {
        {"InBase", &C::InBaseCGP, Cv::Entero},
        {"InCartuix", &C::InCartutxCGP, Cv::Entero},
        {"Tipus", &C::TipoCGP, Cv::TextoOVacio},
    };
    t[QStringLiteral("frmZudTerra")] = {
        {"txtTipus", &C::TipoTerra, Cv::TextoOVacio},
        {"TERRA", &C::EnlaceTerra, Cv::EnteroBlanco},
        {"txtValorElectrodos", &C::ElectroTerra, Cv::EnteroBlanco, F::Entero, 2},
        {"txtValorMedicion", &C::ValorTerra, Cv::DecimalBlanco, F::Decimal, 5},
    };
    t[QStringLiteral("frmIcpm")] = {
        {"cboIcpm", &C::Icpm, Cv::Texto, F::Decimal},
    };
    t[QStringLiteral("frmIgaInstalacion")] = {
        {"cboTipo", &C::TipoCableIga},
        {"cboTensioNominal", &C::TensionNominalIga, Cv::Texto, F::Entero},
        {"cboAillament", &C::AislamientoIga, Cv::Texto, F::Entero, 0, true},
        {"txtLong", &C::LongitudIga, Cv::Entero, F::Entero, 3},
        {"cboTuboProtector", &C::TuboProtectorIga, Cv::Texto, F::NoNumero},
        {"txtEncastado", &C::EncastadoIga, Cv::Texto, F::Decimal},
        {"txtSinEncastar", &C::SinEncastarIga, Cv::Texto, F::Decimal},
        {"txtConductoEnterrado", &C::ConductoEnterradoIga, Cv::TextoOCero, F::Entero},
    };
    t[QStringLiteral("frmDiferencialOpcional")] = {
        {"cboIntensidadDifOpc", &C::IntensidadDifOpcional},
        {"cboSensibilidadDifOpc", &C::SensibilidadDifOpcional},
        {"chkPrevioSubcuadro", &C::PrevioSubDifOpcional, Cv::Marca},
    };
    return t;
}

} // namespace

CamposSeccion CamposVentana::de(const QString &ventana)
{
    static const QHash<QString, CamposSeccion> t = tablas();
    return t.value(ventana);
}
