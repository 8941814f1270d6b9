/*
 * Copies, empties and closes up the slots one differential takes in the parallel tables of
 * CuadroGeneral. The copiar and poner overloads serve tables of one, two or three dimensions whose
 * last index is the differential, and diferencialYLineas applies them table by table. The hung
 * sub-board has tables of its own, which LimpiarDiferencial and CopiarDiferencial treat apart.
 */
#include "shell/MoverDiferenciales.h"

#include "store/ProyectoActual.h"

namespace {

constexpr int kUltimoDif = kDiferencialesEnUso - 1;

// One differential's slot of a family whose last slot number is the
// differential: copy or set every slot that shares it.
template<typename T, int D>
void copiar(Tabla<T, D> &t, int desde, int hasta)
{
    t(hasta) = t(desde);
}
template<typename T, int A, int D>
void copiar(Tabla<T, A, D> &t, int desde, int hasta)
{
    for (int a = 0; a < A; ++a)
        t(a, hasta) = t(a, desde);
}
template<typename T, int A, int B, int D>
void copiar(Tabla<T, A, B, D> &t, int desde, int hasta)
{
    for (int a = 0; a < A; ++a)
        for (int b = 0; b < B; ++b)
            t(a, b, hasta) = t(a, b, desde);
}

template<typename T, int D>
void poner(Tabla<T, D> &t, int d, const T &v)
{
    t(d) = v;
}
template<typename T, int A, int D>
void poner(Tabla<T, A, D> &t, int d, const T &v)
{
    for (int a = 0; a < A; ++a)
        t(a, d) = v;
}
template<typename T, int A, int B, int D>
void poner(Tabla<T, A, B, D> &t, int d, const T &v)
{
    for (int a = 0; a < A; ++a)
        for (int b = 0; b < B; ++b)
            t(a, b, d) = v;
}
template<typename Tab>
void vaciar(Tab &t, int d)
{
    // The bare braces take no part in deducing T, which comes from the table, so the value is that
    // type's default: 0, false or an empty text.
    poner(t, d, {});
}

// Runs `f` on every family of the differential itself and its lines.
template<typename F>
void diferencialYLineas(CuadroGeneral &c, F &&f)
{
    // A table left out of this list would be neither cleared nor moved, and its values would stay
    // behind at the old index.
    f(c.InterruptorDif);
    f(c.TensionDif);
    f(c.DifSinDiferencial);
    f(c.IntensidadDif);
    f(c.SensibilidadDif);
    f(c.DifClasse);
    f(c.Linea);
}

bool esSubquadre(const QString &receptor)
{
    // Case is ignored but blanks are not: "Subquadre" matches, "Subquadre " does not.
    return receptor.toUpper() == QLatin1String("SUBQUADRE");
}

} // namespace

bool DiferencialConPias(const CuadroGeneral &c, int d)
{
    for (int l = 1; l <= kLineasPorDiferencial; ++l)
        if (!c.Linea(l, d).Pia.trimmed().isEmpty())
            return true;
    return false;
}

bool DiferencialConSubquadre(const CuadroGeneral &c, int d)
{
    for (int l = 1; l <= kLineasPorDiferencial; ++l)
        if (esSubquadre(c.Linea(l, d).Receptor))
            return true;
    return false;
}

void LimpiarDiferencial(CuadroGeneral &c, int d)
{
    diferencialYLineas(c, [d](auto &t) { vaciar(t, d); });
    // The whole hung sub-board goes with the differential.
    c.TieneSubcuadro(d) = false;
    c.FilaSubcuadro(d) = 0;
    Subcuadro &sub = c.SubcuadroPia(d);
    sub = SubcuadroVacio();
    sub.ConductoEnterradoDisjuntor = QStringLiteral("0");
}

void CopiarDiferencial(CuadroGeneral &c, int desde, int hasta)
{
    diferencialYLineas(c, [desde, hasta](auto &t) { copiar(t, desde, hasta); });
    for (int l = 1; l <= kLineasPorDiferencial; ++l) {
        if (!esSubquadre(c.Linea(l, desde).Receptor))
            continue;
        c.TieneSubcuadro(hasta) = c.TieneSubcuadro(desde);
        c.FilaSubcuadro(hasta) = qint16(l - 1);
        c.SubcuadroPia(hasta) = c.SubcuadroPia(desde);
    }
}

void EliminarDiferencial(CuadroGeneral &c, int k)
{
    // Place k must be emptied first, because CopiarDiferencial leaves the target's sub-board alone
    // when the source has none. Each source is emptied after its copy for the same reason. With k
    // = 33: 33 is cleared, 34 goes to 33 and is cleared, then 35 goes to 34 and is cleared.
    LimpiarDiferencial(c, k);
    for (int i = k + 1; i <= kUltimoDif; ++i) {
        CopiarDiferencial(c, i, i - 1);
        LimpiarDiferencial(c, i);
    }
}
