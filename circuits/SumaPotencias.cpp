#include "circuits/SumaPotencias.h"

#include "platform/Conversions.h"
#include "platform/Prompts.h"
#include "store/ProyectoActual.h"

namespace {

constexpr int kDifEnSubcuadro = 4;

} // namespace

void SumarPotenciaPias(ProyectoActual &p)
{
    double total = 0;
    for (int d = 0; d < kDiferencialesEnUso; ++d)
        for (int l = 1; l <= kLineasPorDiferencial; ++l)
            total += p.cuadroGeneral.Linea(l, d).Kw;
    for (int s = 0; s < kSubcuadrosOpcionales; ++s)
        for (int j = 0; j < kDifEnSubcuadro; ++j)
            for (int l = 1; l <= kLineasPorDiferencial; ++l)
                total += p.subcuadrosIga.SubcuadroIga(s).Linea(l, j).Kw;
    // The sum as it stands, only without the binary noise of the additions,
    // so that lines adding up to the maximum compare equal to it; a power
    // typed with more than two decimals keeps them.
    total = Conversions::roundHalfEven(total, 10);

    Cabecera &cabecera = p.cabecera;
    if (total < cabecera.PotenciaMaxima) {
        cabecera.PotenciaInstalar = cabecera.PotenciaMaxima;
        return;
    }
    cabecera.PotenciaInstalar = total;
    Prompts::info(QStringLiteral("La POTENCIA A INSTALAR ha estat recalculada"));
}

double SumarPotenciasSubcuadro(const ProyectoActual &p, qint16 difActual)
{
    double total = 0;
    for (int j = 0; j < kDifEnSubcuadro; ++j)
        for (int l = 1; l <= kLineasPorDiferencial; ++l)
            total += p.cuadroGeneral.SubcuadroPia(difActual).Linea(l, j).Kw;
    return total;
}
