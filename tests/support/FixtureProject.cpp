/*
 * Fills projects in memory with known values for the tests to compare against. There are two
 * families: a hand-written project, with a variant whose texts are very long, and a numbered one
 * where each value is worked out from a record number, so that a misplaced record can be
 * recognised. Both start from InicializarVariables and then overwrite what they need, so fields
 * not named here keep their initial values. Lines are counted from 1, while differentials and
 * sub-boards are counted from 0. The technician's row in the database is prepared separately.
 */
#include "FixtureProject.h"

#include "platform/Database.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace FixtureProject {

namespace {

// Fills the project header with fixed values. Neighbouring fields mostly differ, such as the
// streets and towns of the customer and of the site, so a swapped column shows. Many numbers are
// kept as text with a decimal comma, like "2,5", while the double fields use real numbers. Other
// functions rely on some of these values: technician 1, customer 7 and the customer's name and DNI
// match the rows written to the database elsewhere.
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
    // Holds a semicolon and a line break, so it shows whether long texts come through storage and
    // printing unbroken.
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
    // Has to agree with llenarCuadro, which fills differentials 0 to 4.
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
    // Backslashes and, in the next path, accented letters make these useful for checking that
    // paths are kept literally.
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

// Sets what varies between main-board lines from its arguments and gives the cable, insulation and
// conduit fields the same values everywhere. The three flags for other voltages are not touched,
// so a caller that wants one sets it afterwards. The texts are read as UTF-8, which accented
// receivers such as "Força" need.
void linea(CuadroGeneral &cg, int l, int d, const char *pia, const char *seccion, const char *receptor, double kw,
           int longitud, double caida)
{
    cg.Linea(l, d).Pia = QString::fromUtf8(pia);
    cg.Linea(l, d).Seccion = QString::fromUtf8(seccion);
    cg.Linea(l, d).Receptor = QString::fromUtf8(receptor);
    cg.Linea(l, d).Kw = kw;
    cg.Linea(l, d).Longitud = qint16(longitud);
    cg.Linea(l, d).CaidaParcial = caida;
    cg.Linea(l, d).TipoCable = QStringLiteral("H07V-K");
    cg.Linea(l, d).TensionNominal = QStringLiteral("750");
    cg.Linea(l, d).Aislamiento = QStringLiteral("250");
    cg.Linea(l, d).TuboProtector = QStringLiteral("SI");
    cg.Linea(l, d).Encastado = QStringLiteral("20");
    cg.Linea(l, d).SinEncastar = QStringLiteral("16");
    cg.Linea(l, d).Enterrado = QStringLiteral("0");
}

// Builds five differentials with different voltages, line counts and options, and hangs one
// sub-board on the third of them.
void llenarCuadro(CuadroGeneral &cg)
{
    // One voltage per differential. Differentials 1, 2 and 3 (400, 231 and 232) each have one line
    // with a different flag set below: MonoA400, D133a230Tri and D230a230Tri.
    const qint16 tensiones[] = {230, 400, 231, 232, 230};
    for (int d = 0; d < 5; ++d) {
        cg.TensionDif(d) = tensiones[d];
        cg.IntensidadDif(d) = d == 1 ? 40 : 25;
        cg.SensibilidadDif(d) = 30;
        // Differential 3 is the one with a class and differential 4 the one marked as having no
        // differential, so both options appear once among plain ones.
        cg.DifClasse(d) = d == 3 ? QStringLiteral("Classe A") : QString();
        cg.DifSinDiferencial(d) = d == 4;
    }
    cg.InterruptorDif(4) = 40;

    linea(cg, 1, 0, "10", "2x1,5+1,5TT", "Enllumenat", 2.3, 25, 0.8215);
    linea(cg, 2, 0, "16", "2x2,5+2,5TT", "Endolls", 3.45, 20, 1.1);
    linea(cg, 3, 0, "25", "2x6+6TT", "Cuina", 5.75, 12, 0.45);
    linea(cg, 1, 1, "16", "4x2,5+2,5TT", "Motor", 2.5, 20, 0.3);
    linea(cg, 2, 1, "10", "2x1,5+1,5TT", "Enllumenat", 1.2, 30, 0.9);
    cg.Linea(2, 1).MonoA400 = true;
    linea(cg, 1, 2, "16", "4x2,5+2,5TT", "Força", 4, 15, 0.2);
    linea(cg, 2, 2, "10", "3x1,5+1,5TT", "Enllumenat", 0.5, 10, 0.1);
    cg.Linea(2, 2).D133a230Tri = true;
    // This line feeds the sub-board set up below: its receiver is the word "SUBQUADRE", and its
    // section, power, length and partial drop are repeated in the sub-board's own supply fields.
    // Change them together.
    linea(cg, 3, 2, "32", "4x6+6TT", "SUBQUADRE", 9.2, 35, 0.6);
    linea(cg, 1, 3, "16", "3x2,5+2,5TT", "Bomba", 3, 40, 1.3);
    linea(cg, 2, 3, "16", "2x2,5+2,5TT", "Endolls", 2, 18, 0.7);
    cg.Linea(2, 3).D230a230Tri = true;
    linea(cg, 1, 4, "20", "2x4+4TT", "Forn", 0, 20, 0); // power not given yet
    linea(cg, 7, 4, "16", "2x2,5+2,5TT", "Rentadora", 2.2, 15, 0.55);
    cg.TieneSubcuadro(2) = true;
    cg.FilaSubcuadro(2) = 2;

    // The sub-board hung on line 3 of differential 2.
    const int d = 2;
    Subcuadro &sub = cg.SubcuadroPia(d);
    sub.TensionSubcuadro = 400;
    sub.DisjuntorSub = 32;
    sub.Descripcio = QStringLiteral("Subquadre taller");
    sub.InterruptorSub = 40;
    sub.SeccionDisjuntor = QStringLiteral("4x6+6TT");
    sub.KwDisjuntor = 9.2;
    sub.TipoCableDisjuntor = QStringLiteral("RZ1-K");
    sub.TensionNominalDisjuntor = QStringLiteral("1000");
    sub.AislamientoDisjuntor = QStringLiteral("500");
    sub.LongitudDisjuntor = 35;
    sub.TuboProtectorDisjuntor = QStringLiteral("CANAL");
    sub.EncastadoDisjuntor = QStringLiteral("32");
    sub.SinEncastarDisjuntor = QStringLiteral("25");
    sub.ConductoEnterradoDisjuntor = QStringLiteral("0,6");
    sub.CaidaParcialDisjuntor = 0.6;
    sub.CaidaTotalDisjuntor = 1.1;
    // The two differentials differ on purpose: the first is 400 with a class, the second 230,
    // without a class and marked as having no differential.
    for (int j = 0; j < 2; ++j) {
        sub.TensionDiferencialSub(j) = j == 0 ? 400 : 230;
        sub.IntensidadSub(j) = 25;
        sub.SensibilidadSub(j) = 30;
        sub.SubSinDiferencial(j) = j == 1;
        sub.DifClasseSub(j) = j == 0 ? QStringLiteral("Classe F") : QString();
        // The state is set for all seven lines although only two are filled below. Here it is kept
        // per line, while the sub-boards of llenarSubcuadrosIga keep one per differential.
        for (int l = 1; l <= 7; ++l)
            sub.EstadoDifSubLinea(l, j) = Variante(j == 0 ? 65280 : 12648384);
        for (int l = 1; l <= 2; ++l) {
            sub.Linea(l, j).Pia = QStringLiteral("16");
            sub.Linea(l, j).Seccion = j == 0 ? QStringLiteral("4x2,5+2,5TT") : QStringLiteral("2x2,5+2,5TT");
            sub.Linea(l, j).Receptor = l == 1 ? QStringLiteral("Serra") : QStringLiteral("Endolls taller");
            sub.Linea(l, j).Kw = 1.5 * l;
            // The semicolon inside the text checks that it is not taken for a separator.
            sub.Linea(l, j).TipoCable = QStringLiteral("H07V-K; flexible");
            sub.Linea(l, j).TensionNominal = QStringLiteral("750");
            sub.Linea(l, j).Aislamiento = QStringLiteral("380");
            sub.Linea(l, j).Longitud = qint16(10 * l);
            sub.Linea(l, j).TuboProtector = QStringLiteral("NO");
            sub.Linea(l, j).Encastado = QString();
            sub.Linea(l, j).SinEncastar = QStringLiteral("20");
            sub.Linea(l, j).Enterrado = QString(); // stored as 0
            sub.Linea(l, j).CaidaParcial = 1.2;
        }
    }
    sub.Linea(2, 0).MonoA400 = true;
}

// Fills sub-boards 0 and 3 and leaves 1 and 2 as they were, so code that walks the sub-boards
// meets a gap. The two cover both kinds: one with differentials and lines, the other feeding a
// single receiver.
void llenarSubcuadrosIga(DatosSubcuadroIga &g)
{
    // Sub-board 0: two differentials with lines.
    Subcuadro &garatge = g.SubcuadroIga(0);
    garatge.TensionSubcuadro = 230;
    garatge.DisjuntorSub = 40;
    garatge.Descripcio = QStringLiteral("Garatge");
    garatge.InterruptorSub = 40;
    garatge.SeccionDisjuntor = QStringLiteral("2x10+10TT");
    garatge.KwDisjuntor = 7.5;
    garatge.TipoCableDisjuntor = QStringLiteral("RZ1-K");
    garatge.TensionNominalDisjuntor = QStringLiteral("1000");
    garatge.AislamientoDisjuntor = QStringLiteral("500");
    garatge.LongitudDisjuntor = 22;
    garatge.TuboProtectorDisjuntor = QStringLiteral("SI");
    garatge.EncastadoDisjuntor = QStringLiteral("32");
    garatge.SinEncastarDisjuntor = QStringLiteral("25");
    garatge.ConductoEnterradoDisjuntor = QString(); // stored as 0
    garatge.CaidaParcialDisjuntor = 0.3;
    garatge.CaidaTotalDisjuntor = 0.8;
    for (int j = 0; j < 2; ++j) {
        garatge.TensionDiferencialSub(j) = 230;
        garatge.IntensidadSub(j) = 40;
        garatge.SensibilidadSub(j) = 30;
        garatge.DifClasseSub(j) = j == 1 ? QStringLiteral("Classe B") : QString();
        garatge.EstadoDifSub(j) = Variante(65280);
        for (int l = 1; l <= 3; ++l) {
            garatge.Linea(l, j).Pia = QStringLiteral("16");
            garatge.Linea(l, j).Seccion = QStringLiteral("2x2,5+2,5TT");
            garatge.Linea(l, j).Receptor = QStringLiteral("Endolls");
            garatge.Linea(l, j).Kw = l == 3 ? 0.01 : 2.2;
            garatge.Linea(l, j).TipoCable = QStringLiteral("H07V-K");
            garatge.Linea(l, j).TensionNominal = QStringLiteral("750");
            garatge.Linea(l, j).Aislamiento = QStringLiteral("250");
            garatge.Linea(l, j).Longitud = 15;
            garatge.Linea(l, j).TuboProtector = QStringLiteral("SI");
            garatge.Linea(l, j).Encastado = QStringLiteral("20");
            garatge.Linea(l, j).SinEncastar = QStringLiteral("16");
            garatge.Linea(l, j).Enterrado = QStringLiteral("1");
            garatge.Linea(l, j).CaidaParcial = 1.2;
        }
    }
    // The one line of this sub-board with the flag, on its second differential.
    garatge.Linea(2, 1).D230a230Tri = true;

    // Sub-board 3: straight to one receiver.
    Subcuadro &bomba = g.SubcuadroIga(3);
    bomba.TensionSubcuadro = 400;
    bomba.DisjuntorSub = 25;
    bomba.Descripcio = QStringLiteral("Bomba de calor");
    bomba.DirectoReceptor = true;
    bomba.SeccionDisjuntor = QStringLiteral("4x16+16TT");
    bomba.KwDisjuntor = 11;
    bomba.TipoCableDisjuntor = QStringLiteral("RV-K");
    bomba.TensionNominalDisjuntor = QStringLiteral("1000");
    bomba.AislamientoDisjuntor = QStringLiteral("500");
    bomba.LongitudDisjuntor = 30;
    bomba.TuboProtectorDisjuntor = QStringLiteral("NO");
    bomba.ConductoEnterradoDisjuntor = QStringLiteral("0,7");
    bomba.CaidaParcialDisjuntor = 0.45;
    bomba.CaidaTotalDisjuntor = 0.95;
    bomba.TensionDiferencialSub(0) = 400;
    bomba.Linea(1, 0).Pia = QStringLiteral("25");
    bomba.Linea(1, 0).Seccion = QStringLiteral("4x6+6TT");
    bomba.Linea(1, 0).Receptor = QStringLiteral("Bomba de calor");
    bomba.Linea(1, 0).Kw = 11;
    bomba.Linea(1, 0).Longitud = 5;
    bomba.Linea(1, 0).CaidaParcial = 0.12;
}

// Fills answers 1 to 56 with a fixed pattern of texts, mixing "0" and "1" with spelled-out truth
// values.
void llenarElec5(RespuestasElec5 &r)
{
    for (int i = 1; i <= 56; ++i) {
        // Answers 4 and 39 are skipped and keep what InicializarVariables gave them.
        if (i == 4 || i == 39)
            continue;
        // Answers 12 to 32 are "False" except 31, which is "Verdadero". Outside that range
        // multiples of 3 are "1" and the rest "0": answer 9 gives "1" and answer 10 gives "0".
        if (i >= 12 && i <= 32)
            r.TextoElec5(i) = i == 31 ? QStringLiteral("Verdadero") : QStringLiteral("False");
        else
            r.TextoElec5(i) = (i % 3 == 0) ? QStringLiteral("1") : QStringLiteral("0");
    }
    // Has to follow the loop, which leaves "0" here since 40 is not a multiple of 3. It brings in
    // a third spelling of a true answer.
    r.TextoElec5(40) = QStringLiteral("True");
}

} // namespace

