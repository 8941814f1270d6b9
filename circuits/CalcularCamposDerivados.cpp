/*
 * Fills p.derivados from the typed project, one pass each for the header, the main board and every
 * sub-board. The passes read their input as const and write separate parts of the result, so none
 * waits for another. Values that need a lookup or a text conversion are wrapped in calcular();
 * plain arithmetic is assigned directly. The derivation line's voltage drop is handed down to the
 * boards, where it starts the total of each line.
 */
#include "circuits/CalcularCamposDerivados.h"

#include "circuits/SeccionCable.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "store/ProyectoActual.h"
#include "store/Recortar.h"
#include "store/ValorCampo.h"

#include <cmath>

namespace {

QString textoNulo(const QVariant &v)
{
    return Recortar(ValorCampo::texto(v));
}

void derivarCabecera(Database &db, const Cabecera &c, CabeceraDerivada &x)
{
    x.NombreTecnico.calcular([&] {
        const RecordSet t = db.query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico=?"), {int(c.IdTecnico)});
        return textoNulo(t.field(QStringLiteral("Nombre"))) + QLatin1Char(' ')
               + textoNulo(t.field(QStringLiteral("Apellidos")));
    });
    x.PotenciaContractar.calcular([&] {
        // An empty rating gives a power of 0 without going through the text conversion.
        return c.Icpm.isEmpty() ? 0.0
                                : PotenciaContractar(Conversions::textToNumber(c.Icpm), c.SeccionDerivacionIndividual,
                                                     c.TensionInstalacion);
    });
    x.ConductoNeutroIga.calcular([&] { return Conversions::numberToText(ObtenerSeccion(c.SeccionDerivacionIndividual)); });
    x.ConductoProteccionIga.calcular(
        [&] { return Conversions::numberToText(ObtenerProteccion(c.SeccionDerivacionIndividual)); });
    x.SeccionDImm.calcular([&] { return SeccionDImm(c.SeccionDerivacionIndividual); });
}

void derivarCuadro(const CuadroGeneral &cg, double caidaIga, CuadroDerivado &x)
{
    for (int d = 0; d < kDiferencialesEnUso; ++d) {
        // The limit lies just above 230, so 230 is marked "M" and 400 is marked "T".
        const bool trifasico = cg.TensionDif(d) >= 231;
        x.TipoTensionPia(d) = trifasico ? QStringLiteral("T") : QStringLiteral("M");
        // Lines are numbered from 1, differentials from 0.
        for (int l = 1; l <= kLineasPorDiferencial; ++l) {
            const LineaCircuito &linea = cg.Linea(l, d);
            // On a three-phase differential, any one of the three marks turns the line into a
            // single-phase one, with a cosine of 1 instead of 0.85.
            const bool monofasica = !trifasico || linea.MonoA400 || linea.D133a230Tri || linea.D230a230Tri;
            x.CosPia(l, d) = monofasica ? 1 : 0.85;
            // Length times power: 20 with 5.75 kW gives 115.
            x.MomentPia(l, d) = double(linea.Longitud) * linea.Kw;
            x.CtotalPia(l, d) = caidaIga + linea.CaidaParcial;
            const QString &seccion = linea.Seccion;
            x.ConductoNeutroPia(l, d).calcular([&] { return Conversions::numberToText(ObtenerSeccion(seccion)); });
            x.ConductoProteccionPia(l, d).calcular([&] { return Conversions::numberToText(ObtenerProteccion(seccion)); });
        }
    }
}

// A sub-board of either kind; `caidaIga` is the derivation line's drop,
// which the totals add before the feeder's.
void derivarSubcuadro(const Subcuadro &s, double caidaIga, SubcuadroDerivado &x)
{
    // Exactly 230 counts as single-phase here, while derivarCuadro() counts everything below 231.
    // A voltage of 0 therefore gives 0.85 here and 1 there.
    x.CosDisjuntor = s.TensionSubcuadro == 230 ? 1 : 0.85;
    x.ConductoNeutroDisjuntor.calcular([&] { return ObtenerSeccion(s.SeccionDisjuntor); });
    x.ConductoProteccionDisjuntor.calcular([&] { return ObtenerProteccion(s.SeccionDisjuntor); });
    for (int j = 0; j <= 3; ++j) {
        const qint16 tension = s.TensionDiferencialSub(j);
        for (int l = 1; l <= kLineasPorDiferencial; ++l) {
            const LineaCircuito &linea = s.Linea(l, j);
            const bool monofasica = tension == 230 || linea.D133a230Tri || linea.D230a230Tri || linea.MonoA400;
            x.CosSub(l, j) = monofasica ? 1 : 0.85;
            // Three drops in series, derivation line, feeder and the line itself: 0.5 + 0.8 + 1.2
            // gives 2.5.
            x.CaidaTotalSub(l, j) = caidaIga + s.CaidaParcialDisjuntor + linea.CaidaParcial;
            const QString &seccion = linea.Seccion;
            x.ConductoNeutroSub(l, j).calcular([&] { return Conversions::numberToText(ObtenerSeccion(seccion)); });
            x.ConductoProteccionSub(l, j).calcular(
                [&] { return Conversions::numberToText(ObtenerProteccion(seccion)); });
        }
    }
}

} // namespace

