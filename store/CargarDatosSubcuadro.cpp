#include "store/CargarDatosSubcuadro.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

namespace {

using namespace ValorCampo;

const QVariant &valor(const RecordSet &rs, int fila, int col)
{
    if (col < 0)
        throw KarvoError::itemNotFound();
    return rs.value(fila, col);
}

// The columns shared by both circuit tables, looked up once per result.
struct ColumnasCircuito
{
    int IdDiferencial, IdDiferencialSub, IdPia, Intensidad, Sensibilidad, Disjuntor, Descripcio, InterruptorSub,
        DirectoReceptor, TensionDiferencialSub, SubSinDiferencial, DifClasse, D133a230TriSub, D230a230TriSub,
        MonoA400Sub, PiaSub, SeccionSub, ReceptorSub, KwLineaSub, TipoCableSub, TensionNominalSub, AislamientoSub,
        LongitudSub, TuboProtectorSub, EncastadoSub, SinEncastarSub, ConductoEnterradoSub, CaidaParcialSub,
        EstadoDifSub;

    ColumnasCircuito(const RecordSet &rs, const char *sufijo)
    {
        auto c = [&](const char *n) { return rs.indexOf(QString::fromUtf8(n)); };
#define COL(n) n = c(#n)
        COL(IdDiferencial);
        COL(IdDiferencialSub);
        COL(IdPia);
        COL(Intensidad);
        COL(Sensibilidad);
        COL(Disjuntor);
        Descripcio = rs.indexOf(QStringLiteral("Descripcio") + QLatin1String(sufijo));
        COL(InterruptorSub);
        COL(DirectoReceptor);
        COL(TensionDiferencialSub);
        COL(SubSinDiferencial);
        DifClasse = rs.indexOf(QStringLiteral("DifClasseSub") + QLatin1String(sufijo));
        COL(D133a230TriSub);
        COL(D230a230TriSub);
        COL(MonoA400Sub);
        COL(PiaSub);
        COL(SeccionSub);
        COL(ReceptorSub);
        COL(KwLineaSub);
        COL(TipoCableSub);
        COL(TensionNominalSub);
        COL(AislamientoSub);
        COL(LongitudSub);
        COL(TuboProtectorSub);
        COL(EncastadoSub);
        COL(SinEncastarSub);
        COL(ConductoEnterradoSub);
        COL(CaidaParcialSub);
        COL(EstadoDifSub);
#undef COL
    }
};

// The feeder columns of both feeder tables.
struct ColumnasAlimentacion
{
    int IdDiferencial, Disjuntor, InterruptorSub, DirectoReceptor, TensionSubcuadro, KwDisjuntor, SeccionDisjuntor,
        TipoCableDisjuntor, TensionNominalDisjuntor, AislamientoDisjuntor, LongitudDisjuntor, TuboProtectorDisjuntor,
        EncastadoDisjuntor, SinEncastarDisjuntor, ConductoEnterradoDisjuntor, CaidaParcialDisjuntor,
        CaidaTotalDisjuntor;