// The initialisation comes first because the fill functions set only part of the project; without
// it, a reused object could keep old values in the rest. It is handed a local Sesion, which is
// dropped on return.
void llenar(ProyectoActual &p)
{
    Sesion s;
    InicializarVariables(p, s);
    llenarCabecera(p.cabecera);
    llenarCuadro(p.cuadroGeneral);
    llenarSubcuadrosIga(p.subcuadrosIga);
    llenarElec5(p.respuestasElec5);
}

// Starts from the normal fixture and replaces names, addresses and receivers with much longer
// ones, then adds six full differentials. It must call llenar first: a later call would put the
// short header and line texts back.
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
    // Differentials 0 to 4 come from llenar and 5 to 10 are added below, which makes 11.
    c.NumDiferenciales = 11;

    // There are seven texts, and the indexes below are taken modulo 7 to match; changing the
    // number of texts means changing those too.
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
    cg.Linea(1, 0).Receptor = QString::fromUtf8(receptors[0]);
    cg.Linea(2, 3).Receptor = QString::fromUtf8(receptors[1]);
    // Only the description changes; the supply and lines of the hung sub-board stay as llenar left
    // them until the receivers are replaced below.
    cg.SubcuadroPia(2).Descripcio = QStringLiteral("Subquadre del taller de manteniment i del magatzem");
    // Every line of these differentials is filled, for the fullest sheets. The odd ones, 5, 7 and
    // 9, are class A.
    for (int d = 5; d <= 10; ++d) {
        cg.TensionDif(d) = 230;
        cg.IntensidadDif(d) = 40;
        cg.SensibilidadDif(d) = 30;
        cg.DifClasse(d) = d % 2 ? QStringLiteral("Classe A") : QString();
        // Seven consecutive lines meet each text once, starting one further on in each
        // differential: differential 5 starts with receptors[6], differential 6 with receptors[0].
        // Odd lines get the 16 and 2,5 pair, even ones the 10 and 1,5 pair, and the power climbs
        // from 1.3 to 1.9.
        for (int l = 1; l <= 7; ++l)
            linea(cg, l, d, l % 2 ? "16" : "10", l % 2 ? "2x2,5+2,5TT" : "2x1,5+1,5TT", receptors[(d + l) % 7],
                  1.2 + 0.1 * l, 20, 0.5);
    }
    cg.InterruptorDif(5) = 25; // a switch ahead of a class A differential
    // Covers the two differentials and two lines that llenar filled. The indexes run 1, 2 for the
    // first and 2, 3 for the second, so one text appears twice.
    for (int j = 0; j < 2; ++j)
        for (int l = 1; l <= 2; ++l)
            cg.SubcuadroPia(2).Linea(l, j).Receptor = QString::fromUtf8(receptors[(j + l) % 7]);
    DatosSubcuadroIga &g = p.subcuadrosIga;
    g.SubcuadroIga(0).Descripcio = QStringLiteral("Garatge i zona d'aparcament soterrani de vehicles");
    g.SubcuadroIga(3).Descripcio = QStringLiteral("Bomba de calor de la climatització de les oficines");
    // The added 2 moves these on from the hung sub-board: texts 3, 4, 5 in the first differential
    // and 4, 5, 6 in the second.
    for (int j = 0; j < 2; ++j)
        for (int l = 1; l <= 3; ++l)
            g.SubcuadroIga(0).Linea(l, j).Receptor = QString::fromUtf8(receptors[(j + l + 2) % 7]);
    g.SubcuadroIga(3).Linea(1, 0).Receptor = QStringLiteral("Bomba de calor aerotèrmica de la coberta de la nau");
}

