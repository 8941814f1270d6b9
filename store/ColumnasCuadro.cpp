/*
 * Defines how each main-board and sub-board column is written from memory and loaded back. An
 * entry of a list carries plain function pointers, instantiated from templates on the member, its
 * form and its Null rule, so a caller walks the list without knowing any field's type. Writing
 * goes from the member through celda or celdaSub to a QVariant; loading converts the cell first
 * and then assigns through the same accessors. Derived values come from separate records that must
 * be computed before a save, and they have no loader. Failures leave as exceptions for the caller
 * to catch column by column.
 */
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

// The main-board functions handle NuloSiCero, CeroSiVacio and ConInterruptor; the sub-board ones
// handle NuloSiCero, CeroSiVacio and EnteroEnTexto. A form used on the side that lacks it still
// compiles and is treated as Directa.
enum class Forma {
    Directa,        // the field's own type
    NuloSiCero,     // 0 is kept as Null, and a Null loads as 0
    // One way only: a field saved empty comes back as "0", not as the empty text.
    CeroSiVacio,    // the empty text is kept as "0"
    EnteroEnTexto,  // a whole number's text kept as the number: the empty text as 0, and 0 loads as the empty text
    ConInterruptor, // the cable type, ";" and the rating of the differential's switch (InterruptorDif)
    Derivada,       // derived before the save (ProyectoActual::derivados): written, never loaded
};

enum class SiNulo {
    // No branch tests for this: the failure comes from the conversion meeting the Null. NuloSiCero
    // takes precedence, so PotenciaPia, though marked Falla, loads a Null as 0.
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
    // A calculated value is unwrapped and passed through again, so a qint16 inside it is also
    // widened to int.
    if constexpr (EsCalculado<T>::value)
        return aValor(v.valor());
    else if constexpr (std::is_same_v<T, qint16>)
        return int(v);
    else
        return QVariant(v);
}

// The type of the field, not of the cell, selects the conversion. Whatever is not text, qint16 or
// double falls to booleano, so a field of a new type needs a branch of its own.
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
    // Counts the dimensions, not the elements: Tabla<qint16, 4> has 1 and Tabla<qint16, 4, 6> has
    // 2. The accessors use this to decide how many subscripts to pass.
    static constexpr int slots = sizeof...(S);
};
template<typename M>
struct Miembro;
// Splits a pointer to member into its class and value type: double LineaCircuito::* gives Clase
// LineaCircuito, Valor double and slots 0.
template<typename C, typename T>
struct Miembro<T C::*> : Ranuras<T>
{
    using Clase = C;
};

// The parentheses in the returns matter: with decltype(auto) they yield a reference, while a bare
// member name would return a copy and assignments through celda would be lost. A const project
// gives a const reference.
template<typename C, typename P>
decltype(auto) parte(P &p)
{
    if constexpr (std::is_same_v<C, CuadroDerivado>)
        return (p.derivados.cuadroGeneral);
    else
        return (p.cuadroGeneral);
}

// The main board's field at line l of differential d, or at d alone; a
// field of LineaCircuito is line l's.
template<auto M, typename P>
decltype(auto) celda(P &p, int l, int d)
{
    using Mi = Miembro<decltype(M)>;
    if constexpr (std::is_same_v<typename Mi::Clase, LineaCircuito>) {
        return (p.cuadroGeneral.Linea(l, d).*M);
    } else {
        auto &t = parte<typename Mi::Clase>(p).*M;
        // One dimension means a value per differential, so the line is ignored. A plain value has
        // no branch here, unlike in celdaSub, and could not be listed for the main board.
        if constexpr (Mi::slots == 1)
            return (t(d));
        else
            return (t(l, d));
    }
}

// A whole number's text as the number kept (EnteroEnTexto).
QVariant enteroDeTexto(const QString &v)
{
    // "16" gives 16 and the empty text gives 0, which must be tested first because it is not a
    // number to convert.
    return v.isEmpty() ? 0 : int(Conversions::toInt16(Conversions::textToNumber(v)));
}

// With ConInterruptor, cable type "RV" on a differential rated 40 is written as "RV;40". The
// rating belongs to the differential, so each of its lines repeats it.
template<auto M, Forma F>
QVariant escribirLinea(const ProyectoActual &p, int l, int d)
{
    const auto &v = celda<M>(p, l, d);
    // An invalid QVariant stands for Null: a power of 0 leaves the column Null, while 2.5 is
    // written as 2.5.
    if constexpr (F == Forma::NuloSiCero)
        return v == 0 ? QVariant() : QVariant(v);
    else if constexpr (F == Forma::CeroSiVacio)
        return v.isEmpty() ? QStringLiteral("0") : v;
    else if constexpr (F == Forma::ConInterruptor)
        return v + QLatin1Char(';') + QString::number(p.cuadroGeneral.InterruptorDif(d));
    else
        return aValor(v);
}

