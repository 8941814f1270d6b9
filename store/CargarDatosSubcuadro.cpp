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

// The feeder fields of one sub-board of either family; F gives the field of
// a name at the sub-board's slot.
template<typename Campos>
void cargarAlimentacion(const RecordSet &rs, int f, const ColumnasAlimentacion &k, Campos &&campos,
                        FailureReport &informe)
{
    auto v = [&](int col) -> const QVariant & { return valor(rs, f, col); };
    informe.attempt([&] { campos.Disjuntor() = entero16(v(k.Disjuntor)); });
    informe.attempt([&] { campos.InterruptorSub() = entero16(v(k.InterruptorSub)); });
    campos.directoReceptor(informe, v, k);
    informe.attempt([&] { campos.TensionSubcuadro() = entero16(v(k.TensionSubcuadro)); });
    informe.attempt([&] { campos.KwDisjuntor() = potencia(v(k.KwDisjuntor)); });
    informe.attempt([&] { campos.SeccionDisjuntor() = texto(v(k.SeccionDisjuntor)); });
    informe.attempt([&] { campos.TipoCableDisjuntor() = texto(v(k.TipoCableDisjuntor)); });
    informe.attempt([&] { campos.TensionNominalDisjuntor() = texto(v(k.TensionNominalDisjuntor)); });
    informe.attempt([&] { campos.AislamientoDisjuntor() = texto(v(k.AislamientoDisjuntor)); });
    informe.attempt([&] { campos.LongitudDisjuntor() = entero16(v(k.LongitudDisjuntor)); });
    informe.attempt([&] { campos.TuboProtectorDisjuntor() = texto(v(k.TuboProtectorDisjuntor)); });
    informe.attempt([&] { campos.EncastadoDisjuntor() = texto(v(k.EncastadoDisjuntor)); });
    informe.attempt([&] { campos.SinEncastarDisjuntor() = texto(v(k.SinEncastarDisjuntor)); });
    informe.attempt([&] { campos.ConductoEnterradoDisjuntor() = texto(v(k.ConductoEnterradoDisjuntor)); });
    informe.attempt([&] { campos.CaidaParcialDisjuntor() = doble(v(k.CaidaParcialDisjuntor)); });
    informe.attempt([&] { campos.CaidaTotalDisjuntor() = doble(v(k.CaidaTotalDisjuntor)); });
}