// Starts with each slot holding the record of its own number. A test can rearrange the numbers to
// describe the project it expects after a move, and a negative number stands for an empty slot in
// llenarCompleto.
Registros::Registros()
{
    for (int d = 0; d < int(diferenciales.size()); ++d)
        diferenciales[std::size_t(d)] = d;
    for (int k = 0; k < int(subcuadrosIga.size()); ++k)
        subcuadrosIga[std::size_t(k)] = k;
}

namespace {

// A valid conductor designation of its own for record n.
QString seccionDe(int n)
{
    // Seven designations are used in turn, so records 0 and 7 share one. The number must not be
    // negative, as the remainder is used directly as an index.
    static const char *const secciones[] = {"2x1,5+1,5TT", "2x2,5+2,5TT", "4x6+6TT", "2x4+4TT", "3x2,5+2,5TT",
                                            "4x2,5+2,5TT", "2x6+6TT"};
    return QString::fromLatin1(secciones[n % 7]);
}

// Also a cycle of seven, in step with seccionDe: record 9 gives "16" here and "4x6+6TT" there.
QString piaDe(int n)
{
    static const char *const pias[] = {"6", "10", "16", "20", "25", "32", "40"};
    return QString::fromLatin1(pias[n % 7]);
}

// Joins a word and the record number, as in "Classe 3". The full number is in the text, so such
// fields tell records apart even where numeric fields repeat.
QString texto(const char *prefijo, int n)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(prefijo)).arg(n);
}

} // namespace