// Inverse of escribirLinea for one cell. Apart from ConInterruptor, which sets two fields, a
// failed conversion leaves the field untouched.
template<auto M, Forma F, SiNulo N>
void cargarLinea(ProyectoActual &p, int l, int d, const Cell &v)
{
    using T = typename Miembro<decltype(M)>::Valor;
    // Has to come before any conversion, which would turn the Null into a failure.
    if constexpr (N == SiNulo::Conserva) {
        if (esNulo(v))
            return;
    }
    if constexpr (F == Forma::NuloSiCero) {
        // The Null is caught before desdeValor sees it, so it becomes 0 instead of failing.
        const T x = esNulo(v) ? T() : desdeValor<T>(v);
        celda<M>(p, l, d) = x;
    } else if constexpr (F == Forma::ConInterruptor) {
        // Both parts are assigned; the later failure is the one reported.
        QString tipo;
        // If the cell cannot be read as text, as with a Null, the rating is set to 0, the cable
        // type keeps its old value and the failure goes on to the caller.
        try {
            tipo = texto(v);
        } catch (const KarvoError &) {
            p.cuadroGeneral.InterruptorDif(d) = 0;
            throw;
        }
        std::optional<KarvoError> fallo;
        // "RV;40" splits into type "RV" and rating 40; "RV" alone is all type and has rating 0;
        // ";25" gives an empty type and 25.
        const qsizetype sep = tipo.indexOf(QLatin1Char(';'));
        try {
            celda<M>(p, l, d) = sep >= 0 ? tipo.left(sep) : tipo;
        } catch (const KarvoError &e) {
            // Held back, not thrown at once, so that the rating is still assigned.
            fallo = e;
        }
        try {
            // Converted before the assignment, so a rating that is not a number leaves
            // InterruptorDif as it was. Lines of one differential share this field, and the one
            // loaded last decides it.
            const qint16 x = sep >= 0 ? Conversions::toInt16(Conversions::textToNumber(tipo.mid(sep + 1))) : qint16(0);
            p.cuadroGeneral.InterruptorDif(d) = x;
        } catch (const KarvoError &e) {
            fallo = e;
        }
        if (fallo)
            throw *fallo;
    } else {
        // Converting first also settles which failure is reported: with both a bad cell and a bad
        // subscript, it is the cell's.
        const T x = desdeValor<T>(v);
        celda<M>(p, l, d) = x;
    }
}

// A field of a main-board line (LineaCircuito) under its column.
#define LL(columna, campo, tipo, forma, nulo)                                                                        \
    Columna<ProyectoActual>                                                                                          \
    {                                                                                                                \
        columna, tipo, escribirLinea<&LineaCircuito::campo, Forma::forma>,                                           \
            cargarLinea<&LineaCircuito::campo, Forma::forma, SiNulo::nulo>                                             \
    }
// A stored field; a differential field of CuadroGeneral.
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
    // Serves both the stored record and the derived one, since R is deduced. Unlike celda it
    // accepts a plain member, as a sub-board has fields of its own that need no subscript.
    if constexpr (std::is_same_v<typename Mi::Clase, LineaCircuito>)
        return (r.Linea(l, j).*M);
    else if constexpr (Mi::slots == 0)
        return (r.*M);
    else if constexpr (Mi::slots == 1)
        return ((r.*M)(j));
    else
        return ((r.*M)(l, j));
}

// Takes both records, and a flag it does not use, so that all writers share one signature and fit
// the same table, including escribirEstado, which does need the flag.
template<auto M, Forma F>
QVariant escribirSub(const Subcuadro &s, const SubcuadroDerivado &x, int l, int j, bool)
{
    using Mi = Miembro<decltype(M)>;
    // The member's class picks the record at compile time. The explicit reference return type
    // keeps the lambda from copying the field.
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
    else if constexpr (F == Forma::EnteroEnTexto)
        return enteroDeTexto(v);
    else
        return aValor(v);
}

// The sub-board of a row; its slot number was out of range when none.
Subcuadro &delaFila(Subcuadro *s)
{
    // The check waits until a column is assigned, so an out-of-range slot counts as an ordinary
    // failure of that column and not as a null dereference.
    if (!s)
        throw KarvoError::subscriptOutOfRange();
    return *s;
}

