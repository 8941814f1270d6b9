#include "store/ColumnasCuadro.h"

#include "platform/Conversions.h"
#include "platform/RowReader.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

#include <optional>
#include <type_traits>

namespace ColumnasCuadro {

namespace {

using namespace ValorCampo;

enum class Forma {
    Directa,        // the field's own type
    NuloSiCero,     // 0 is kept as Null, and a Null loads as 0
    CeroSiVacio,    // the empty text is kept as "0"
    ConInterruptor, // the cable type, ";" and the rating of the differential's switch (InterruptorDif)
    Derivada,       // derived before the save (ProyectoActual::derivados): written, never loaded
};

enum class SiNulo {
    Falla,    // the assignment fails (94)
    Conserva, // the field is left as it was
};

template<typename T>
struct EsCalculado : std::false_type
{
};
template<typename T>
struct EsCalculado<Calculado<T>> : std::true_type
{
};

template<typename T>
QVariant aValor(const T &v)
{
    if constexpr (EsCalculado<T>::value)
        return aValor(v.valor());
    else if constexpr (std::is_same_v<T, qint16>)
        return int(v);
    else
        return QVariant(v);
}

template<typename T>
T desdeValor(const Cell &v)
{
    if constexpr (std::is_same_v<T, QString>)
        return texto(v);
    else if constexpr (std::is_same_v<T, qint16>)
        return entero16(v);
    else if constexpr (std::is_same_v<T, double>)
        return doble(v);
    else
        return booleano(v);
}

// A member's value type and slot count (0 for a plain member), and the
// record part it belongs to.
template<typename T>
struct Ranuras
{
    using Valor = T;
    static constexpr int slots = 0;
};
template<typename T, int... S>
struct Ranuras<Tabla<T, S...>>
{
    using Valor = T;
    static constexpr int slots = sizeof...(S);
};
template<typename M>
struct Miembro;
template<typename C, typename T>
struct Miembro<T C::*> : Ranuras<T>
{
    using Clase = C;
};

template<typename C, typename P>
decltype(auto) parte(P &p)
{
    if constexpr (std::is_same_v<C, CuadroDerivado>)
        return (p.derivados.cuadroGeneral);
    else
        return (p.cuadroGeneral);
}

// The main board's field at line l of differential d, or at d alone.
template<auto M, typename P>
decltype(auto) celda(P &p, int l, int d)
{
    using Mi = Miembro<decltype(M)>;
    auto &t = parte<typename Mi::Clase>(p).*M;
    if constexpr (Mi::slots == 1)
        return (t(d));
    else
        return (t(l, d));
}

template<auto M, Forma F>
QVariant escribirLinea(const ProyectoActual &p, int l, int d)
{
    const auto &v = celda<M>(p, l, d);
    if constexpr (F == Forma::NuloSiCero)
        return v == 0 ? QVariant() : QVariant(v);
    else if constexpr (F == Forma::CeroSiVacio)
        return v.isEmpty() ? QStringLiteral("0") : v;
    else if constexpr (F == Forma::ConInterruptor)
        return v + QLatin1Char(';') + QString::number(p.cuadroGeneral.InterruptorDif(d));
    else
        return aValor(v);
}

template<auto M, Forma F, SiNulo N>
void cargarLinea(ProyectoActual &p, int l, int d, const Cell &v)
{
    using T = typename Miembro<decltype(M)>::Valor;
    if constexpr (N == SiNulo::Conserva) {
        if (esNulo(v))
            return;
    }
    if constexpr (F == Forma::NuloSiCero) {
        const T x = esNulo(v) ? T() : desdeValor<T>(v);
        celda<M>(p, l, d) = x;
    } else if constexpr (F == Forma::ConInterruptor) {
        // Both parts are assigned; the later failure is the one reported.
        QString tipo;
        try {
            tipo = texto(v);
        } catch (const KarvoError &) {
            p.cuadroGeneral.InterruptorDif(d) = 0;
            throw;
        }
        std::optional<KarvoError> fallo;
        const qsizetype sep = tipo.indexOf(QLatin1Char(';'));
        try {
            celda<M>(p, l, d) = sep >= 0 ? tipo.left(sep) : tipo;
        } catch (const KarvoError &e) {
            fallo = e;
        }
        try {
            const qint16 x = sep >= 0 ? Conversions::toInt16(Conversions::textToNumber(tipo.mid(sep + 1))) : qint16(0);
            p.cuadroGeneral.InterruptorDif(d) = x;
        } catch (const KarvoError &e) {
            fallo = e;
        }
        if (fallo)
            throw *fallo;
    } else {
        const T x = desdeValor<T>(v);
        celda<M>(p, l, d) = x;
    }
}

// A stored field; a line or differential field of CuadroGeneral.
#define L(campo, tipo, forma, nulo)                                                                                \
    Columna<ProyectoActual>                                                                                          \
    {                                                                                                                \
        #campo, tipo, escribirLinea<&CuadroGeneral::campo, Forma::forma>,                                             \
            cargarLinea<&CuadroGeneral::campo, Forma::forma, SiNulo::nulo>                                             \
    }
// A stored field under a column of another name.
#define LC(columna, campo, tipo, forma, nulo)                                                                        \
    Columna<ProyectoActual>                                                                                          \
    {                                                                                                                \
        columna, tipo, escribirLinea<&CuadroGeneral::campo, Forma::forma>,                                            \
            cargarLinea<&CuadroGeneral::campo, Forma::forma, SiNulo::nulo>                                             \
    }
// A value derived before the save (CuadroDerivado).
#define DV(campo, tipo)                                                                                              \
    Columna<ProyectoActual>                                                                                          \
    {                                                                                                                \
        #campo, tipo, escribirLinea<&CuadroDerivado::campo, Forma::Derivada>, nullptr                                 \
    }

const char *const kTexto = "TEXT(255)";

// The field of a sub-board record (or of its derived values) at line l of
// its differential j, at j alone, or of the sub-board.
template<auto M, typename R>
decltype(auto) celdaSub(R &r, int l, int j)
{
    using Mi = Miembro<decltype(M)>;
    if constexpr (Mi::slots == 0)
        return (r.*M);
    else if constexpr (Mi::slots == 1)
        return ((r.*M)(j));
    else
        return ((r.*M)(l, j));
}

template<auto M, Forma F>
QVariant escribirSub(const Subcuadro &s, const SubcuadroDerivado &x, int l, int j, bool)
{
    using Mi = Miembro<decltype(M)>;
    const auto &v = [&]() -> const auto & {
        if constexpr (std::is_same_v<typename Mi::Clase, SubcuadroDerivado>)
            return celdaSub<M>(x, l, j);
        else
            return celdaSub<M>(s, l, j);
    }();
    if constexpr (F == Forma::NuloSiCero)
        return v == 0 ? QVariant() : QVariant(v);
    else if constexpr (F == Forma::CeroSiVacio)
        return v.isEmpty() ? QStringLiteral("0") : v;
    else
        return aValor(v);
}

// The sub-board of a row; its slot number was out of range when none.
Subcuadro &delaFila(Subcuadro *s)
{
    if (!s)
        throw KarvoError::subscriptOutOfRange();
    return *s;
}

template<auto M, Forma F, SiNulo N>
void cargarSub(Subcuadro *s, int l, int j, const Cell &v, bool)
{
    using T = typename Miembro<decltype(M)>::Valor;
    if constexpr (N == SiNulo::Conserva) {
        if (esNulo(v))
            return;
    }
    const T x = (F == Forma::NuloSiCero && esNulo(v)) ? T() : desdeValor<T>(v);
    celdaSub<M>(delaFila(s), l, j) = x;
}

// The back colour of differential j's button: kept in each line slot by a
// hung sub-board, once per differential by an optional one; a colour
// number is written as its decimal text, and a Null loads as the empty text.
QVariant escribirEstado(const Subcuadro &s, const SubcuadroDerivado &, int l, int j, bool iga)
{
    const Variante &v = iga ? s.EstadoDifSub(j) : s.EstadoDifSubLinea(l, j);
    return v.esNumero() ? QVariant(v.texto()) : v.aValorBase();
}

void cargarEstado(Subcuadro *s, int l, int j, const Cell &v, bool iga)
{
    const Variante x = esNulo(v) ? Variante(QString()) : variante(v);
    (iga ? delaFila(s).EstadoDifSub(j) : delaFila(s).EstadoDifSubLinea(l, j)) = x;
}

QVariant tramDisjuntor(const Subcuadro &, const SubcuadroDerivado &, int, int, bool)
{
    return QStringLiteral("Tram Disjuntor");
}

// A field of Subcuadro under the same column in both kinds of sub-board;
// under a column of each kind (nullptr: the kind has none); a value derived
// before the save (SubcuadroDerivado).
#define S(campo, tipo, ambito, forma, nulo)                                                                          \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        #campo, #campo, tipo, Ambito::ambito, escribirSub<&Subcuadro::campo, Forma::forma>,                           \
            cargarSub<&Subcuadro::campo, Forma::forma, SiNulo::nulo>                                                   \
    }
#define SC(pia, iga, campo, tipo, ambito, forma, nulo)                                                               \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        pia, iga, tipo, Ambito::ambito, escribirSub<&Subcuadro::campo, Forma::forma>,                                 \
            cargarSub<&Subcuadro::campo, Forma::forma, SiNulo::nulo>                                                   \
    }