// Fills a line with values worked out from n. For n = 9 the result has D133a230Tri alone set, Pia
// "16", Kw 1.09, Longitud 19, Enterrado "10" and CaidaParcial 0.01.
LineaCircuito lineaCompleta(int n, bool principal)
{
    LineaCircuito l;
    l.MonoA400 = n % 2 == 0;
    // This flag and the next come from the remainder by 3, so they are not set together; MonoA400
    // follows the parity and may go with either.
    l.D133a230Tri = n % 3 == 0;
    l.D230a230Tri = n % 3 == 1;
    l.Pia = piaDe(n);
    l.Seccion = seccionDe(n);
    // A main-board receiver is kept in capitals, as its editor writes it.
    l.Receptor = texto(principal ? "RECEPTOR" : "Receptor", n);
    // A double takes the number in full, unlike the length below.
    l.Kw = (100 + n) / 100.0;
    l.TipoCable = texto("CABLE", n);
    l.TensionNominal = texto("TN", n);
    l.Aislamiento = texto("AILLAMENT", n);
    // The remainder keeps the length between 10 and 1009. Line numbers in the sub-boards of
    // llenarCompleto pass 64000, which would not fit in a qint16.
    l.Longitud = qint16(10 + n % 1000);
    l.TuboProtector = texto("TUB", n);
    l.Encastado = texto("ENCASTAT", n);
    l.SinEncastar = texto("SENSE ENCASTAR", n);
    // Starts at 1, so it differs from the 0 that an empty text is stored as.
    l.Enterrado = QString::number(1 + n % 1000);
    l.CaidaParcial = (1 + n) / 1000.0;
    return l;
}