    explicit ColumnasAlimentacion(const RecordSet &rs)
    {
        auto c = [&](const char *n) { return rs.indexOf(QString::fromUtf8(n)); };
#define COL(n) n = c(#n)
        COL(IdDiferencial);
        COL(Disjuntor);
        COL(InterruptorSub);
        COL(DirectoReceptor);
        COL(TensionSubcuadro);
        COL(KwDisjuntor);
        COL(SeccionDisjuntor);
        COL(TipoCableDisjuntor);
        COL(TensionNominalDisjuntor);
        COL(AislamientoDisjuntor);
        COL(LongitudDisjuntor);
        COL(TuboProtectorDisjuntor);
        COL(EncastadoDisjuntor);
        COL(SinEncastarDisjuntor);
        COL(ConductoEnterradoDisjuntor);
        COL(CaidaParcialDisjuntor);
        COL(CaidaTotalDisjuntor);
#undef COL
    }
};

double potencia(const QVariant &v)
{
    return esNulo(v) ? 0.0 : doble(v);
}

Variante estado(const QVariant &v)
{
    return esNulo(v) ? Variante(QString()) : variante(v);
}

// The feeder fields of one sub-board of either kind; `sub` gives the
// sub-board's record (and throws when its slot number is out of range).
template<typename Sub>
void cargarAlimentacion(const RecordSet &rs, int f, const ColumnasAlimentacion &k, Sub &&sub, bool iga,
                        FailureReport &informe)
{
    auto v = [&](int col) -> const QVariant & { return valor(rs, f, col); };
    informe.attempt([&] { sub().DisjuntorSub = entero16(v(k.Disjuntor)); });
    informe.attempt([&] { sub().InterruptorSub = entero16(v(k.InterruptorSub)); });
    if (iga)
        informe.attempt([&] { sub().DirectoReceptor = booleano(v(k.DirectoReceptor)); });
    informe.attempt([&] { sub().TensionSubcuadro = entero16(v(k.TensionSubcuadro)); });
    informe.attempt([&] { sub().KwDisjuntor = potencia(v(k.KwDisjuntor)); });
    informe.attempt([&] { sub().SeccionDisjuntor = texto(v(k.SeccionDisjuntor)); });
    informe.attempt([&] { sub().TipoCableDisjuntor = texto(v(k.TipoCableDisjuntor)); });
    informe.attempt([&] { sub().TensionNominalDisjuntor = texto(v(k.TensionNominalDisjuntor)); });
    informe.attempt([&] { sub().AislamientoDisjuntor = texto(v(k.AislamientoDisjuntor)); });
    informe.attempt([&] { sub().LongitudDisjuntor = entero16(v(k.LongitudDisjuntor)); });
    informe.attempt([&] { sub().TuboProtectorDisjuntor = texto(v(k.TuboProtectorDisjuntor)); });
    informe.attempt([&] { sub().EncastadoDisjuntor = texto(v(k.EncastadoDisjuntor)); });
    informe.attempt([&] { sub().SinEncastarDisjuntor = texto(v(k.SinEncastarDisjuntor)); });
    informe.attempt([&] { sub().ConductoEnterradoDisjuntor = texto(v(k.ConductoEnterradoDisjuntor)); });
    informe.attempt([&] { sub().CaidaParcialDisjuntor = doble(v(k.CaidaParcialDisjuntor)); });
    informe.attempt([&] { sub().CaidaTotalDisjuntor = doble(v(k.CaidaTotalDisjuntor)); });
}

void cargarCircuitosPia(const RecordSet &rs, CuadroGeneral &cg, FailureReport &informe)
{
    const ColumnasCircuito k(rs, "Pia");
    for (int f = 0; f < rs.count(); ++f) {
        auto v = [&](int col) -> const QVariant & { return valor(rs, f, col); };
        int d = -1, j = -1, l = -1;
        informe.attempt([&] { d = entero16(v(k.IdDiferencial)); });
        informe.attempt([&] { j = entero16(v(k.IdDiferencialSub)); });
        informe.attempt([&] { l = entero16(v(k.IdPia)); });

        informe.attempt([&] { cg.SubcuadroPia(d).IntensidadSub(j) = entero16(v(k.Intensidad)); });
        informe.attempt([&] { cg.SubcuadroPia(d).SensibilidadSub(j) = entero16(v(k.Sensibilidad)); });
        informe.attempt([&] { cg.SubcuadroPia(d).DisjuntorSub = entero16(v(k.Disjuntor)); });
        informe.attempt([&] { cg.SubcuadroPia(d).Descripcio = texto(v(k.Descripcio)); });
        informe.attempt([&] { cg.SubcuadroPia(d).InterruptorSub = entero16(v(k.InterruptorSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).TensionDiferencialSub(j) = entero16(v(k.TensionDiferencialSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.SubSinDiferencial);
            if (!esNulo(x))
                cg.SubcuadroPia(d).SubSinDiferencial(j) = booleano(x);
        });
        informe.attempt([&] {
            const QVariant &x = v(k.DifClasse);
            if (!esNulo(x))
                cg.SubcuadroPia(d).DifClasseSub(j) = texto(x);
        });
        informe.attempt([&] { cg.SubcuadroPia(d).D133a230TriSub(l, j) = booleano(v(k.D133a230TriSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).D230a230TriSub(l, j) = booleano(v(k.D230a230TriSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).MonoA400Sub(l, j) = booleano(v(k.MonoA400Sub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).PiaSub(l, j) = texto(v(k.PiaSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).SeccionSub(l, j) = texto(v(k.SeccionSub)); });
        informe.attempt([&] {
            const QString receptor = texto(v(k.ReceptorSub));
            cg.SubcuadroPia(d).ReceptorSub(l, j) = receptor;
        });
        // A line with a receiver marks the main-board differential.
        informe.attempt([&] {
            const QVariant &x = v(k.ReceptorSub);
            if (!esNulo(x) && !texto(x).isEmpty())
                cg.TieneSubcuadro(d) = true;
        });
        informe.attempt([&] { cg.SubcuadroPia(d).KwLineaSub(l, j) = potencia(v(k.KwLineaSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).TipoCableSub(l, j) = texto(v(k.TipoCableSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).TensionNominalSub(l, j) = texto(v(k.TensionNominalSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).AislamientoSub(l, j) = texto(v(k.AislamientoSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).LongitudSub(l, j) = entero16(v(k.LongitudSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).TuboProtectorSub(l, j) = texto(v(k.TuboProtectorSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).EncastadoSub(l, j) = texto(v(k.EncastadoSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).SinEncastarSub(l, j) = texto(v(k.SinEncastarSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).ConductoEnterradoSub(l, j) = entero16(v(k.ConductoEnterradoSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).CaidaParcialSub(l, j) = doble(v(k.CaidaParcialSub)); });
        informe.attempt([&] { cg.SubcuadroPia(d).EstadoDifSubLinea(l, j) = estado(v(k.EstadoDifSub)); });
    }
}

void cargarCircuitosIga(const RecordSet &rs, int s, DatosSubcuadroIga &iga, FailureReport &informe)
{
    const ColumnasCircuito k(rs, "Iga");
    for (int f = 0; f < rs.count(); ++f) {
        auto v = [&](int col) -> const QVariant & { return valor(rs, f, col); };
        int j = -1, l = -1;
        informe.attempt([&] { j = entero16(v(k.IdDiferencial)); });
        informe.attempt([&] { l = entero16(v(k.IdPia)); });

        informe.attempt([&] { iga.SubcuadroIga(s).IntensidadSub(j) = entero16(v(k.Intensidad)); });
        informe.attempt([&] { iga.SubcuadroIga(s).SensibilidadSub(j) = entero16(v(k.Sensibilidad)); });
        informe.attempt([&] { iga.SubcuadroIga(s).DisjuntorSub = entero16(v(k.Disjuntor)); });
        informe.attempt([&] { iga.SubcuadroIga(s).Descripcio = texto(v(k.Descripcio)); });
        informe.attempt([&] { iga.SubcuadroIga(s).InterruptorSub = entero16(v(k.InterruptorSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.DirectoReceptor);
            if (!esNulo(x))
                iga.SubcuadroIga(s).DirectoReceptor = booleano(x);
        });
        informe.attempt([&] { iga.SubcuadroIga(s).TensionDiferencialSub(j) = entero16(v(k.TensionDiferencialSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.DifClasse);
            if (!esNulo(x))
                iga.SubcuadroIga(s).DifClasseSub(j) = texto(x);
        });
        informe.attempt([&] {
            const QVariant &x = v(k.SubSinDiferencial);
            if (!esNulo(x))
                iga.SubcuadroIga(s).SubSinDiferencial(j) = booleano(x);
        });
        informe.attempt([&] { iga.SubcuadroIga(s).D133a230TriSub(l, j) = booleano(v(k.D133a230TriSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).D230a230TriSub(l, j) = booleano(v(k.D230a230TriSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).MonoA400Sub(l, j) = booleano(v(k.MonoA400Sub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).PiaSub(l, j) = texto(v(k.PiaSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).SeccionSub(l, j) = texto(v(k.SeccionSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).ReceptorSub(l, j) = texto(v(k.ReceptorSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).KwLineaSub(l, j) = potencia(v(k.KwLineaSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).TipoCableSub(l, j) = texto(v(k.TipoCableSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).TensionNominalSub(l, j) = texto(v(k.TensionNominalSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).AislamientoSub(l, j) = texto(v(k.AislamientoSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).LongitudSub(l, j) = entero16(v(k.LongitudSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).TuboProtectorSub(l, j) = texto(v(k.TuboProtectorSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).EncastadoSub(l, j) = texto(v(k.EncastadoSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).SinEncastarSub(l, j) = texto(v(k.SinEncastarSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).ConductoEnterradoSub(l, j) = entero16(v(k.ConductoEnterradoSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).CaidaParcialSub(l, j) = doble(v(k.CaidaParcialSub)); });
        informe.attempt([&] { iga.SubcuadroIga(s).EstadoDifSub(j) = estado(v(k.EstadoDifSub)); });
    }
}

} // namespace

void CargarDatosSubcuadro(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosSubcuadro"));
    CuadroGeneral &cg = p.cuadroGeneral;
    {
        RecordSet rs;
        informe.attempt([&] {
            rs = db.query(QStringLiteral("SELECT * FROM Subcuadro WHERE IdProyecto=? "
                                         "ORDER BY IdDiferencial,IdDiferencialSub,IdPia"),
                          {numProyecto});
        });
        cargarCircuitosPia(rs, cg, informe);
    }
    RecordSet rs;
    informe.attempt([&] {
        rs = db.query(QStringLiteral("SELECT * FROM CabeceraSubcuadro WHERE IdProyecto=? ORDER BY IdDiferencial"),
                      {numProyecto});
    });
    const ColumnasAlimentacion k(rs);
    for (int f = 0; f < rs.count(); ++f) {
        int d = -1;
        informe.attempt([&] { d = entero16(valor(rs, f, k.IdDiferencial)); });
        cargarAlimentacion(rs, f, k, [&]() -> Subcuadro & { return cg.SubcuadroPia(d); }, false, informe);
    }
    informe.showIfFailed();
}

void CargarDatosSubcuadroIga(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosSubcuadroIga"));
    DatosSubcuadroIga &iga = p.subcuadrosIga;
    for (int s = 0; s <= 7; ++s) {
        RecordSet rs;
        informe.attempt([&] {
            rs = db.query(QStringLiteral("SELECT * FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=? "
                                         "ORDER BY IdDiferencial,IdPia"),
                          {numProyecto, s});
        });
        cargarCircuitosIga(rs, s, iga, informe);
    }
    for (int s = 0; s <= 7; ++s) {
        RecordSet rs;
        informe.attempt([&] {
            rs = db.query(QStringLiteral("SELECT * FROM CabeceraSubcuadroIga WHERE IdProyecto=? AND SubCuadro=? "
                                         "ORDER BY SubCuadro"),
                          {numProyecto, s});
        });
        if (rs.count() > 0)
            cargarAlimentacion(rs, 0, ColumnasAlimentacion(rs), [&]() -> Subcuadro & { return iga.SubcuadroIga(s); },
                               true, informe);
    }
    informe.showIfFailed();
}