#define SD(campo, tipo, ambito)                                                                                      \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        #campo, #campo, tipo, Ambito::ambito, escribirSub<&SubcuadroDerivado::campo, Forma::Derivada>, nullptr        \
    }

} // namespace

const QList<Columna<ProyectoActual>> &detalleProyecto()
{
    static const QList<Columna<ProyectoActual>> columnas = {
        LC("Intensidad", IntensidadDif, "SHORT", Directa, Falla),
        LC("Sensibilidad", SensibilidadDif, "SHORT", Directa, Falla),
        L(ValorPia, kTexto, Directa, Falla),
        L(SeccionPia, kTexto, Directa, Falla),
        L(ReceptorPia, kTexto, Directa, Falla),
        L(TensionDif, "SHORT", Directa, Falla),
        L(DifClasse, nullptr, Directa, Conserva),
        L(DifSinDiferencial, nullptr, Directa, Conserva),
        DV(TipoTensionPia, kTexto),
        L(PotenciaPia, "DOUBLE", NuloSiCero, Falla),
        DV(CosPia, "DOUBLE"),
        L(LongitudPia, "SHORT", Directa, Falla),
        DV(MomentPia, "DOUBLE"),
        LC("CparcialPia", CParcialPia, "DOUBLE", Directa, Falla),
        DV(CtotalPia, "DOUBLE"),
        L(TipoConductoPia, "TEXT(100)", ConInterruptor, Falla),
        L(TensionNominalAillPia, kTexto, CeroSiVacio, Falla),
        L(AislamientoPia, kTexto, Directa, Falla),
        L(ConTuboPia, kTexto, Directa, Falla),
        L(EncastadoPia, kTexto, Directa, Falla),
        L(SinEncastarPia, kTexto, Directa, Falla),
        L(ConductoEnterradoPia, kTexto, Directa, Falla),
        DV(ConductoNeutroPia, kTexto),
        DV(ConductoProteccionPia, kTexto),
        L(D133a230Tri, "LOGICAL", Directa, Falla),
        L(D230a230Tri, "LOGICAL", Directa, Falla),
        L(MonoA400, "LOGICAL", Directa, Falla),
    };
    return columnas;
}