// Fills differential j of a sub-board as record n, with its seven lines. The flag iga chooses
// where the state goes: one value for the differential, or one for each line.
void diferencialCompleto(Subcuadro &s, int j, int n, bool iga)
{
    static const qint16 tensiones[] = {230, 400, 231, 232};
    s.TensionDiferencialSub(j) = tensiones[n % 4];
    // Limited to 25 to 124 by the remainder, because n is in the thousands for the sub-boards of
    // llenarCompleto; the voltage and the marks repeat sooner.
    s.IntensidadSub(j) = qint16(25 + n % 100);
    s.SensibilidadSub(j) = qint16(30 + n % 100);
    s.SubSinDiferencial(j) = n % 2 == 1;
    s.DifClasseSub(j) = texto("Classe", n);
    if (iga)
        s.EstadoDifSub(j) = Variante(QString::number(100000 + n));
    else
        for (int l = 1; l <= 7; ++l)
            s.EstadoDifSubLinea(l, j) = Variante(QString::number(100000 + 10 * n + l));
    // Eight numbers are set aside per differential and seven used, so lines do not overlap: record
    // 3 takes 25 to 31 and record 4 takes 33 to 39.
    for (int l = 1; l <= 7; ++l)
        s.Linea(l, j) = lineaCompleta(8 * n + l, false);
}