// The sub-board is resolved last. A Null under Conserva therefore returns without failure even
// when the slot is out of range, and a bad cell is reported ahead of a bad slot.
template<auto M, Forma F, SiNulo N>
void cargarSub(Subcuadro *s, int l, int j, const Cell &v, bool)
{
    using T = typename Miembro<decltype(M)>::Valor;
    if constexpr (N == SiNulo::Conserva) {
        if (esNulo(v))
            return;
    }
    if constexpr (F == Forma::EnteroEnTexto) {
        // 25 loads as "25" and 0 as the empty text. A field holding the text "0" is saved as 0 and
        // so comes back empty.
        const qint16 n = entero16(v);
        celdaSub<M>(delaFila(s), l, j) = n == 0 ? QString() : QString::number(n);
    } else {
        // T() is 0 for the numeric fields that use NuloSiCero; for other forms a Null goes on to
        // the conversion.
        const T x = (F == Forma::NuloSiCero && esNulo(v)) ? T() : desdeValor<T>(v);
        celdaSub<M>(delaFila(s), l, j) = x;
    }
}

// The back colour of differential j's button: kept in each line slot by a
// hung sub-board, once per differential by an optional one; a colour
// number is written as its decimal text, and a Null loads as the empty text.
QVariant escribirEstado(const Subcuadro &s, const SubcuadroDerivado &, int l, int j, bool iga)
{
    // The two kinds keep the colour in different fields, so the flag must match the list's use:
    // with iga the line is ignored and each line of differential j yields the same colour.
    const Variante &v = iga ? s.EstadoDifSub(j) : s.EstadoDifSubLinea(l, j);
    // The column is text, so a colour number 255 is written as "255"; anything else goes out in
    // its own base value.
    return v.esNumero() ? QVariant(v.texto()) : v.aValorBase();
}

void cargarEstado(Subcuadro *s, int l, int j, const Cell &v, bool iga)
{
    // The Null is replaced before conversion. With iga, the rows of one differential write to the
    // same slot, so the last one loaded stands.
    const Variante x = esNulo(v) ? Variante(QString()) : variante(v);
    (iga ? delaFila(s).EstadoDifSub(j) : delaFila(s).EstadoDifSubLinea(l, j)) = x;
}

// Writes a fixed text whatever the record holds. Its entry, ReceptorDisjuntor, has no loader
// because there is no field to restore.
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
// Takes a name for each kind: SC("DescripcioPia", "DescripcioIga", ...) binds one field to two
// columns, while nullptr as the first name, as for DirectoReceptor, keeps the column out of the
// "Pia" boards.
#define SC(pia, iga, campo, tipo, ambito, forma, nulo)                                                               \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        pia, iga, tipo, Ambito::ambito, escribirSub<&Subcuadro::campo, Forma::forma>,                                 \
            cargarSub<&Subcuadro::campo, Forma::forma, SiNulo::nulo>                                                   \
    }
// A field of a sub-board's line (LineaCircuito) under the same column in
// both kinds.
#define SL(columna, campo, tipo, forma, nulo)                                                                        \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        columna, columna, tipo, Ambito::Linea, escribirSub<&LineaCircuito::campo, Forma::forma>,                      \
            cargarSub<&LineaCircuito::campo, Forma::forma, SiNulo::nulo>                                               \
    }
// The null loader is what makes readers skip the column. The derived record must be up to date
// before a save, since nothing here computes it.
#define SD(campo, tipo, ambito)                                                                                      \
    ColumnaSubcuadro                                                                                                 \
    {                                                                                                                \
        #campo, #campo, tipo, Ambito::ambito, escribirSub<&SubcuadroDerivado::campo, Forma::Derivada>, nullptr        \
    }

} // namespace

