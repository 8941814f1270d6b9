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

void escribirAlimentacion(EscritorFilas &w, qint16 numProyecto, int clave, const Subcuadro &a,
                          const SubcuadroDerivado &x)
{
    w.poner(A_IdProyecto, int(numProyecto));
    w.poner(A_Clave, clave);
    w.poner(A_Disjuntor, int(a.DisjuntorSub));
    w.poner(A_InterruptorSub, int(a.InterruptorSub));
    w.poner(A_TensionSubcuadro, int(a.TensionSubcuadro));
    w.poner(A_CosDisjuntor, x.CosDisjuntor);
    w.poner(A_SeccionDisjuntor, a.SeccionDisjuntor);
    w.poner(A_ReceptorDisjuntor, QStringLiteral("Tram Disjuntor"));
    w.poner(A_KwDisjuntor, a.KwDisjuntor == 0 ? QVariant() : QVariant(a.KwDisjuntor));
    w.poner(A_TipoCableDisjuntor, a.TipoCableDisjuntor);
    w.poner(A_TensionNominalDisjuntor, a.TensionNominalDisjuntor);
    w.poner(A_AislamientoDisjuntor, a.AislamientoDisjuntor);
    w.poner(A_LongitudDisjuntor, int(a.LongitudDisjuntor));
    w.poner(A_TuboProtectorDisjuntor, a.TuboProtectorDisjuntor);
    w.poner(A_EncastadoDisjuntor, a.EncastadoDisjuntor);
    w.poner(A_SinEncastarDisjuntor, a.SinEncastarDisjuntor);
    w.poner(A_ConductoEnterradoDisjuntor,
            a.ConductoEnterradoDisjuntor.isEmpty() ? QStringLiteral("0") : a.ConductoEnterradoDisjuntor);
    w.poner(A_CaidaParcialDisjuntor, a.CaidaParcialDisjuntor);
    w.poner(A_CaidaTotalDisjuntor, a.CaidaTotalDisjuntor);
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

QVariant estadoBoton(const Variante &v)
{
    // A colour number is kept in its text column as its decimal text.
    return v.esNumero() ? QVariant(v.texto()) : v.aValorBase();
}

// Line l of differential j of sub-board s, with the values derived for it.
void escribirCircuito(EscritorFilas &w, const Subcuadro &s, const SubcuadroDerivado &x, int j, int l,
                      const Variante &estado)
{
    const qint16 tension = s.TensionDiferencialSub(j);
    w.poner(C_Intensidad, int(s.IntensidadSub(j)));
    w.poner(C_Sensibilidad, int(s.SensibilidadSub(j)));
    w.poner(C_Disjuntor, int(s.DisjuntorSub));
    w.poner(C_Descripcio, s.Descripcio);
    w.poner(C_InterruptorSub, int(s.InterruptorSub));
    w.poner(C_TensionDiferencialSub, int(tension));
    w.poner(C_SubSinDiferencial, s.SubSinDiferencial(j));
    w.poner(C_DifClasse, s.DifClasseSub(j));
    w.poner(C_CosSub, x.CosSub(l, j));
    w.poner(C_D133a230TriSub, s.D133a230TriSub(l, j));
    w.poner(C_D230a230TriSub, s.D230a230TriSub(l, j));
    w.poner(C_MonoA400Sub, s.MonoA400Sub(l, j));
    w.poner(C_PiaSub, s.PiaSub(l, j));
    w.poner(C_SeccionSub, s.SeccionSub(l, j));
    w.poner(C_ReceptorSub, s.ReceptorSub(l, j));
    const double kw = s.KwLineaSub(l, j);
    w.poner(C_KwLineaSub, kw == 0 ? QVariant() : QVariant(kw));
    w.poner(C_TipoCableSub, s.TipoCableSub(l, j));
    w.poner(C_TensionNominalSub, s.TensionNominalSub(l, j));
    w.poner(C_AislamientoSub, s.AislamientoSub(l, j));
    w.poner(C_LongitudSub, int(s.LongitudSub(l, j)));
    w.poner(C_TuboProtectorSub, s.TuboProtectorSub(l, j));
    w.poner(C_EncastadoSub, s.EncastadoSub(l, j));
    w.poner(C_SinEncastarSub, s.SinEncastarSub(l, j));
    w.poner(C_ConductoEnterradoSub, int(s.ConductoEnterradoSub(l, j)));
    w.calcular(C_ConductoNeutroSub, [&] { return x.ConductoNeutroSub(l, j).valor(); });
    w.calcular(C_ConductoProteccionSub, [&] { return x.ConductoProteccionSub(l, j).valor(); });
    w.poner(C_CaidaParcialSub, s.CaidaParcialSub(l, j));
    w.poner(C_CaidaTotalSub, x.CaidaTotalSub(l, j));
    w.poner(C_EstadoDifSub, estadoBoton(estado));
}

} // namespace

void GrabarCabeceraSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraSubcuadroIga");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasAlimentacion(true);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadroIga"), columnas, informe);
    for (int s = 0; s <= 7; ++s) {
        const Subcuadro &sub = p.subcuadrosIga.SubcuadroIga(s);
        if (sub.DisjuntorSub == 0)
            continue;
        w.nueva();
        escribirAlimentacion(w, numProyecto, s, sub, p.derivados.subcuadrosIga(s));
        w.poner(A_DirectoReceptor, sub.DirectoReceptor);
        w.grabar();
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadroIga");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM SubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasCircuito(true);
    EscritorFilas w(db, QStringLiteral("SubcuadroIga"), columnas, informe);
    for (int s = 0; s <= 7; ++s) {
        const Subcuadro &sub = p.subcuadrosIga.SubcuadroIga(s);
        if (sub.DisjuntorSub == 0)
            continue;
        for (int j = 0; j <= 3; ++j) {
            for (int l = 1; l <= 7; ++l) {
                w.nueva();
                w.poner(C_IdProyecto, int(numProyecto));
                w.poner(C_ClaveSub, s);
                w.poner(C_ClaveDif, j);
                w.poner(C_IdPia, l);
                w.poner(C_DirectoReceptor, sub.DirectoReceptor);
                escribirCircuito(w, sub, p.derivados.subcuadrosIga(s), j, l, sub.EstadoDifSub(j));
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
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasAlimentacion(false);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadro"), columnas, informe);
    for (int d = 0; d <= 35; ++d) {
        w.nueva();
        escribirAlimentacion(w, numProyecto, d, p.cuadroGeneral.SubcuadroPia(d), p.derivados.subcuadrosPia(d));
        w.grabar();
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadros(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadros");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM Subcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    static const QStringList columnas = columnasCircuito(false);
    EscritorFilas w(db, QStringLiteral("Subcuadro"), columnas, informe);
    for (int d = 0; d <= 35; ++d) {
        const Subcuadro &sub = p.cuadroGeneral.SubcuadroPia(d);
        for (int j = 0; j <= 3; ++j) {
            for (int l = 1; l <= 7; ++l) {
                w.nueva();
                w.poner(C_IdProyecto, int(numProyecto));
                w.poner(C_ClaveSub, d);
                w.poner(C_ClaveDif, j);
                w.poner(C_IdPia, l);
                escribirCircuito(w, sub, p.derivados.subcuadrosPia(d), j, l, sub.EstadoDifSubLinea(l, j));
                w.grabar();
            }
        }
    }
    w.terminar();
    informe.showIfFailed();
}