// Fills the supply side of a sub-board, everything except its differentials and lines. The numbers
// repeat every 100 or 1000 records where they have to fit a qint16; the texts carry n in full.
void alimentacionCompleta(Subcuadro &s, int n, bool iga)
{
    s.TensionSubcuadro = n % 2 ? 400 : 230;
    s.DisjuntorSub = qint16(16 + n % 100);
    s.Descripcio = texto("Subquadre", n);
    s.InterruptorSub = qint16(20 + n % 100);
    // One in four of the iga sub-boards feeds a single receiver. llenarCompleto numbers them from
    // 2000, a multiple of 4, so these are records 3, 7, 11 and so on. A sub-board hung on a
    // differential is not given the flag.
    s.DirectoReceptor = iga && n % 4 == 3;
    s.SeccionDisjuntor = seccionDe(n);
    s.KwDisjuntor = (200 + n) / 100.0;
    s.TipoCableDisjuntor = texto("CABLE", n);
    s.TensionNominalDisjuntor = texto("TN", n);
    s.AislamientoDisjuntor = texto("AILLAMENT", n);
    s.LongitudDisjuntor = qint16(5 + n % 1000);
    s.TuboProtectorDisjuntor = texto("TUB", n);
    s.EncastadoDisjuntor = texto("ENCASTAT", n);
    s.SinEncastarDisjuntor = texto("SENSE ENCASTAR", n);
    s.ConductoEnterradoDisjuntor = QString::number(2 + n % 1000);
    // The partial drop is 0.001 below the total on the next line, so swapping the two fields is
    // noticed.
    s.CaidaParcialDisjuntor = (2 + n) / 1000.0;
    s.CaidaTotalDisjuntor = (3 + n) / 1000.0;
}

// Fills a whole sub-board as record n. Its four differentials take the numbers 4n to 4n + 3, so
// the next sub-board starts where this one ends.
void subcuadroCompleto(Subcuadro &s, int n, bool iga)
{
    // Must run first, because the test at the end reads the DirectoReceptor it sets. That test is
    // needed since differential 0 gets the even number 4n, for which diferencialCompleto leaves
    // the mark false.
    alimentacionCompleta(s, n, iga);
    for (int j = 0; j < 4; ++j)
        diferencialCompleto(s, j, 4 * n + j, iga);
    // A sub-board to one receiver has no differential of its own.
    if (s.DirectoReceptor)
        s.SubSinDiferencial(0) = true;
}

