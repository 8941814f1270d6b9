#include "FixtureProject.h"

#include "platform/Database.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace FixtureProject {

namespace {

void llenarCabecera(Cabecera &c)
{
    c.NombreEmpresa = QStringLiteral("Instal·lacions Garriga SL");
    c.ReicEmpresa = QStringLiteral("000012345");
    c.IdTecnico = 1;
    c.NombreTecnico = nombreTecnico();
    c.ApellidosTecnico = QStringLiteral("Puig Soler");
    c.DniTecnico = QStringLiteral("12345678Z");
    c.CarnetTecnico = QStringLiteral("IBT-4411");
    c.NIFTecnico = QStringLiteral("12345678Z");
    c.IdCliente = 7;
    c.NombreCliente = QStringLiteral("MARIA FERRER VIDAL");
    c.DniCliente = QStringLiteral("87654321X");
    c.DireccionCliente = QStringLiteral("de la Riera");
    c.PoblacionCliente = QStringLiteral("Vic");
    c.CodigoPostalCliente = QStringLiteral("08500");
    c.DireccionEmplazamiento = QStringLiteral("Major");
    c.PoblacionEmplazamiento = QStringLiteral("Manlleu");
    c.CPEmplazamiento = QStringLiteral("08560");
    c.ProvinciaEmplazamiento = QStringLiteral("Barcelona");
    c.TipoTramite = 1;
    c.EmpresaMantenimiento = QStringLiteral("Manteniments Osona");
    c.ReicMantenimiento = QStringLiteral("000000077");
    c.CategoriaMantenimiento = 2;
    c.UsoDestino = QStringLiteral("Habitatge");
    c.CodigoUso = QStringLiteral("H1");
    c.Superficie = 120;
    c.ProyectoMemoria = 2;
    c.TensionPrincipal = QStringLiteral("230/400");
    c.TensionInstalacion = 400;
    c.InterruptorGeneralAutomatico = 40;
    c.SeccionDerivacionIndividual = QStringLiteral("4x16+16TT");
    c.ResistenciaTierra = QStringLiteral("2,5");
    c.PotenciaMaxima = 27.71;
    c.PotenciaInstalar = 17.32;
    c.Icpm = QStringLiteral("25");
    c.ImpresoElec1 = 1;
    c.CertificatBaixaTensio = 1;
    c.FotocopiaDni = 0;
    c.Proyecto = 0;
    c.CertificatDireccio = 1;
    c.ContracteManteniment = 1;
    c.CertificatInspeccio = 0;
    c.EsquemaMemoria = 1;
    c.CroquisEmplaçament = 1;
    c.CroquisTraçat = 0;
    c.FotocopiaInstalacioExistent = 1;
    c.FechaProyecto = QStringLiteral("05/07/2019");
    c.Ip = QStringLiteral("IP44");
    c.CapacidadCorte = 6;
    c.ObservacionesCertificado = Variante(QStringLiteral("Cap observació"));
    c.ObsProyecto = Variante(QStringLiteral("Projecte de reforma"));
    c.ObsDireccionObra = Variante(QStringLiteral("Direcció d'obra: cap"));
    c.NumPeticion = QStringLiteral("P-2019-17");
    c.CaracteristicasEdificio = QStringLiteral("Edifici de tres plantes");
    c.ComentariosMemoria = Variante(QStringLiteral("Comentaris de la memòria;\namb dues línies"));
    c.IntensidadDifOpcional = QStringLiteral("40");
    c.SensibilidadDifOpcional = QStringLiteral("300");
    c.Circuito1 = QStringLiteral("Enllumenat");
    c.Circuito2 = QStringLiteral("Endolls");
    c.Circuito3 = QStringLiteral("Força");
    c.Numero1 = QStringLiteral("2");
    c.Numero2 = QStringLiteral("2");
    c.Numero3 = QStringLiteral("1");
    c.DifSubCap1 = 1;
    c.DifSubCap2 = 0;
    c.DifSubCap3 = 2;
    c.Intensidad1 = QStringLiteral("25");
    c.Intensidad2 = QStringLiteral("40");
    c.Intensidad3 = QStringLiteral("40");
    c.Sensibilidad1 = QStringLiteral("30");
    c.Sensibilidad2 = QStringLiteral("30");
    c.Sensibilidad3 = QStringLiteral("300");
    c.TipoCableIga = QStringLiteral("RZ1-K (AS)");
    c.TensionNominalIga = QStringLiteral("1000");
    c.AislamientoIga = QStringLiteral("500.000");
    c.LongitudIga = 18;
    c.TuboProtectorIga = QStringLiteral("SI");
    c.EncastadoIga = QStringLiteral("40");
    c.SinEncastarIga = QStringLiteral("32");
    c.ConductoEnterradoIga = QStringLiteral("0,8");
    c.CaidaParcialIga = 0.5;
    c.ConductoNeutroIga = QStringLiteral("16");
    c.ConductoProteccionIga = QStringLiteral("16");
    c.TextoSpd = QStringLiteral("Transitori tipus 2");
    c.TipoSPD = 2;
    c.CaidaDerivacionIndividual = 1.5;
    c.CompanyiaDistribuidora = QStringLiteral("Distribuïdora del Ter");
    c.NumDiferenciales = 5;
    c.NombreIngeniero = QStringLiteral("Pere Serra");
    c.TipoCGP = QStringLiteral("CGP-7-100");
    c.InBaseCGP = 100;
    c.InCartutxCGP = 63;
    c.TipoTerra = QStringLiteral("Piqueta");
    c.EnlaceTerra = 35;
    c.ValorTerra = 12.5;
    c.ElectroTerra = 2;
    c.UbicaDI = 1;
    c.ColeIngeniero = QStringLiteral("COEIC");
    c.NumIngeniero = QStringLiteral("12.345");
    c.NomSolicitant = QStringLiteral("Jordi Casals");
    c.NifSolicitant = QStringLiteral("11111111H");

    c.ProvinciaCliente = QStringLiteral("Barcelona");
    c.ViaCliente = QStringLiteral("C");
    c.NumeroCliente = QStringLiteral("12");
    c.PisoCliente = QStringLiteral("2n");
    c.PuertaCliente = QStringLiteral("1a");
    c.IdPobCliente = QStringLiteral("VIC-08500");
    c.ViaEmplazamiento = QStringLiteral("C");
    c.NumeroEmplazamiento = QStringLiteral("3");
    c.PisoEmplazamiento = QStringLiteral("bx");
    c.PuertaEmplazamiento = QStringLiteral("A");
    c.IdPobEmplazamiento = QStringLiteral("MANLLEU-08560");
    c.NumReforma = QStringLiteral("R-33");
    c.RutaCroquis = QStringLiteral("C:\\Karvo\\Butlletins\\croquis.jpg");
    c.RutaEmplaza = QStringLiteral("C:\\Karvo\\Emplaçaments\\plànol.jpg");
    c.Especificas = QStringLiteral("3,5,12");
    c.Contratar = true;
    c.PrevioSubDifOpcional = 1;
    c.NifIngeniero = QStringLiteral("22222222J");
    c.LocalidadCliente = QStringLiteral("Vic");
    c.LocalidadEmplazamiento = QStringLiteral("Manlleu");
    c.Contractada = 3.45;
    c.Nexpedient = QStringLiteral("EXP-0001");
    c.Polissa = QStringLiteral("POL-99");
}

void linea(CuadroGeneral &cg, int l, int d, const char *pia, const char *seccion, const char *receptor, double kw,
           int longitud, double caida)
{
    cg.ValorPia(l, d) = QString::fromUtf8(pia);
    cg.SeccionPia(l, d) = QString::fromUtf8(seccion);
    cg.ReceptorPia(l, d) = QString::fromUtf8(receptor);
    cg.PotenciaPia(l, d) = kw;
    cg.LongitudPia(l, d) = qint16(longitud);
    cg.CParcialPia(l, d) = caida;
    cg.TipoConductoPia(l, d) = QStringLiteral("H07V-K");
    cg.TensionNominalAillPia(l, d) = QStringLiteral("750");
    cg.AislamientoPia(l, d) = QStringLiteral("250");
    cg.ConTuboPia(l, d) = QStringLiteral("SI");
    cg.EncastadoPia(l, d) = QStringLiteral("20");
    cg.SinEncastarPia(l, d) = QStringLiteral("16");
    cg.ConductoEnterradoPia(l, d) = QStringLiteral("0");
}

void llenarCuadro(CuadroGeneral &cg)
{
    const qint16 tensiones[] = {230, 400, 231, 232, 230};
    for (int d = 0; d < 5; ++d) {
        cg.TensionDif(d) = tensiones[d];
        cg.IntensidadDif(d) = d == 1 ? 40 : 25;
        cg.SensibilidadDif(d) = 30;
        cg.DifClasse(d) = d == 3 ? QStringLiteral("Classe A") : QString();
        cg.DifSinDiferencial(d) = d == 4;
    }
    cg.InterruptorDif(4) = 40;

    linea(cg, 1, 0, "10", "2x1,5+1,5TT", "Enllumenat", 2.3, 25, 0.8215);
    linea(cg, 2, 0, "16", "2x2,5+2,5TT", "Endolls", 3.45, 20, 1.1);
    linea(cg, 3, 0, "25", "2x6+6TT", "Cuina", 5.75, 12, 0.45);
    linea(cg, 1, 1, "16", "4x2,5+2,5TT", "Motor", 2.5, 20, 0.3);
    linea(cg, 2, 1, "10", "2x1,5+1,5TT", "Enllumenat", 1.2, 30, 0.9);
    cg.MonoA400(2, 1) = true;
    linea(cg, 1, 2, "16", "4x2,5+2,5TT", "Força", 4, 15, 0.2);
    linea(cg, 2, 2, "10", "3x1,5+1,5TT", "Enllumenat", 0.5, 10, 0.1);
    cg.D133a230Tri(2, 2) = true;
    linea(cg, 3, 2, "32", "4x6+6TT", "SUBQUADRE", 9.2, 35, 0.6);
    linea(cg, 1, 3, "16", "3x2,5+2,5TT", "Bomba", 3, 40, 1.3);
    linea(cg, 2, 3, "16", "2x2,5+2,5TT", "Endolls", 2, 18, 0.7);
    cg.D230a230Tri(2, 3) = true;
    linea(cg, 1, 4, "20", "2x4+4TT", "Forn", 0, 20, 0); // power not given yet
    linea(cg, 7, 4, "16", "2x2,5+2,5TT", "Rentadora", 2.2, 15, 0.55);
    cg.TieneSubcuadro(2) = true;
    cg.FilaSubcuadro(2) = 2;

    // The sub-board hung on line 3 of differential 2.
    const int d = 2;
    cg.TensionSubcuadroPia(d) = 400;
    cg.DisjuntorSubPia(d) = 32;
    cg.DescripcioPia(d) = QStringLiteral("Subquadre taller");
    cg.InterruptorSubPia(d) = 40;
    cg.SeccionDisjuntorPia(d) = QStringLiteral("4x6+6TT");
    cg.KwDisjuntorPia(d) = 9.2;
    cg.TipoCableDisjuntorPia(d) = QStringLiteral("RZ1-K");
    cg.TensionNominalDisjuntorPia(d) = QStringLiteral("1000");
    cg.AislamientoDisjuntorPia(d) = QStringLiteral("500");
    cg.LongitudDisjuntorPia(d) = 35;
    cg.TuboProtectorDisjuntorPia(d) = QStringLiteral("CANAL");
    cg.EncastadoDisjuntorPia(d) = QStringLiteral("32");
    cg.SinEncastarDisjuntorPia(d) = QStringLiteral("25");
    cg.ConductoEnterradoDisjuntorPia(d) = QStringLiteral("0,6");
    cg.CaidaParcialDisjuntorPia(d) = 0.6;
    cg.CaidaTotalDisjuntorPia(d) = 1.1;
    for (int j = 0; j < 2; ++j) {
        cg.TensionDiferencialSubPia(j, d) = j == 0 ? 400 : 230;
        cg.IntensidadSubPia(j, d) = 25;
        cg.SensibilidadSubPia(j, d) = 30;
        cg.SubSinDiferencialPia(j, d) = j == 1;
        cg.DifClasseSubPia(j, d) = j == 0 ? QStringLiteral("Classe F") : QString();
        for (int l = 1; l <= 7; ++l)
            cg.EstadoDifSubPia(l, j, d) = Variante(j == 0 ? 65280 : 12648384);
        for (int l = 1; l <= 2; ++l) {
            cg.PiaSubPia(l, j, d) = QStringLiteral("16");
            cg.SeccionSubPia(l, j, d) = j == 0 ? QStringLiteral("4x2,5+2,5TT") : QStringLiteral("2x2,5+2,5TT");
            cg.ReceptorSubPia(l, j, d) = l == 1 ? QStringLiteral("Serra") : QStringLiteral("Endolls taller");
            cg.KwLineaSubPia(l, j, d) = 1.5 * l;
            cg.TipoCableSubPia(l, j, d) = QStringLiteral("H07V-K; flexible");
            cg.TensionNominalSubPia(l, j, d) = QStringLiteral("750");
            cg.AislamientoSubPia(l, j, d) = QStringLiteral("380");
            cg.LongitudSubPia(l, j, d) = qint16(10 * l);
            cg.TuboProtectorSubPia(l, j, d) = QStringLiteral("NO");
            cg.EncastadoSubPia(l, j, d) = QString();
            cg.SinEncastarSubPia(l, j, d) = QStringLiteral("20");
            cg.ConductoEnterradoSubPia(l, j, d) = 0;
            cg.CaidaParcialSubPia(l, j, d) = 1.2;
        }
    }
    cg.MonoA400SubPia(2, 0, d) = true;
}

void llenarSubcuadrosIga(DatosSubcuadroIga &g)
{
    // Sub-board 0: two differentials with lines.
    g.TensionSubcuadroIga(0) = 230;
    g.DisjuntorSubIga(0) = 40;
    g.DescripcioIga(0) = QStringLiteral("Garatge");
    g.InterruptorSubIga(0) = 40;
    g.SeccionDisjuntorIga(0) = QStringLiteral("2x10+10TT");
    g.KwDisjuntorIga(0) = 7.5;
    g.TipoCableDisjuntorIga(0) = QStringLiteral("RZ1-K");
    g.TensionNominalDisjuntorIga(0) = QStringLiteral("1000");
    g.AislamientoDisjuntorIga(0) = QStringLiteral("500");
    g.LongitudDisjuntorIga(0) = 22;
    g.TuboProtectorDisjuntorIga(0) = QStringLiteral("SI");
    g.EncastadoDisjuntorIga(0) = QStringLiteral("32");
    g.SinEncastarDisjuntorIga(0) = QStringLiteral("25");
    g.ConductoEnterradoDisjuntorIga(0) = QString(); // stored as 0
    g.CaidaParcialDisjuntorIga(0) = 0.3;
    g.CaidaTotalDisjuntorIga(0) = 0.8;
    for (int j = 0; j < 2; ++j) {
        g.TensionDiferencialSubIga(0, j) = 230;
        g.IntensidadSubIga(0, j) = 40;
        g.SensibilidadSubIga(0, j) = 30;
        g.DifClasseSubIga(0, j) = j == 1 ? QStringLiteral("Classe B") : QString();
        g.EstadoDifSubIga(0, j) = Variante(65280);
        for (int l = 1; l <= 3; ++l) {
            g.PiaSubIga(0, l, j) = QStringLiteral("16");
            g.SeccionSubIga(0, l, j) = QStringLiteral("2x2,5+2,5TT");
            g.ReceptorSubIga(0, l, j) = QStringLiteral("Endolls");
            g.KwLineaSubIga(0, l, j) = l == 3 ? 0.01 : 2.2;
            g.TipoCableSubIga(0, l, j) = QStringLiteral("H07V-K");
            g.TensionNominalSubIga(0, l, j) = QStringLiteral("750");
            g.AislamientoSubIga(0, l, j) = QStringLiteral("250");
            g.LongitudSubIga(0, l, j) = 15;
            g.TuboProtectorSubIga(0, l, j) = QStringLiteral("SI");
            g.EncastadoSubIga(0, l, j) = QStringLiteral("20");
            g.SinEncastarSubIga(0, l, j) = QStringLiteral("16");
            g.ConductoEnterradoSubIga(0, l, j) = 1;
            g.CaidaParcialSubIga(0, l, j) = 1.2;
        }
    }
    g.D230a230TriSubIga(0, 2, 1) = true;

    // Sub-board 3: straight to one receiver.
    g.TensionSubcuadroIga(3) = 400;
    g.DisjuntorSubIga(3) = 25;
    g.DescripcioIga(3) = QStringLiteral("Bomba de calor");
    g.DirectoReceptorIga(3) = true;
    g.SeccionDisjuntorIga(3) = QStringLiteral("4x16+16TT");
    g.KwDisjuntorIga(3) = 11;
    g.TipoCableDisjuntorIga(3) = QStringLiteral("RV-K");
    g.TensionNominalDisjuntorIga(3) = QStringLiteral("1000");
    g.AislamientoDisjuntorIga(3) = QStringLiteral("500");
    g.LongitudDisjuntorIga(3) = 30;
    g.TuboProtectorDisjuntorIga(3) = QStringLiteral("NO");
    g.ConductoEnterradoDisjuntorIga(3) = QStringLiteral("0,7");
    g.CaidaParcialDisjuntorIga(3) = 0.45;
    g.CaidaTotalDisjuntorIga(3) = 0.95;
    g.TensionDiferencialSubIga(3, 0) = 400;
    g.PiaSubIga(3, 1, 0) = QStringLiteral("25");
    g.SeccionSubIga(3, 1, 0) = QStringLiteral("4x6+6TT");
    g.ReceptorSubIga(3, 1, 0) = QStringLiteral("Bomba de calor");
    g.KwLineaSubIga(3, 1, 0) = 11;
    g.LongitudSubIga(3, 1, 0) = 5;
    g.CaidaParcialSubIga(3, 1, 0) = 0.12;
}

void llenarElec5(RespuestasElec5 &r)
{
    for (int i = 1; i <= 56; ++i) {
        if (i == 4 || i == 39)
            continue;
        if (i >= 12 && i <= 32)
            r.TextoElec5(i) = i == 31 ? QStringLiteral("Verdadero") : QStringLiteral("False");
        else
            r.TextoElec5(i) = (i % 3 == 0) ? QStringLiteral("1") : QStringLiteral("0");
    }
    r.TextoElec5(40) = QStringLiteral("True");
}

} // namespace

