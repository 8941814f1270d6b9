#pragma once

#include "store/Calculado.h"
#include "store/LineaCircuito.h"
#include "store/Tabla.h"
#include "store/Variante.h"

#include <QString>
#include <QtGlobal>

// The one project being edited, held in memory by the whole program.
//
// Slots, the same letters everywhere:
//   d  main-board differential, 0..35 in use, 36 spare
//   l  line of a differential (its row in the editor + 1), 1..7, 0 spare
//   j  differential inside a sub-board, 0..3, 4 spare
//   s  optional sub-board fed from the general switch, 0..7, 8 spare
//   i  checklist answer, 1..70, 0 and 71 spare
// Fields are addressed in the order (l, d) on the main board; a sub-board,
// hung on a line ("Pia") or optional ("Iga"), is one Subcuadro record whose
// fields are addressed (j) and (l, j):
//   p.cuadroGeneral.Linea(l, d).Pia, p.cuadroGeneral.SubcuadroPia(d).Linea(l, j).Pia,
//   p.subcuadrosIga.SubcuadroIga(s).Linea(l, j).Pia.
// A slot number outside its range throws KarvoError 9.
//
// The records are large: keep them in the global instance or on the heap.

constexpr int kDiferenciales = 37;  // d 0..36
constexpr int kLineas = 8;          // l 0..7
constexpr int kDifSub = 5;          // j 0..4
constexpr int kSubcuadrosIga = 9;   // s 0..8
constexpr int kRespuestasElec5 = 72; // i 0..71

// The slots in use (the tables above keep a spare one): the lines of a
// differential (l 1..7, rows 0..6 of its editor), the main board's
// differentials (d 0..35) and the optional sub-boards (s 0..7).
constexpr int kLineasPorDiferencial = 7;
constexpr int kDiferencialesEnUso = 36;
constexpr int kSubcuadrosOpcionales = 8;

// The project header: one field per column of CabeceraProyecto and
// CabeceraProyecto2, named after it, with the generic columns held under
// their meaning (campo1 TextoSpd, campo2 CaidaDerivacionIndividual, campo5
// CompanyiaDistribuidora, campo6 NumDiferenciales, campo7 NombreIngeniero,
// campo8..campo10 DifSubCap1..DifSubCap3) and ConProyecto/ConMemoria held
// together as ProyectoMemoria.
struct Cabecera
{
    // CabeceraProyecto
    QString NombreEmpresa;
    QString ReicEmpresa;
    qint16 IdTecnico = 0;
    QString NombreTecnico;
    QString CarnetTecnico;
    QString NIFTecnico;
    qint16 IdCliente = 0;
    QString NombreCliente;
    QString DniCliente;
    QString DireccionCliente;
    QString PoblacionCliente;
    QString CodigoPostalCliente;
    QString DireccionEmplazamiento;
    QString PoblacionEmplazamiento;
    QString CPEmplazamiento;
    QString ProvinciaEmplazamiento;
    qint16 TipoTramite = 0;
    QString EmpresaMantenimiento;
    QString ReicMantenimiento;
    qint16 CategoriaMantenimiento = 0;
    QString UsoDestino;
    QString CodigoUso;
    qint16 Superficie = 0;
    qint16 ProyectoMemoria = 0; // 1 with project, 2 with technical report, 0 neither
    QString TensionPrincipal;
    double InterruptorGeneralAutomatico = 0;
    QString SeccionDerivacionIndividual;
    QString ResistenciaTierra; // a number as text; empty = 0
    double PotenciaMaxima = 0;
    double PotenciaInstalar = 0;
    QString Icpm; // a number as text; empty = 0
    // Presented documents: 1 presented, 0 not.
    qint16 ImpresoElec1 = 0;
    qint16 CertificatBaixaTensio = 0;
    qint16 FotocopiaDni = 0;
    qint16 Proyecto = 0;
    qint16 CertificatDireccio = 0;
    qint16 ContracteManteniment = 0;
    qint16 CertificatInspeccio = 0;
    qint16 EsquemaMemoria = 0;
    qint16 CroquisEmplaçament = 0;
    qint16 CroquisTraçat = 0;
    qint16 FotocopiaInstalacioExistent = 0;
    QString FechaProyecto; // "dd/mm/yyyy" or empty
    QString Ip;
    double CapacidadCorte = 0;
    Variante ObservacionesCertificado;
    Variante ObsProyecto;
    Variante ObsDireccionObra;
    QString NumPeticion;
    QString CaracteristicasEdificio;
    Variante ComentariosMemoria;
    QString IntensidadDifOpcional;
    QString SensibilidadDifOpcional;
    QString Circuito1;
    QString Circuito2;
    QString Circuito3;
    QString Numero1;
    QString Numero2;
    QString Numero3;
    qint16 DifSubCap1 = 0; // campo8
    qint16 DifSubCap2 = 0; // campo9
    qint16 DifSubCap3 = 0; // campo10
    QString Intensidad1;
    QString Intensidad2;
    QString Intensidad3;
    QString Sensibilidad1;
    QString Sensibilidad2;
    QString Sensibilidad3;
    QString TipoCableIga;
    QString TensionNominalIga;
    QString AislamientoIga;
    qint16 LongitudIga = 0;
    QString TuboProtectorIga;
    QString EncastadoIga;
    QString SinEncastarIga;
    QString ConductoEnterradoIga;
    double CaidaParcialIga = 0;
    QString ConductoNeutroIga;
    QString ConductoProteccionIga;
    QString TextoSpd; // campo1
    qint16 TipoSPD = 0;
    double CaidaDerivacionIndividual = 0; // campo2
    QString CompanyiaDistribuidora;       // campo5
    qint16 NumDiferenciales = 0;          // campo6
    QString NombreIngeniero;              // campo7
    QString TipoCGP;
    qint16 InBaseCGP = 0;
    qint16 InCartutxCGP = 0;
    QString TipoTerra;
    qint16 EnlaceTerra = 0;
    double ValorTerra = 0;
    qint16 ElectroTerra = 0;
    qint16 UbicaDI = 0;
    QString ColeIngeniero;
    QString NumIngeniero;
    QString NomSolicitant;
    QString NifSolicitant;