// Mixes fields of a line with fields of its differential. The latter, such as IntensidadDif, give
// the same value for each line l, and on loading the last row read for a differential decides
// them.
const QList<Columna<ProyectoActual>> &detalleProyecto()
{
    // Order and names are independent of the fields: "ValorPia" is LineaCircuito's Pia, and
    // "Intensidad" is IntensidadDif. DifClasse and DifSinDiferencial are the two that keep their
    // field on a Null.
    static const QList<Columna<ProyectoActual>> columnas = {
        LC("Intensidad", IntensidadDif, "SHORT", Directa, Falla),
        LC("Sensibilidad", SensibilidadDif, "SHORT", Directa, Falla),
        LL("ValorPia", Pia, kTexto, Directa, Falla),
        LL("SeccionPia", Seccion, kTexto, Directa, Falla),
        LL("ReceptorPia", Receptor, kTexto, Directa, Falla),
        L(TensionDif, "SHORT", Directa, Falla),
        L(DifClasse, nullptr, Directa, Conserva),
        L(DifSinDiferencial, nullptr, Directa, Conserva),
        DV(TipoTensionPia, kTexto),
        LL("PotenciaPia", Kw, "DOUBLE", NuloSiCero, Falla),
        DV(CosPia, "DOUBLE"),
        LL("LongitudPia", Longitud, "SHORT", Directa, Falla),
        DV(MomentPia, "DOUBLE"),
        LL("CparcialPia", CaidaParcial, "DOUBLE", Directa, Falla),
        DV(CtotalPia, "DOUBLE"),
        LL("TipoConductoPia", TipoCable, "TEXT(100)", ConInterruptor, Falla),
        LL("TensionNominalAillPia", TensionNominal, kTexto, CeroSiVacio, Falla),
        LL("AislamientoPia", Aislamiento, kTexto, Directa, Falla),
        LL("ConTuboPia", TuboProtector, kTexto, Directa, Falla),
        LL("EncastadoPia", Encastado, kTexto, Directa, Falla),
        LL("SinEncastarPia", SinEncastar, kTexto, Directa, Falla),
        LL("ConductoEnterradoPia", Enterrado, kTexto, Directa, Falla),
        DV(ConductoNeutroPia, kTexto),
        DV(ConductoProteccionPia, kTexto),
        LL("D133a230Tri", D133a230Tri, "LOGICAL", Directa, Falla),
        LL("D230a230Tri", D230a230Tri, "LOGICAL", Directa, Falla),
        LL("MonoA400", MonoA400, "LOGICAL", Directa, Falla),
    };
    return columnas;
}

// Columns of the single row that describes a sub-board's feed, all scoped to the sub-board, so
// line and differential do not matter. Disjuntor, InterruptorSub and DirectoReceptor also appear
// in circuitoSubcuadro, bound to the same fields; a Null DirectoReceptor fails here but is ignored
// there.
const QList<ColumnaSubcuadro> &alimentacionSubcuadro()
{
    // ConductoEnterradoDisjuntor is text with "0" for empty, whereas the circuit list keeps its
    // counterpart as a number. The two forms load differently: "0" comes back as "0" here and as
    // the empty text there.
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

// Columns of one circuit row, which also carries values of its differential and of the whole
// sub-board. Those repeat from row to row, so after a load the last row read stands for them.
const QList<ColumnaSubcuadro> &circuitoSubcuadro()
{
    // The loader of the "Pia" boards searches this list for the name "ReceptorSub" to mark the
    // main-board differential. Renaming that entry would end the marking without any failure, so
    // both places must change together.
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
        SL("D133a230TriSub", D133a230Tri, "LOGICAL", Directa, Falla),
        SL("D230a230TriSub", D230a230Tri, "LOGICAL", Directa, Falla),
        SL("MonoA400Sub", MonoA400, "LOGICAL", Directa, Falla),
        SL("PiaSub", Pia, kTexto, Directa, Falla),
        SL("SeccionSub", Seccion, kTexto, Directa, Falla),
        SL("ReceptorSub", Receptor, kTexto, Directa, Falla),
        SL("KwLineaSub", Kw, "DOUBLE", NuloSiCero, Falla),
        SL("TipoCableSub", TipoCable, "TEXT(100)", Directa, Falla),
        SL("TensionNominalSub", TensionNominal, kTexto, Directa, Falla),
        SL("AislamientoSub", Aislamiento, kTexto, Directa, Falla),
        SL("LongitudSub", Longitud, "SHORT", Directa, Falla),
        SL("TuboProtectorSub", TuboProtector, kTexto, Directa, Falla),
        SL("EncastadoSub", Encastado, kTexto, Directa, Falla),
        SL("SinEncastarSub", SinEncastar, kTexto, Directa, Falla),
        SL("ConductoEnterradoSub", Enterrado, "SHORT", EnteroEnTexto, Falla),
        SD(ConductoNeutroSub, kTexto, Linea),
        SD(ConductoProteccionSub, kTexto, Linea),
        SL("CaidaParcialSub", CaidaParcial, "DOUBLE", Directa, Falla),
        SD(CaidaTotalSub, "DOUBLE", Linea),
        {"EstadoDifSub", "EstadoDifSub", kTexto, Ambito::Linea, escribirEstado, cargarEstado},
    };
    return columnas;
}

#undef L
#undef LL
#undef LC
#undef DV
#undef S
#undef SC
#undef SL
#undef SD

} // namespace ColumnasCuadro