void llenar(ProyectoActual &p)
{
    Sesion s;
    InicializarVariables(p, s);
    llenarCabecera(p.cabecera);
    llenarCuadro(p.cuadroGeneral);
    llenarSubcuadrosIga(p.subcuadrosIga);
    llenarElec5(p.respuestasElec5);
}

void llenarTextosLlargs(ProyectoActual &p)
{
    llenar(p);
    Cabecera &c = p.cabecera;
    c.NombreEmpresa = QStringLiteral("Instal·lacions i Manteniments Elèctrics de la Plana de Vic SL");
    c.NombreCliente = QStringLiteral("MARIA DELS ÀNGELS FERRER I VIDAL DE LA TORRE DE CLARAMUNT");
    c.DireccionCliente = QStringLiteral("de la Riera de Sant Miquel dels Sants i de la Mare de Déu");
    c.PoblacionCliente = QStringLiteral("Sant Bartomeu del Grau i la Vola de les Garrigues Altes");
    c.DireccionEmplazamiento = QStringLiteral("Carretera de Manlleu a Sant Pere de Torelló, polígon industrial");
    c.PoblacionEmplazamiento = QStringLiteral("Santa Maria de Corcó i l'Esquirol de la Vall del Ter");
    c.ProvinciaEmplazamiento = QStringLiteral("Barcelona");
    c.PisoEmplazamiento = QStringLiteral("nau 14, planta baixa i altell");
    c.ApellidosTecnico = QStringLiteral("Puig i Soler de Can Vilamala de Dalt i de Baix");
    c.EmpresaMantenimiento = QStringLiteral("Manteniments Integrals d'Osona i del Lluçanès SCCL");
    c.CompanyiaDistribuidora = QStringLiteral("Distribuïdora Elèctrica del Ter i del Freser SA");
    c.UsoDestino = QStringLiteral("Local comercial amb magatzem i oficines a l'altell");
    c.CaracteristicasEdificio = QStringLiteral("Edifici industrial de dues plantes amb estructura metàl·lica");
    c.NomSolicitant = QStringLiteral("Jordi Casals i Riera de l'Oficina Tècnica de Tramitacions");
    c.Circuito1 = QStringLiteral("Enllumenat general de la nau i de les oficines");
    c.NumDiferenciales = 11;

    static const char *const receptors[] = {
        "Enllumenat de la nau de producció i de la zona de càrrega",
        "Endolls de les taules de treball del taller de manteniment",
        "Força de la línia d'envasat i de la cinta transportadora",
        "Climatització de les oficines de la planta altell i sala",
        "Enllumenat d'emergència i senyalització de les sortides",
        "Bomba de recirculació de l'aigua calenta sanitària",
        "Porta automàtica del moll de càrrega i descàrrega nord",
    };
    CuadroGeneral &cg = p.cuadroGeneral;
    cg.ReceptorPia(1, 0) = QString::fromUtf8(receptors[0]);
    cg.ReceptorPia(2, 3) = QString::fromUtf8(receptors[1]);
    cg.DescripcioPia(2) = QStringLiteral("Subquadre del taller de manteniment i del magatzem");
    for (int d = 5; d <= 10; ++d) {
        cg.TensionDif(d) = 230;
        cg.IntensidadDif(d) = 40;
        cg.SensibilidadDif(d) = 30;
        cg.DifClasse(d) = d % 2 ? QStringLiteral("Classe A") : QString();
        for (int l = 1; l <= 7; ++l)
            linea(cg, l, d, l % 2 ? "16" : "10", l % 2 ? "2x2,5+2,5TT" : "2x1,5+1,5TT", receptors[(d + l) % 7],
                  1.2 + 0.1 * l, 20, 0.5);
    }
    cg.InterruptorDif(5) = 25; // a switch ahead of a class A differential
    for (int j = 0; j < 2; ++j)
        for (int l = 1; l <= 2; ++l)
            cg.ReceptorSubPia(l, j, 2) = QString::fromUtf8(receptors[(j + l) % 7]);
    DatosSubcuadroIga &g = p.subcuadrosIga;
    g.DescripcioIga(0) = QStringLiteral("Garatge i zona d'aparcament soterrani de vehicles");
    g.DescripcioIga(3) = QStringLiteral("Bomba de calor de la climatització de les oficines");
    for (int j = 0; j < 2; ++j)
        for (int l = 1; l <= 3; ++l)
            g.ReceptorSubIga(0, l, j) = QString::fromUtf8(receptors[(j + l + 2) % 7]);
    g.ReceptorSubIga(3, 1, 0) = QStringLiteral("Bomba de calor aerotèrmica de la coberta de la nau");
}

std::unique_ptr<ProyectoActual> vacio()
{
    auto p = std::make_unique<ProyectoActual>();
    Sesion s;
    InicializarVariables(*p, s);
    return p;
}

QString nombreTecnico()
{
    return QStringLiteral("Joan Puig Soler");
}

void prepararTecnico(Database &db)
{
    db.execute(QStringLiteral("DELETE FROM Tecnicos WHERE IdTecnico=1"));
    db.execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos) VALUES (1, ?, ?)"),
               {QStringLiteral("Joan  "), QStringLiteral("  Puig Soler")});
}

} // namespace FixtureProject