    // CabeceraProyecto2
    QString ProvinciaCliente;
    QString ViaCliente;
    QString NumeroCliente;
    QString PisoCliente;
    QString PuertaCliente;
    QString IdPobCliente;
    QString ViaEmplazamiento;
    QString NumeroEmplazamiento;
    QString PisoEmplazamiento;
    QString PuertaEmplazamiento;
    QString IdPobEmplazamiento;
    QString NumReforma;
    QString RutaCroquis;
    QString RutaEmplaza;
    QString Especificas;
    bool Contratar = false;
    qint16 PrevioSubDifOpcional = 0;
    QString NifIngeniero;
    QString LocalidadCliente;
    QString LocalidadEmplazamiento;
    double Contractada = 0;
    QString Nexpedient;
    QString Polissa;

    // Without a column.
    qint16 TensionInstalacion = 0; // 230 or 400, derived from TensionPrincipal
    QString ApellidosTecnico;
    QString DniTecnico;

    bool operator==(const Cabecera &) const = default;
};

// One sub-board with its feeder: the one hung on a line of a main-board
// differential (the "Pia" family, CuadroGeneral::SubcuadroPia(d)) or one
// of the eight optional sub-boards fed from the general switch (the "Iga"
// family, DatosSubcuadroIga::SubcuadroIga(s)). Its fields are addressed by
// j (its differential) and l (a differential's line):
//   p.cuadroGeneral.SubcuadroPia(d).Linea(l, j).Pia,
//   p.subcuadrosIga.SubcuadroIga(s).IntensidadSub(j).
struct Subcuadro
{
    // Sub-board and feeder.
    qint16 TensionSubcuadro = 0;
    qint16 DisjuntorSub = 0; // an optional sub-board exists while not 0
    QString Descripcio;
    qint16 InterruptorSub = 0;
    bool DirectoReceptor = false; // optional sub-boards only
    QString SeccionDisjuntor;
    double KwDisjuntor = 0;
    QString TipoCableDisjuntor;
    QString TensionNominalDisjuntor;
    QString AislamientoDisjuntor;
    qint16 LongitudDisjuntor = 0;
    QString TuboProtectorDisjuntor;
    QString EncastadoDisjuntor;
    QString SinEncastarDisjuntor;
    QString ConductoEnterradoDisjuntor;
    double CaidaParcialDisjuntor = 0;
    double CaidaTotalDisjuntor = 0;

    // Differentials (j).
    Tabla<qint16, kDifSub> TensionDiferencialSub;
    Tabla<qint16, kDifSub> IntensidadSub;
    Tabla<qint16, kDifSub> SensibilidadSub;
    Tabla<bool, kDifSub> SubSinDiferencial;
    Tabla<QString, kDifSub> DifClasseSub;
    // Back colour of differential j's button; a colour number is stored as
    // its text and loads back as that text. An optional sub-board keeps it
    // once per differential (EstadoDifSub), a hung one in each line slot of
    // the differential (EstadoDifSubLinea).
    Tabla<Variante, kDifSub> EstadoDifSub;

    // Lines (l, j).
    Tabla<LineaCircuito, kLineas, kDifSub> Linea;
    Tabla<Variante, kLineas, kDifSub> EstadoDifSubLinea;

