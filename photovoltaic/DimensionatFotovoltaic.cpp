#include "photovoltaic/DimensionatFotovoltaic.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"

#include <cmath>

namespace {

double dividir(double a, double b, const QString &siZero)
{
    if (b == 0)
        throw KarvoError(11, siZero);
    return a / b;
}

// A result beyond the range of a double stops the sizing as an overflow.
double finit(double v, const QString &siNo)
{
    if (!std::isfinite(v))
        throw KarvoError(6, siNo);
    return v;
}

} // namespace

std::optional<DadaQueFalta> ComprovarDadesFotovoltaiques(const DadesFotovoltaiques &d)
{
    struct Caixa
    {
        const QString *text;
        const char *control;
        const char *missatge;
        bool nomesAmbBateria;
    };
    const Caixa caixes[] = {
        {&d.energia, "txtEnergia", "Falta indicar l'energia", false},
        {&d.tensio, "cmbTensio", "Falta seleccionar la tensió", false},
        {&d.coeficientPerdua, "txtCoeficientPerdua", "Falta indicar el coeficient de pèrdua", false},
        {&d.diesAutonomia, "txtDiesAutonomia", "Falta indicar els dies d'autonomia", true},
        {&d.profunditatDescarrega, "txtProfunditatDescarrega", "Falta indicar la profunditat de descàrrega", true},
        {&d.factorRendiment, "txtFactorRendInst", "Falta indicar el factor de rendiment de la instal·lació", false},
        {&d.potenciaPanel, "txtPotenciaPanel", "Falta indicar la potència del panel", false},
        {&d.intensitatPanel, "txtIntensitatNomPanel", "Falta indicar la intensitat nominal del panel", false},
        {&d.variableFp, "txtVariableFp", "Falta indicar la variable factor panel", false},
    };
    for (const Caixa &c : caixes) {
        if (c.nomesAmbBateria && !d.bateria)
            continue;
        if (c.text->isEmpty())
            return DadaQueFalta{QString::fromUtf8(c.control), QString::fromUtf8(c.missatge)};
    }
    return std::nullopt;
}

QString FiltreNumeric(const QString &text)
{
    return text.isEmpty() || Conversions::isNumeric(text) ? text : QString();
}

CalculoFotovoltaico DimensionarFotovoltaica(const DadesFotovoltaiques &d, double coeficientZona)
{
    const double e = Conversions::textToNumber(d.energia);
    const double u = Conversions::textToNumber(d.tensio);
    const double dies = d.bateria ? Conversions::textToNumber(d.diesAutonomia) : 0.0;
    const double pd = d.bateria ? Conversions::textToNumber(d.profunditatDescarrega) : 50.0;
    const double r = Conversions::textToNumber(d.factorRendiment);
    const double p = Conversions::textToNumber(d.potenciaPanel);
    const double i = Conversions::textToNumber(d.intensitatPanel);
    const double f = Conversions::textToNumber(d.variableFp);

    CalculoFotovoltaico c;
    c.CoeficientZona = coeficientZona;
    c.EnergiaPonderada = dividir(e, r, QStringLiteral("El factor de rendiment de la instal·lació no pot ser 0."));
    c.CapBateriaWh = finit(dividir(dies * c.EnergiaPonderada, pd / 100,
                                   QStringLiteral("La profunditat de descàrrega no pot ser 0.")),
                           QStringLiteral("La capacitat de la bateria és massa gran per calcular-la."));
    c.CapBateriaAh = dividir(c.CapBateriaWh, u, QStringLiteral("La tensió no pot ser 0."));
    c.FactorPanel = f * (2 * dividir(c.EnergiaPonderada, p, QStringLiteral("La potència del panel no pot ser 0.")));
    const QString senseZona = QStringLiteral("Cal triar una zona solar al mapa.");
    c.CalcPanelsEstiu = c.FactorPanel / dividir(7.5, coeficientZona, senseZona);
    c.CalcPanelsHivern = c.FactorPanel / dividir(4.0, coeficientZona, senseZona);
    try {
        c.NomPanelsEstiu = NombrePerExces(c.CalcPanelsEstiu);
        c.NomPanelsHivern = NombrePerExces(c.CalcPanelsHivern);
    } catch (const KarvoError &) {
        throw KarvoError(6, QStringLiteral("El nombre de panells és massa gran per calcular-lo."));
    }
    const QString reguladorMassaGran = QStringLiteral("La intensitat del regulador és massa gran per calcular-la.");
    c.ReguCarNomEstiu = finit(i * c.NomPanelsEstiu, reguladorMassaGran);
    c.ReguCarNomHivern = finit(i * c.NomPanelsHivern, reguladorMassaGran);
    c.TitularFV = d.titular;
    c.DataProjecteFV = d.data;
    return c;
}