double PotenciaContractar(double icpm, const QString &seccionDerivacion, qint16 tensionInstalacion)
{
    const double v = tensionInstalacion;
    // An empty section gives a null character, which is no digit, so the voltage alone decides
    // below.
    const QChar primero = seccionDerivacion.isEmpty() ? QChar() : seccionDerivacion.at(0);
    // A section that begins with 2 at 230 V is single-phase: 25 A gives 25 * 230 / 1000 = 5.75 kW.
    // One that begins with 4 at 400 V is three-phase: 40 A gives about 27.71 kW. A section
    // beginning with another digit is three-phase even at 230 V.
    const bool monofasica = (primero >= QLatin1Char('0') && primero <= QLatin1Char('9'))
                                ? (primero == QLatin1Char('2') && tensionInstalacion == 230)
                                : tensionInstalacion != 400;
    return monofasica ? icpm * v / 1000.0 : icpm * std::sqrt(3.0) * v / 1000.0;
}

QString SeccionDImm(const QString &seccionDerivacion)
{
    // Being 1-based, p is also the 0-based place just after the "x". For "3x25+16", p is 2 and q
    // is 5, so largo is 2 and mid(2, 2) gives "25". Without an "x", p is 0 and the text from the
    // start up to the "+" is taken.
    const qsizetype p = seccionDerivacion.toUpper().indexOf(QLatin1Char('X')) + 1; // 1-based, 0 absent
    const qsizetype q = seccionDerivacion.indexOf(QLatin1Char('+')) + 1;
    const qsizetype largo = q - p - 1;
    // With no "+", q is 0 and largo is negative. An "x" directly before the "+" gives length 0,
    // which is an empty text and no error.
    if (largo < 0)
        throw KarvoError(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return Recortar(seccionDerivacion.mid(p, largo));
}

void CalcularCamposDerivados(Database &db, ProyectoActual &p)
{
    CamposDerivados &x = p.derivados;
    const double caidaIga = p.cabecera.CaidaParcialIga;
    derivarCabecera(db, p.cabecera, x.cabecera);
    derivarCuadro(p.cuadroGeneral, caidaIga, x.cuadroGeneral);

    for (int d = 0; d < kDiferencialesEnUso; ++d)
        derivarSubcuadro(p.cuadroGeneral.SubcuadroPia(d), caidaIga, x.subcuadrosPia(d));
    for (int s = 0; s < kSubcuadrosOpcionales; ++s)
        derivarSubcuadro(p.subcuadrosIga.SubcuadroIga(s), caidaIga, x.subcuadrosIga(s));
}