    bool operator==(const Subcuadro &) const = default;
};

// A sub-board as a reset leaves it: every field empty, no button colour.
const Subcuadro &SubcuadroVacio();

// The main board: 36 differentials of seven lines, and the sub-board that
// may hang on a line of each (the "Pia" family).
struct CuadroGeneral
{
    // Differential (d).
    Tabla<bool, kDiferenciales> TieneSubcuadro;
    Tabla<qint16, kDiferenciales> FilaSubcuadro; // l - 1 of the "SUBQUADRE" line
    Tabla<bool, kDiferenciales> PotenciaSubcuadroCambiada;
    Tabla<qint16, kDiferenciales> TensionDif; // 230, 400, 232 "230 III", 231 "230 IV", 0
    Tabla<qint16, kDiferenciales> IntensidadDif;
    Tabla<qint16, kDiferenciales> SensibilidadDif;
    Tabla<qint16, kDiferenciales> InterruptorDif; // switch ahead, A; 0 none
    Tabla<bool, kDiferenciales> DifSinDiferencial;
    Tabla<QString, kDiferenciales> DifClasse;

    // Line (l, d).
    Tabla<LineaCircuito, kLineas, kDiferenciales> Linea;

    // The sub-board that may hang on a line of differential d.
    Tabla<Subcuadro, kDiferenciales> SubcuadroPia;

    bool operator==(const CuadroGeneral &) const = default;
};

// The eight optional sub-boards fed from the general switch. Sub-board s
// exists while SubcuadroIga(s).DisjuntorSub is not 0.
struct DatosSubcuadroIga
{
    Tabla<Subcuadro, kSubcuadrosIga> SubcuadroIga;

    bool operator==(const DatosSubcuadroIga &) const = default;
};

// The answers of the specific-installations checklist, TextoElec5(i).
struct RespuestasElec5
{
    Tabla<QString, kRespuestasElec5> TextoElec5;

    bool operator==(const RespuestasElec5 &) const = default;
};

// The values a save writes beside the typed ones, derived from them by
// CalcularCamposDerivados (circuits/) just before the savers run; the
// savers only write them. A value read from a section text is a Calculado:
// the value, or the failure that leaves its column out of the row.
struct CabeceraDerivada
{
    Calculado<QString> NombreTecnico;     // name and surnames from Tecnicos
    Calculado<double> PotenciaContractar; // fails as Icpm's text does
    Calculado<QString> ConductoNeutroIga; // sections of the derivation line
    Calculado<QString> ConductoProteccionIga;
    Calculado<QString> SeccionDImm;

    bool operator==(const CabeceraDerivada &) const = default;
};

// The main board's lines (l, d).
struct CuadroDerivado
{
    Tabla<QString, kDiferenciales> TipoTensionPia; // "T" on a three-phase differential, else "M"
    Tabla<double, kLineas, kDiferenciales> CosPia;
    Tabla<double, kLineas, kDiferenciales> MomentPia;
    Tabla<double, kLineas, kDiferenciales> CtotalPia;
    Tabla<Calculado<QString>, kLineas, kDiferenciales> ConductoNeutroPia;
    Tabla<Calculado<QString>, kLineas, kDiferenciales> ConductoProteccionPia;

    bool operator==(const CuadroDerivado &) const = default;
};

// A sub-board of either kind: its feeder, and its lines (l, j).
struct SubcuadroDerivado
{
    double CosDisjuntor = 0;
    Calculado<double> ConductoNeutroDisjuntor;
    Calculado<double> ConductoProteccionDisjuntor;
    Tabla<double, kLineas, kDifSub> CosSub;
    Tabla<double, kLineas, kDifSub> CaidaTotalSub;
    Tabla<Calculado<QString>, kLineas, kDifSub> ConductoNeutroSub;
    Tabla<Calculado<QString>, kLineas, kDifSub> ConductoProteccionSub;

    bool operator==(const SubcuadroDerivado &) const = default;
};

struct CamposDerivados
{
    CabeceraDerivada cabecera;
    CuadroDerivado cuadroGeneral;
    Tabla<SubcuadroDerivado, kDiferenciales> subcuadrosPia; // hung on differential d
    Tabla<SubcuadroDerivado, kSubcuadrosIga> subcuadrosIga; // optional sub-board s

    bool operator==(const CamposDerivados &) const = default;
};

struct ProyectoActual
{
    Cabecera cabecera;
    CuadroGeneral cuadroGeneral;
    DatosSubcuadroIga subcuadrosIga;
    RespuestasElec5 respuestasElec5;
    CamposDerivados derivados;

    bool operator==(const ProyectoActual &) const = default;
};

// The program-wide instance.
ProyectoActual &proyectoActual();