// Fills slot d of the main board with record n: the differential, its seven lines and the
// sub-board hung on it. Slot and record are separate, so record 5 put in slot 0 still has
// IntensidadDif 30, SensibilidadDif 35 and InterruptorDif 45.
void diferencialCompleto(CuadroGeneral &c, int d, int n)
{
    static const qint16 tensiones[] = {230, 400, 231, 232};
    c.TensionDif(d) = tensiones[n % 4];
    c.IntensidadDif(d) = qint16(25 + n);
    c.SensibilidadDif(d) = qint16(30 + n);
    c.InterruptorDif(d) = qint16(40 + n);
    c.DifSinDiferencial(d) = n % 2 == 1;
    c.DifClasse(d) = texto("Classe", n);
    for (int l = 1; l <= 7; ++l)
        c.Linea(l, d) = lineaCompleta(8 * n + l, true);
    // The sub-board hangs on a line of its own in each record.
    const int fila = n % 7;
    c.TieneSubcuadro(d) = true;
    c.FilaSubcuadro(d) = qint16(fila);
    c.Linea(fila + 1, d).Receptor = QStringLiteral("SUBQUADRE");
    // The 1000 keeps the texts of the hung sub-board apart from those of the main board with the
    // same n, and from the iga sub-boards, which start at 2000.
    subcuadroCompleto(c.SubcuadroPia(d), 1000 + n, false);
}

// Builds the full project described by r: each slot gets the record whose number it holds, and a
// slot with a negative number stays as initialised. Two calls with the same records in other slots
// therefore differ just in where those records lie, which lets a move be checked against an
// expected project.
void llenarCompleto(ProyectoActual &p, const Registros &r)
{
    Sesion s;
    InicializarVariables(p, s);
    llenarCabecera(p.cabecera);
    // Fixed at 36 whatever r holds, so emptied slots do not lower it. It replaces the 5 set by
    // llenarCabecera and so must come after it.
    p.cabecera.NumDiferenciales = 36;
    llenarElec5(p.respuestasElec5);
    CuadroGeneral &c = p.cuadroGeneral;
    // The flag is set for the slot even when its record is empty, outside the test on the record
    // number.
    for (int d = 0; d < int(r.diferenciales.size()); ++d) {
        // Set by the hung sub-board's editor; a move leaves it in its slot.
        c.PotenciaSubcuadroCambiada(d) = true;
        if (r.diferenciales[std::size_t(d)] >= 0)
            diferencialCompleto(c, d, r.diferenciales[std::size_t(d)]);
    }
    // The 2000 gives these sub-boards a number range of their own, so their texts are not mistaken
    // for those of a sub-board hung on a differential.
    for (int k = 0; k < int(r.subcuadrosIga.size()); ++k)
        if (r.subcuadrosIga[std::size_t(k)] >= 0)
            subcuadroCompleto(p.subcuadrosIga.SubcuadroIga(k), 2000 + r.subcuadrosIga[std::size_t(k)], true);
}

// The caller owns the project, which holds just what InicializarVariables sets.
std::unique_ptr<ProyectoActual> vacio()
{
    auto p = std::make_unique<ProyectoActual>();
    Sesion s;
    InicializarVariables(*p, s);
    return p;
}

// The full name, used in the project header; the database row keeps the name and surnames in
// separate columns.
QString nombreTecnico()
{
    return QStringLiteral("Joan Puig Soler");
}

// Replaces technician 1, so it can be called more than once on the same database.
void prepararTecnico(Database &db)
{
    db.execute(QStringLiteral("DELETE FROM Tecnicos WHERE IdTecnico=1"));
    // The spaces around the two parts are deliberate: they have to be trimmed and joined with one
    // space to give nombreTecnico().
    db.execute(QStringLiteral("INSERT INTO Tecnicos (IdTecnico, Nombre, Apellidos) VALUES (1, ?, ?)"),
               {QStringLiteral("Joan  "), QStringLiteral("  Puig Soler")});
}

} // namespace FixtureProject