const QList<ColumnaSubcuadro> &alimentacionSubcuadro()
{
    static const QList<ColumnaSubcuadro> columnas = {
        SC("Disjuntor", "Disjuntor", DisjuntorSub, "SHORT", Subcuadro, Directa, Falla),
        S(InterruptorSub, "SHORT", Subcuadro, Directa, Falla),
        SC(nullptr, "DirectoReceptor", DirectoReceptor, nullptr, Subcuadro, Directa, Falla),
        S(TensionSubcuadro, "SHORT", Subcuadro, Directa, Falla),
        SD(CosDisjuntor, "DOUBLE", Subcuadro),
        S(SeccionDisjuntor, kTexto, Subcuadro, Directa, Falla),
        {"ReceptorDisjuntor", "ReceptorDisjuntor", kTexto, Ambito::Subcuadro, tramDisjuntor, nullptr},
        S(KwDisjuntor, "DOUBLE", Subcuadro, NuloSiCero, Falla),
        S(TipoCableDisjuntor, "TEXT(100)", Subcuadro, Directa, Falla),
        S(TensionNominalDisjuntor, kTexto, Subcuadro, Directa, Falla),
        S(AislamientoDisjuntor, kTexto, Subcuadro, Directa, Falla),
        S(LongitudDisjuntor, "SHORT", Subcuadro, Directa, Falla),
        S(TuboProtectorDisjuntor, kTexto, Subcuadro, Directa, Falla),
        S(EncastadoDisjuntor, kTexto, Subcuadro, Directa, Falla),
        S(SinEncastarDisjuntor, kTexto, Subcuadro, Directa, Falla),
        S(ConductoEnterradoDisjuntor, kTexto, Subcuadro, CeroSiVacio, Falla),
        S(CaidaParcialDisjuntor, "DOUBLE", Subcuadro, Directa, Falla),
        S(CaidaTotalDisjuntor, "DOUBLE", Subcuadro, Directa, Falla),
        SD(ConductoNeutroDisjuntor, "DOUBLE", Subcuadro),
        SD(ConductoProteccionDisjuntor, "DOUBLE", Subcuadro),
    };
    return columnas;
}

