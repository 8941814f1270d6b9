#include "store/GrabarSubcuadros.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/BorrarFilas.h"
#include "store/EscritorFilas.h"
#include "store/ProyectoActual.h"

namespace {

// ---- Feeders ----

enum ColAlimentacion {
    A_IdProyecto,
    A_Clave, // IdDiferencial, or SubCuadro
    A_Disjuntor,
    A_InterruptorSub,
    A_TensionSubcuadro,
    A_CosDisjuntor,
    A_SeccionDisjuntor,
    A_ReceptorDisjuntor,
    A_KwDisjuntor,
    A_TipoCableDisjuntor,
    A_TensionNominalDisjuntor,
    A_AislamientoDisjuntor,
    A_LongitudDisjuntor,
    A_TuboProtectorDisjuntor,
    A_EncastadoDisjuntor,
    A_SinEncastarDisjuntor,
    A_ConductoEnterradoDisjuntor,
    A_CaidaParcialDisjuntor,
    A_CaidaTotalDisjuntor,
    A_ConductoNeutroDisjuntor,
    A_ConductoProteccionDisjuntor,
    A_DirectoReceptor, // optional sub-boards only
};

QStringList columnasAlimentacion(bool iga)
{
    QStringList c = {
        QStringLiteral("IdProyecto"),
        iga ? QStringLiteral("SubCuadro") : QStringLiteral("IdDiferencial"),
        QStringLiteral("Disjuntor"),
        QStringLiteral("InterruptorSub"),
        QStringLiteral("TensionSubcuadro"),
        QStringLiteral("CosDisjuntor"),
        QStringLiteral("SeccionDisjuntor"),
        QStringLiteral("ReceptorDisjuntor"),
        QStringLiteral("KwDisjuntor"),
        QStringLiteral("TipoCableDisjuntor"),
        QStringLiteral("TensionNominalDisjuntor"),
        QStringLiteral("AislamientoDisjuntor"),
        QStringLiteral("LongitudDisjuntor"),
        QStringLiteral("TuboProtectorDisjuntor"),
        QStringLiteral("EncastadoDisjuntor"),
        QStringLiteral("SinEncastarDisjuntor"),
        QStringLiteral("ConductoEnterradoDisjuntor"),
        QStringLiteral("CaidaParcialDisjuntor"),
        QStringLiteral("CaidaTotalDisjuntor"),
        QStringLiteral("ConductoNeutroDisjuntor"),
        QStringLiteral("ConductoProteccionDisjuntor"),
    };
    if (iga)
        c.append(QStringLiteral("DirectoReceptor"));
    return c;
}

struct Alimentacion
{
    qint16 disjuntor, interruptor, tension;
    const QString &seccion;
    double kw;
    const QString &tipoCable, &tensionNominal, &aislamiento;
    qint16 longitud;
    const QString &tubo, &encastado, &sinEncastar, &enterrado;
    double caidaParcial, caidaTotal;
};

void escribirAlimentacion(EscritorFilas &w, qint16 numProyecto, int clave, const Alimentacion &a,
                          const SubcuadroDerivado &x)
{
    w.poner(A_IdProyecto, int(numProyecto));
    w.poner(A_Clave, clave);
    w.poner(A_Disjuntor, int(a.disjuntor));
    w.poner(A_InterruptorSub, int(a.interruptor));
    w.poner(A_TensionSubcuadro, int(a.tension));
    w.poner(A_CosDisjuntor, x.CosDisjuntor);
    w.poner(A_SeccionDisjuntor, a.seccion);
    w.poner(A_ReceptorDisjuntor, QStringLiteral("Tram Disjuntor"));
    w.poner(A_KwDisjuntor, a.kw == 0 ? QVariant() : QVariant(a.kw));
    w.poner(A_TipoCableDisjuntor, a.tipoCable);
    w.poner(A_TensionNominalDisjuntor, a.tensionNominal);
    w.poner(A_AislamientoDisjuntor, a.aislamiento);
    w.poner(A_LongitudDisjuntor, int(a.longitud));
    w.poner(A_TuboProtectorDisjuntor, a.tubo);
    w.poner(A_EncastadoDisjuntor, a.encastado);
    w.poner(A_SinEncastarDisjuntor, a.sinEncastar);
    w.poner(A_ConductoEnterradoDisjuntor, a.enterrado.isEmpty() ? QStringLiteral("0") : a.enterrado);
    w.poner(A_CaidaParcialDisjuntor, a.caidaParcial);
    w.poner(A_CaidaTotalDisjuntor, a.caidaTotal);
    w.calcular(A_ConductoNeutroDisjuntor, [&] { return x.ConductoNeutroDisjuntor.valor(); });
    w.calcular(A_ConductoProteccionDisjuntor, [&] { return x.ConductoProteccionDisjuntor.valor(); });
}

// ---- Circuits ----

enum ColCircuito {
    C_IdProyecto,
    C_ClaveSub, // Subcuadro: IdDiferencial (d); SubcuadroIga: SubCuadro (s)
    C_ClaveDif, // Subcuadro: IdDiferencialSub (j); SubcuadroIga: IdDiferencial (j)
    C_IdPia,
    C_Intensidad,
    C_Sensibilidad,
    C_Disjuntor,
    C_Descripcio,
    C_InterruptorSub,
    C_TensionDiferencialSub,
    C_SubSinDiferencial,
    C_DifClasse,
    C_CosSub,
    C_D133a230TriSub,
    C_D230a230TriSub,
    C_MonoA400Sub,
    C_PiaSub,
    C_SeccionSub,
    C_ReceptorSub,
    C_KwLineaSub,
    C_TipoCableSub,
    C_TensionNominalSub,
    C_AislamientoSub,
    C_LongitudSub,
    C_TuboProtectorSub,
    C_EncastadoSub,
    C_SinEncastarSub,
    C_ConductoEnterradoSub,
    C_ConductoNeutroSub,
    C_ConductoProteccionSub,
    C_CaidaParcialSub,
    C_CaidaTotalSub,
    C_EstadoDifSub,
    C_DirectoReceptor, // optional sub-boards only
};

QStringList columnasCircuito(bool iga)
{
    QStringList c = {
        QStringLiteral("IdProyecto"),
        iga ? QStringLiteral("SubCuadro") : QStringLiteral("IdDiferencial"),
        iga ? QStringLiteral("IdDiferencial") : QStringLiteral("IdDiferencialSub"),
        QStringLiteral("IdPia"),
        QStringLiteral("Intensidad"),
        QStringLiteral("Sensibilidad"),
        QStringLiteral("Disjuntor"),
        iga ? QStringLiteral("DescripcioIga") : QStringLiteral("DescripcioPia"),
        QStringLiteral("InterruptorSub"),
        QStringLiteral("TensionDiferencialSub"),
        QStringLiteral("SubSinDiferencial"),
        iga ? QStringLiteral("DifClasseSubIga") : QStringLiteral("DifClasseSubPia"),
        QStringLiteral("CosSub"),
        QStringLiteral("D133a230TriSub"),
        QStringLiteral("D230a230TriSub"),
        QStringLiteral("MonoA400Sub"),
        QStringLiteral("PiaSub"),
        QStringLiteral("SeccionSub"),
        QStringLiteral("ReceptorSub"),
        QStringLiteral("KwLineaSub"),
        QStringLiteral("TipoCableSub"),
        QStringLiteral("TensionNominalSub"),
        QStringLiteral("AislamientoSub"),
        QStringLiteral("LongitudSub"),
        QStringLiteral("TuboProtectorSub"),
        QStringLiteral("EncastadoSub"),
        QStringLiteral("SinEncastarSub"),
        QStringLiteral("ConductoEnterradoSub"),
        QStringLiteral("ConductoNeutroSub"),
        QStringLiteral("ConductoProteccionSub"),
        QStringLiteral("CaidaParcialSub"),
        QStringLiteral("CaidaTotalSub"),
        QStringLiteral("EstadoDifSub"),
    };
    if (iga)
        c.append(QStringLiteral("DirectoReceptor"));
    return c;
}

// The sub-board's values repeated on every circuit row.
struct Subcuadro
{
    qint16 disjuntor, interruptor;
    const QString &descripcion;
    const SubcuadroDerivado &derivado;
};

struct Diferencial
{
    qint16 tension, intensidad, sensibilidad;
    bool sinDiferencial;
    const QString &clase;
};

struct Linea
{
    bool d133, d230, mono;
    const QString &pia, &seccion, &receptor;
    double kw;
    const QString &tipoCable, &tensionNominal, &aislamiento;
    qint16 longitud;
    const QString &tubo, &encastado, &sinEncastar;
    qint16 enterrado;
    double caidaParcial;
    const Variante &estado;
};

QVariant estadoBoton(const Variante &v)
{
    // A colour number is kept in its text column as its decimal text.
    return v.esNumero() ? QVariant(v.texto()) : v.aValorBase();
}

void escribirCircuito(EscritorFilas &w, const Subcuadro &s, const Diferencial &dif, const Linea &l, int il, int ij)
{
    const SubcuadroDerivado &x = s.derivado;
    w.poner(C_Intensidad, int(dif.intensidad));
    w.poner(C_Sensibilidad, int(dif.sensibilidad));
    w.poner(C_Disjuntor, int(s.disjuntor));
    w.poner(C_Descripcio, s.descripcion);
    w.poner(C_InterruptorSub, int(s.interruptor));
    w.poner(C_TensionDiferencialSub, int(dif.tension));
    w.poner(C_SubSinDiferencial, dif.sinDiferencial);
    w.poner(C_DifClasse, dif.clase);
    w.poner(C_CosSub, x.CosSub(il, ij));
    w.poner(C_D133a230TriSub, l.d133);
    w.poner(C_D230a230TriSub, l.d230);
    w.poner(C_MonoA400Sub, l.mono);
    w.poner(C_PiaSub, l.pia);
    w.poner(C_SeccionSub, l.seccion);
    w.poner(C_ReceptorSub, l.receptor);
    w.poner(C_KwLineaSub, l.kw == 0 ? QVariant() : QVariant(l.kw));
    w.poner(C_TipoCableSub, l.tipoCable);
    w.poner(C_TensionNominalSub, l.tensionNominal);
    w.poner(C_AislamientoSub, l.aislamiento);
    w.poner(C_LongitudSub, int(l.longitud));
    w.poner(C_TuboProtectorSub, l.tubo);
    w.poner(C_EncastadoSub, l.encastado);
    w.poner(C_SinEncastarSub, l.sinEncastar);
    w.poner(C_ConductoEnterradoSub, int(l.enterrado));
    w.calcular(C_ConductoNeutroSub, [&] { return x.ConductoNeutroSub(il, ij).valor(); });
    w.calcular(C_ConductoProteccionSub, [&] { return x.ConductoProteccionSub(il, ij).valor(); });
    w.poner(C_CaidaParcialSub, l.caidaParcial);
    w.poner(C_CaidaTotalSub, x.CaidaTotalSub(il, ij));
    w.poner(C_EstadoDifSub, estadoBoton(l.estado));
}

} // namespace

void GrabarCabeceraSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraSubcuadroIga");
    FailureReport informe(titulo);
    const DatosSubcuadroIga &g = p.subcuadrosIga;
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasAlimentacion(true);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadroIga"), columnas, informe);
    for (int s = 0; s <= 7; ++s) {
        if (g.DisjuntorSubIga(s) == 0)
            continue;
        w.nueva();
        escribirAlimentacion(w, numProyecto, s,
                             {g.DisjuntorSubIga(s), g.InterruptorSubIga(s), g.TensionSubcuadroIga(s),
                              g.SeccionDisjuntorIga(s), g.KwDisjuntorIga(s), g.TipoCableDisjuntorIga(s),
                              g.TensionNominalDisjuntorIga(s), g.AislamientoDisjuntorIga(s),
                              g.LongitudDisjuntorIga(s), g.TuboProtectorDisjuntorIga(s), g.EncastadoDisjuntorIga(s),
                              g.SinEncastarDisjuntorIga(s), g.ConductoEnterradoDisjuntorIga(s),
                              g.CaidaParcialDisjuntorIga(s), g.CaidaTotalDisjuntorIga(s)},
                             p.derivados.subcuadrosIga(s));
        w.poner(A_DirectoReceptor, g.DirectoReceptorIga(s));
        w.grabar();
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadroIga");
    FailureReport informe(titulo);
    const DatosSubcuadroIga &g = p.subcuadrosIga;
    BorrarFilas(db, QStringLiteral("DELETE FROM SubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasCircuito(true);
    EscritorFilas w(db, QStringLiteral("SubcuadroIga"), columnas, informe);
    for (int s = 0; s <= 7; ++s) {
        if (g.DisjuntorSubIga(s) == 0)
            continue;
        const Subcuadro sub{g.DisjuntorSubIga(s), g.InterruptorSubIga(s), g.DescripcioIga(s),
                            p.derivados.subcuadrosIga(s)};
        for (int j = 0; j <= 3; ++j) {
            const Diferencial dif{g.TensionDiferencialSubIga(s, j), g.IntensidadSubIga(s, j),
                                  g.SensibilidadSubIga(s, j), g.SubSinDiferencialIga(s, j), g.DifClasseSubIga(s, j)};
            for (int l = 1; l <= 7; ++l) {
                w.nueva();
                w.poner(C_IdProyecto, int(numProyecto));
                w.poner(C_ClaveSub, s);
                w.poner(C_ClaveDif, j);
                w.poner(C_IdPia, l);
                w.poner(C_DirectoReceptor, g.DirectoReceptorIga(s));
                escribirCircuito(w, sub, dif,
                                 {g.D133a230TriSubIga(s, l, j), g.D230a230TriSubIga(s, l, j), g.MonoA400SubIga(s, l, j),
                                  g.PiaSubIga(s, l, j), g.SeccionSubIga(s, l, j), g.ReceptorSubIga(s, l, j),
                                  g.KwLineaSubIga(s, l, j), g.TipoCableSubIga(s, l, j), g.TensionNominalSubIga(s, l, j),
                                  g.AislamientoSubIga(s, l, j), g.LongitudSubIga(s, l, j),
                                  g.TuboProtectorSubIga(s, l, j), g.EncastadoSubIga(s, l, j),
                                  g.SinEncastarSubIga(s, l, j), g.ConductoEnterradoSubIga(s, l, j),
                                  g.CaidaParcialSubIga(s, l, j), g.EstadoDifSubIga(s, j)},
                                 l, j);
                w.grabar();
            }
        }
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarCabeceraSubcuadro(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraSubcuadro");
    FailureReport informe(titulo);
    const CuadroGeneral &cg = p.cuadroGeneral;
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasAlimentacion(false);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadro"), columnas, informe);
    for (int d = 0; d <= 35; ++d) {
        w.nueva();
        escribirAlimentacion(w, numProyecto, d,
                             {cg.DisjuntorSubPia(d), cg.InterruptorSubPia(d), cg.TensionSubcuadroPia(d),
                              cg.SeccionDisjuntorPia(d), cg.KwDisjuntorPia(d), cg.TipoCableDisjuntorPia(d),
                              cg.TensionNominalDisjuntorPia(d), cg.AislamientoDisjuntorPia(d),
                              cg.LongitudDisjuntorPia(d), cg.TuboProtectorDisjuntorPia(d), cg.EncastadoDisjuntorPia(d),
                              cg.SinEncastarDisjuntorPia(d), cg.ConductoEnterradoDisjuntorPia(d),
                              cg.CaidaParcialDisjuntorPia(d), cg.CaidaTotalDisjuntorPia(d)},
                             p.derivados.subcuadrosPia(d));
        w.grabar();
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadros(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadros");
    FailureReport informe(titulo);
    const CuadroGeneral &cg = p.cuadroGeneral;
    BorrarFilas(db, QStringLiteral("DELETE FROM Subcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasCircuito(false);
    EscritorFilas w(db, QStringLiteral("Subcuadro"), columnas, informe);
    for (int d = 0; d <= 35; ++d) {
        const Subcuadro sub{cg.DisjuntorSubPia(d), cg.InterruptorSubPia(d), cg.DescripcioPia(d),
                            p.derivados.subcuadrosPia(d)};
        for (int j = 0; j <= 3; ++j) {
            const Diferencial dif{cg.TensionDiferencialSubPia(j, d), cg.IntensidadSubPia(j, d),
                                  cg.SensibilidadSubPia(j, d), cg.SubSinDiferencialPia(j, d), cg.DifClasseSubPia(j, d)};
            for (int l = 1; l <= 7; ++l) {
                w.nueva();
                w.poner(C_IdProyecto, int(numProyecto));
                w.poner(C_ClaveSub, d);
                w.poner(C_ClaveDif, j);
                w.poner(C_IdPia, l);
                escribirCircuito(w, sub, dif,
                                 {cg.D133a230TriSubPia(l, j, d), cg.D230a230TriSubPia(l, j, d),
                                  cg.MonoA400SubPia(l, j, d), cg.PiaSubPia(l, j, d), cg.SeccionSubPia(l, j, d),
                                  cg.ReceptorSubPia(l, j, d), cg.KwLineaSubPia(l, j, d), cg.TipoCableSubPia(l, j, d),
                                  cg.TensionNominalSubPia(l, j, d), cg.AislamientoSubPia(l, j, d),
                                  cg.LongitudSubPia(l, j, d), cg.TuboProtectorSubPia(l, j, d),
                                  cg.EncastadoSubPia(l, j, d), cg.SinEncastarSubPia(l, j, d),
                                  cg.ConductoEnterradoSubPia(l, j, d), cg.CaidaParcialSubPia(l, j, d),
                                  cg.EstadoDifSubPia(l, j, d)},
                                 l, j);
                w.grabar();
            }
        }
    }
    w.terminar();
    informe.showIfFailed();
}
