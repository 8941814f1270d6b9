#include "store/ColumnasCuadro.h"

#include "platform/Conversions.h"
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
T desdeValor(const QVariant &v)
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

// The record part a member belongs to, and its slot count.
template<typename M>
struct Miembro;
template<typename C, typename T, int... S>
struct Miembro<Tabla<T, S...> C::*>
{
    using Clase = C;
    using Valor = T;
    static constexpr int slots = sizeof...(S);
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
void cargarLinea(ProyectoActual &p, int l, int d, const QVariant &v)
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

#undef L
#undef LC
#undef DV

} // namespace ColumnasCuadro