const QList<ColumnaSubcuadro> &circuitoSubcuadro()
{
    static const QList<ColumnaSubcuadro> columnas = {
        SC("Intensidad", "Intensidad", IntensidadSub, "SHORT", Diferencial, Directa, Falla),
        SC("Sensibilidad", "Sensibilidad", SensibilidadSub, "SHORT", Diferencial, Directa, Falla),
        SC("Disjuntor", "Disjuntor", DisjuntorSub, "SHORT", Subcuadro, Directa, Falla),
        SC("DescripcioPia", "DescripcioIga", Descripcio, nullptr, Subcuadro, Directa, Falla),
        S(InterruptorSub, "SHORT", Subcuadro, Directa, Falla),
        SC(nullptr, "DirectoReceptor", DirectoReceptor, nullptr, Subcuadro, Directa, Conserva),
        S(TensionDiferencialSub, "SHORT", Diferencial, Directa, Falla),
        S(SubSinDiferencial, nullptr, Diferencial, Directa, Conserva),
        SC("DifClasseSubPia", "DifClasseSubIga", DifClasseSub, nullptr, Diferencial, Directa, Conserva),
        SD(CosSub, "DOUBLE", Linea),
        S(D133a230TriSub, "LOGICAL", Linea, Directa, Falla),
        S(D230a230TriSub, "LOGICAL", Linea, Directa, Falla),
        S(MonoA400Sub, "LOGICAL", Linea, Directa, Falla),
        S(PiaSub, kTexto, Linea, Directa, Falla),
        S(SeccionSub, kTexto, Linea, Directa, Falla),
        S(ReceptorSub, kTexto, Linea, Directa, Falla),
        S(KwLineaSub, "DOUBLE", Linea, NuloSiCero, Falla),
        S(TipoCableSub, "TEXT(100)", Linea, Directa, Falla),
        S(TensionNominalSub, kTexto, Linea, Directa, Falla),
        S(AislamientoSub, kTexto, Linea, Directa, Falla),
        S(LongitudSub, "SHORT", Linea, Directa, Falla),
        S(TuboProtectorSub, kTexto, Linea, Directa, Falla),
        S(EncastadoSub, kTexto, Linea, Directa, Falla),
        S(SinEncastarSub, kTexto, Linea, Directa, Falla),
        S(ConductoEnterradoSub, "SHORT", Linea, Directa, Falla),
        SD(ConductoNeutroSub, kTexto, Linea),
        SD(ConductoProteccionSub, kTexto, Linea),
        S(CaidaParcialSub, "DOUBLE", Linea, Directa, Falla),
        SD(CaidaTotalSub, "DOUBLE", Linea),
        {"EstadoDifSub", "EstadoDifSub", kTexto, Ambito::Linea, escribirEstado, cargarEstado},
    };
    return columnas;
}

#undef L
#undef LC
#undef DV
#undef S
#undef SC
#undef SD

} // namespace ColumnasCuadro