#define CAMPO_PIA(n)                                                                                               \
    auto &n() { return cg.n##Pia(d); }
struct AlimentacionPia
{
    CuadroGeneral &cg;
    int d;
    auto &Disjuntor() { return cg.DisjuntorSubPia(d); }
    auto &InterruptorSub() { return cg.InterruptorSubPia(d); }
    template<typename V>
    void directoReceptor(FailureReport &, V &&, const ColumnasAlimentacion &)
    {
    }
    CAMPO_PIA(TensionSubcuadro)
    CAMPO_PIA(KwDisjuntor)
    CAMPO_PIA(SeccionDisjuntor)
    CAMPO_PIA(TipoCableDisjuntor)
    CAMPO_PIA(TensionNominalDisjuntor)
    CAMPO_PIA(AislamientoDisjuntor)
    CAMPO_PIA(LongitudDisjuntor)
    CAMPO_PIA(TuboProtectorDisjuntor)
    CAMPO_PIA(EncastadoDisjuntor)
    CAMPO_PIA(SinEncastarDisjuntor)
    CAMPO_PIA(ConductoEnterradoDisjuntor)
    CAMPO_PIA(CaidaParcialDisjuntor)
    CAMPO_PIA(CaidaTotalDisjuntor)
};
#undef CAMPO_PIA

#define CAMPO_IGA(n)                                                                                               \
    auto &n() { return iga.n##Iga(s); }
struct AlimentacionIga
{
    DatosSubcuadroIga &iga;
    int s;
    auto &Disjuntor() { return iga.DisjuntorSubIga(s); }
    auto &InterruptorSub() { return iga.InterruptorSubIga(s); }
    template<typename V>
    void directoReceptor(FailureReport &informe, V &&v, const ColumnasAlimentacion &k)
    {
        informe.attempt([&] { iga.DirectoReceptorIga(s) = booleano(v(k.DirectoReceptor)); });
    }
    CAMPO_IGA(TensionSubcuadro)
    CAMPO_IGA(KwDisjuntor)
    CAMPO_IGA(SeccionDisjuntor)
    CAMPO_IGA(TipoCableDisjuntor)
    CAMPO_IGA(TensionNominalDisjuntor)
    CAMPO_IGA(AislamientoDisjuntor)
    CAMPO_IGA(LongitudDisjuntor)
    CAMPO_IGA(TuboProtectorDisjuntor)
    CAMPO_IGA(EncastadoDisjuntor)
    CAMPO_IGA(SinEncastarDisjuntor)
    CAMPO_IGA(ConductoEnterradoDisjuntor)
    CAMPO_IGA(CaidaParcialDisjuntor)
    CAMPO_IGA(CaidaTotalDisjuntor)
};
#undef CAMPO_IGA

void cargarCircuitosPia(const RecordSet &rs, CuadroGeneral &cg, FailureReport &informe)
{
    const ColumnasCircuito k(rs, "Pia");
    for (int f = 0; f < rs.count(); ++f) {
        auto v = [&](int col) -> const QVariant & { return valor(rs, f, col); };
        int d = -1, j = -1, l = -1;
        informe.attempt([&] { d = entero16(v(k.IdDiferencial)); });
        informe.attempt([&] { j = entero16(v(k.IdDiferencialSub)); });
        informe.attempt([&] { l = entero16(v(k.IdPia)); });

        informe.attempt([&] { cg.IntensidadSubPia(j, d) = entero16(v(k.Intensidad)); });
        informe.attempt([&] { cg.SensibilidadSubPia(j, d) = entero16(v(k.Sensibilidad)); });
        informe.attempt([&] { cg.DisjuntorSubPia(d) = entero16(v(k.Disjuntor)); });
        informe.attempt([&] { cg.DescripcioPia(d) = texto(v(k.Descripcio)); });
        informe.attempt([&] { cg.InterruptorSubPia(d) = entero16(v(k.InterruptorSub)); });
        informe.attempt([&] { cg.TensionDiferencialSubPia(j, d) = entero16(v(k.TensionDiferencialSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.SubSinDiferencial);
            if (!esNulo(x))
                cg.SubSinDiferencialPia(j, d) = booleano(x);
        });
        informe.attempt([&] {
            const QVariant &x = v(k.DifClasse);
            if (!esNulo(x))
                cg.DifClasseSubPia(j, d) = texto(x);
        });
        informe.attempt([&] { cg.D133a230TriSubPia(l, j, d) = booleano(v(k.D133a230TriSub)); });
        informe.attempt([&] { cg.D230a230TriSubPia(l, j, d) = booleano(v(k.D230a230TriSub)); });
        informe.attempt([&] { cg.MonoA400SubPia(l, j, d) = booleano(v(k.MonoA400Sub)); });
        informe.attempt([&] { cg.PiaSubPia(l, j, d) = texto(v(k.PiaSub)); });
        informe.attempt([&] { cg.SeccionSubPia(l, j, d) = texto(v(k.SeccionSub)); });
        informe.attempt([&] {
            const QString receptor = texto(v(k.ReceptorSub));
            cg.ReceptorSubPia(l, j, d) = receptor;
        });
        // A line with a receiver marks the main-board differential.
        informe.attempt([&] {
            const QVariant &x = v(k.ReceptorSub);
            if (!esNulo(x) && !texto(x).isEmpty())
                cg.TieneSubcuadro(d) = true;
        });
        informe.attempt([&] { cg.KwLineaSubPia(l, j, d) = potencia(v(k.KwLineaSub)); });
        informe.attempt([&] { cg.TipoCableSubPia(l, j, d) = texto(v(k.TipoCableSub)); });
        informe.attempt([&] { cg.TensionNominalSubPia(l, j, d) = texto(v(k.TensionNominalSub)); });
        informe.attempt([&] { cg.AislamientoSubPia(l, j, d) = texto(v(k.AislamientoSub)); });
        informe.attempt([&] { cg.LongitudSubPia(l, j, d) = entero16(v(k.LongitudSub)); });
        informe.attempt([&] { cg.TuboProtectorSubPia(l, j, d) = texto(v(k.TuboProtectorSub)); });
        informe.attempt([&] { cg.EncastadoSubPia(l, j, d) = texto(v(k.EncastadoSub)); });
        informe.attempt([&] { cg.SinEncastarSubPia(l, j, d) = texto(v(k.SinEncastarSub)); });
        informe.attempt([&] { cg.ConductoEnterradoSubPia(l, j, d) = entero16(v(k.ConductoEnterradoSub)); });
        informe.attempt([&] { cg.CaidaParcialSubPia(l, j, d) = doble(v(k.CaidaParcialSub)); });
        informe.attempt([&] { cg.EstadoDifSubPia(l, j, d) = estado(v(k.EstadoDifSub)); });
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

        informe.attempt([&] { iga.IntensidadSubIga(s, j) = entero16(v(k.Intensidad)); });
        informe.attempt([&] { iga.SensibilidadSubIga(s, j) = entero16(v(k.Sensibilidad)); });
        informe.attempt([&] { iga.DisjuntorSubIga(s) = entero16(v(k.Disjuntor)); });
        informe.attempt([&] { iga.DescripcioIga(s) = texto(v(k.Descripcio)); });
        informe.attempt([&] { iga.InterruptorSubIga(s) = entero16(v(k.InterruptorSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.DirectoReceptor);
            if (!esNulo(x))
                iga.DirectoReceptorIga(s) = booleano(x);
        });
        informe.attempt([&] { iga.TensionDiferencialSubIga(s, j) = entero16(v(k.TensionDiferencialSub)); });
        informe.attempt([&] {
            const QVariant &x = v(k.DifClasse);
            if (!esNulo(x))
                iga.DifClasseSubIga(s, j) = texto(x);
        });
        informe.attempt([&] {
            const QVariant &x = v(k.SubSinDiferencial);
            if (!esNulo(x))
                iga.SubSinDiferencialIga(s, j) = booleano(x);
        });
        informe.attempt([&] { iga.D133a230TriSubIga(s, l, j) = booleano(v(k.D133a230TriSub)); });
        informe.attempt([&] { iga.D230a230TriSubIga(s, l, j) = booleano(v(k.D230a230TriSub)); });
        informe.attempt([&] { iga.MonoA400SubIga(s, l, j) = booleano(v(k.MonoA400Sub)); });
        informe.attempt([&] { iga.PiaSubIga(s, l, j) = texto(v(k.PiaSub)); });
        informe.attempt([&] { iga.SeccionSubIga(s, l, j) = texto(v(k.SeccionSub)); });
        informe.attempt([&] { iga.ReceptorSubIga(s, l, j) = texto(v(k.ReceptorSub)); });
        informe.attempt([&] { iga.KwLineaSubIga(s, l, j) = potencia(v(k.KwLineaSub)); });
        informe.attempt([&] { iga.TipoCableSubIga(s, l, j) = texto(v(k.TipoCableSub)); });
        informe.attempt([&] { iga.TensionNominalSubIga(s, l, j) = texto(v(k.TensionNominalSub)); });
        informe.attempt([&] { iga.AislamientoSubIga(s, l, j) = texto(v(k.AislamientoSub)); });
        informe.attempt([&] { iga.LongitudSubIga(s, l, j) = entero16(v(k.LongitudSub)); });
        informe.attempt([&] { iga.TuboProtectorSubIga(s, l, j) = texto(v(k.TuboProtectorSub)); });
        informe.attempt([&] { iga.EncastadoSubIga(s, l, j) = texto(v(k.EncastadoSub)); });
        informe.attempt([&] { iga.SinEncastarSubIga(s, l, j) = texto(v(k.SinEncastarSub)); });
        informe.attempt([&] { iga.ConductoEnterradoSubIga(s, l, j) = entero16(v(k.ConductoEnterradoSub)); });
        informe.attempt([&] { iga.CaidaParcialSubIga(s, l, j) = doble(v(k.CaidaParcialSub)); });
        informe.attempt([&] { iga.EstadoDifSubIga(s, j) = estado(v(k.EstadoDifSub)); });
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
        cargarAlimentacion(rs, f, k, AlimentacionPia{cg, d}, informe);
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
            cargarAlimentacion(rs, 0, ColumnasAlimentacion(rs), AlimentacionIga{iga, s}, informe);
    }
    informe.showIfFailed();
}
