/*
 * Holds the two tables that tie header columns to fields of Cabecera, one for each header table of
 * the project. An entry joins the column name, a pointer to the member, the form the value takes
 * in the column and the effect of a stored Null. Code that walks a list can therefore treat text,
 * numbers and switches alike, with the member's type picking the alternative of the variant. Both
 * lists are built on first use and handed out by constant reference, and their order is part of
 * their meaning.
 */
#include "store/ColumnasCabecera.h"

namespace ColumnasCabecera {

namespace {

// For a column whose name differs from the field's, as "campo8" for DifSubCap1, or whose form is
// not Directa.
#define C(col, field, forma, nulo) Columna{col, &Cabecera::field, Forma::forma, SiNulo::nulo}
// The column name is the field's own spelling: D(Ip, Falla) gives "Ip", &Cabecera::Ip, Directa and
// Falla. Renaming such a field in Cabecera therefore renames the column looked up, unless its
// entry moves to C.
#define D(field, nulo) Columna{#field, &Cabecera::field, Forma::Directa, SiNulo::nulo}

} // namespace

// The Null rule is chosen column by column, even among neighbours: a Null in "campo1" fails, while
// one in "campo2" leaves CaidaDerivacionIndividual as it was. Conserva thus relies on the field
// holding a sensible value before the load.
const QList<Columna> &cabeceraProyecto()
{
    // Built once, on the first call, so the returned reference stays valid for later callers. Two
    // column names contain "ç"; saving this source in another encoding could change their bytes
    // and break the match with the column.
    static const QList<Columna> columnas = {
        D(NombreEmpresa, Falla),
        D(ReicEmpresa, Falla),
        D(IdTecnico, Falla),
        D(CarnetTecnico, Falla),
        D(NIFTecnico, Vacia),
        D(IdCliente, Falla),
        D(NombreCliente, Falla),
        D(DniCliente, Falla),
        D(DireccionCliente, Falla),
        D(PoblacionCliente, Falla),
        D(CodigoPostalCliente, Falla),
        D(DireccionEmplazamiento, Falla),
        D(PoblacionEmplazamiento, Falla),
        D(CPEmplazamiento, Falla),
        D(ProvinciaEmplazamiento, Falla),
        D(TipoTramite, Falla),
        D(EmpresaMantenimiento, Falla),
        D(ReicMantenimiento, Falla),
        D(CategoriaMantenimiento, Falla),
        D(UsoDestino, Falla),
        D(CodigoUso, Conserva),
        D(Superficie, Falla),
        D(InterruptorGeneralAutomatico, Falla),
        D(SeccionDerivacionIndividual, Falla),
        D(PotenciaMaxima, Falla),
        D(PotenciaInstalar, Falla),
        C("ImpresoElec1", ImpresoElec1, Documento, Falso),
        C("CertificatBaixaTensio", CertificatBaixaTensio, Documento, Falso),
        C("FotocopiaDni", FotocopiaDni, Documento, Falso),
        C("Proyecto", Proyecto, Documento, Falso),
        C("CertificatDireccio", CertificatDireccio, Documento, Falso),
        C("ContracteManteniment", ContracteManteniment, Documento, Falso),
        C("CertificatInspeccio", CertificatInspeccio, Documento, Falso),
        C("EsquemaMemoria", EsquemaMemoria, Documento, Falso),
        C("CroquisEmplaçament", CroquisEmplaçament, Documento, Falso),
        C("CroquisTraçat", CroquisTraçat, Documento, Falso),
        C("FotocopiaInstalacioExistent", FotocopiaInstalacioExistent, Documento, Falso),
        D(Ip, Falla),
        D(CapacidadCorte, Conserva),
        D(ObservacionesCertificado, Falla), // memo: Null is copied as Null
        D(ObsProyecto, Falla),
        D(ObsDireccionObra, Falla),
        D(NumPeticion, Falla),
        D(CaracteristicasEdificio, Falla),
        D(ComentariosMemoria, Falla),
        D(IntensidadDifOpcional, Falla),
        D(SensibilidadDifOpcional, Falla),
        D(Circuito1, Falla),
        D(Circuito2, Falla),
        D(Circuito3, Falla),
        C("campo8", DifSubCap1, TextoEntero, Conserva),
        C("campo9", DifSubCap2, TextoEntero, Conserva),
        C("campo10", DifSubCap3, TextoEntero, Conserva),
        D(Intensidad1, Falla),
        D(Intensidad2, Falla),
        D(Intensidad3, Falla),
        D(Sensibilidad1, Falla),
        D(Sensibilidad2, Falla),
        D(Sensibilidad3, Falla),
        D(TipoCableIga, Falla),
        D(TensionNominalIga, Falla),
        D(AislamientoIga, Falla),
        D(LongitudIga, Falla),
        D(TuboProtectorIga, Falla),
        D(EncastadoIga, Falla),
        D(SinEncastarIga, Falla),
        D(ConductoEnterradoIga, Falla),
        D(CaidaParcialIga, Falla),
        C("campo1", TextoSpd, Directa, Falla),
        D(TipoSPD, Conserva),
        C("campo2", CaidaDerivacionIndividual, TextoDoble, Conserva),
        C("campo5", CompanyiaDistribuidora, Directa, Conserva),
        C("campo6", NumDiferenciales, TextoEntero, Conserva),
        C("campo7", NombreIngeniero, Directa, Conserva),
        D(TipoCGP, Conserva),
        D(InBaseCGP, Falla),
        D(InCartutxCGP, Falla),
        D(TipoTerra, Conserva),
        D(EnlaceTerra, Falla),
        D(ValorTerra, Falla),
        D(ElectroTerra, Falla),
        D(UbicaDI, Falla),
        D(ColeIngeniero, Conserva),
        D(NumIngeniero, Conserva),
        D(NomSolicitant, Vacia),
        D(NifSolicitant, Vacia),
    };
    return columnas;
}

// Every entry here is Directa, so no value changes form. With Null in both ViaCliente and
// NumeroCliente, the first keeps its field quietly and the second counts as a failure.
const QList<Columna> &cabeceraProyecto2()
{
    static const QList<Columna> columnas = {
        D(ProvinciaCliente, Falla),
        D(ViaCliente, Conserva),
        D(NumeroCliente, Falla),
        D(PisoCliente, Falla),
        D(PuertaCliente, Falla),
        D(IdPobCliente, Conserva),
        D(ViaEmplazamiento, Conserva),
        D(NumeroEmplazamiento, Falla),
        D(PisoEmplazamiento, Falla),
        D(PuertaEmplazamiento, Falla),
        D(IdPobEmplazamiento, Conserva),
        D(NumReforma, Conserva),
        D(RutaCroquis, Conserva),
        D(RutaEmplaza, Conserva),
        D(Especificas, Conserva),
        D(Contratar, Conserva),
        D(PrevioSubDifOpcional, Conserva),
        D(NifIngeniero, Conserva),
        D(LocalidadCliente, Conserva),
        D(LocalidadEmplazamiento, Conserva),
        D(Contractada, Conserva),
        D(Nexpedient, Conserva),
        D(Polissa, Conserva),
    };
    return columnas;
}

#undef C
#undef D

} // namespace ColumnasCabecera
