#include "store/GrabarDetalleProyecto.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/BorrarFilas.h"
#include "store/EscritorFilas.h"
#include "store/ProyectoActual.h"

namespace {

enum Col {
    IdProyecto,
    IdDiferencial,
    IdPia,
    Intensidad,
    Sensibilidad,
    ValorPia,
    SeccionPia,
    ReceptorPia,
    TensionDif,
    DifSinDiferencial,
    DifClasse,
    TipoTensionPia,
    PotenciaPia,
    CosPia,
    LongitudPia,
    MomentPia,
    CparcialPia,
    CtotalPia,
    TipoConductoPia,
    TensionNominalAillPia,
    AislamientoPia,
    ConTuboPia,
    EncastadoPia,
    SinEncastarPia,
    ConductoEnterradoPia,
    ConductoNeutroPia,
    ConductoProteccionPia,
    D133a230Tri,
    D230a230Tri,
    MonoA400,
};

const QStringList &columnasDetalle()
{
    static const QStringList c = {
        QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia"),
        QStringLiteral("Intensidad"), QStringLiteral("Sensibilidad"), QStringLiteral("ValorPia"),
        QStringLiteral("SeccionPia"), QStringLiteral("ReceptorPia"), QStringLiteral("TensionDif"),
        QStringLiteral("DifSinDiferencial"), QStringLiteral("DifClasse"), QStringLiteral("TipoTensionPia"),
        QStringLiteral("PotenciaPia"), QStringLiteral("CosPia"), QStringLiteral("LongitudPia"),
        QStringLiteral("MomentPia"), QStringLiteral("CparcialPia"), QStringLiteral("CtotalPia"),
        QStringLiteral("TipoConductoPia"), QStringLiteral("TensionNominalAillPia"), QStringLiteral("AislamientoPia"),
        QStringLiteral("ConTuboPia"), QStringLiteral("EncastadoPia"), QStringLiteral("SinEncastarPia"),
        QStringLiteral("ConductoEnterradoPia"), QStringLiteral("ConductoNeutroPia"),
        QStringLiteral("ConductoProteccionPia"), QStringLiteral("D133a230Tri"), QStringLiteral("D230a230Tri"),
        QStringLiteral("MonoA400"),
    };
    return c;
}

} // namespace

void GrabarDetalleProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarDetalleProyecto");
    FailureReport informe(titulo);
    const CuadroGeneral &cg = p.cuadroGeneral;
    const CuadroDerivado &x = p.derivados.cuadroGeneral;

    BorrarFilas(db, QStringLiteral("DELETE FROM DetalleProyecto WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("DetalleProyecto"), columnasDetalle(), informe);
    for (int d = 0; d <= 35; ++d) {
        const QString interruptor = QString::number(cg.InterruptorDif(d));
        for (int l = 1; l <= 7; ++l) {
            w.nueva();
            w.poner(IdProyecto, int(numProyecto));
            w.poner(IdDiferencial, d);
            w.poner(IdPia, l);
            w.poner(Intensidad, int(cg.IntensidadDif(d)));
            w.poner(Sensibilidad, int(cg.SensibilidadDif(d)));
            w.poner(ValorPia, cg.ValorPia(l, d));
            w.poner(SeccionPia, cg.SeccionPia(l, d));
            w.poner(ReceptorPia, cg.ReceptorPia(l, d));
            w.poner(TensionDif, int(cg.TensionDif(d)));
            w.poner(DifSinDiferencial, cg.DifSinDiferencial(d));
            w.poner(DifClasse, cg.DifClasse(d));
            w.poner(TipoTensionPia, x.TipoTensionPia(d));
            const double potencia = cg.PotenciaPia(l, d);
            w.poner(PotenciaPia, potencia == 0 ? QVariant() : QVariant(potencia));
            w.poner(CosPia, x.CosPia(l, d));
            w.poner(LongitudPia, int(cg.LongitudPia(l, d)));
            w.poner(MomentPia, x.MomentPia(l, d));
            w.poner(CparcialPia, cg.CParcialPia(l, d));
            w.poner(CtotalPia, x.CtotalPia(l, d));
            w.poner(TipoConductoPia, cg.TipoConductoPia(l, d) + QLatin1Char(';') + interruptor);
            const QString &tension = cg.TensionNominalAillPia(l, d);
            w.poner(TensionNominalAillPia, tension.isEmpty() ? QStringLiteral("0") : tension);
            w.poner(AislamientoPia, cg.AislamientoPia(l, d));
            w.poner(ConTuboPia, cg.ConTuboPia(l, d));
            w.poner(EncastadoPia, cg.EncastadoPia(l, d));
            w.poner(SinEncastarPia, cg.SinEncastarPia(l, d));
            w.poner(ConductoEnterradoPia, cg.ConductoEnterradoPia(l, d));
            w.calcular(ConductoNeutroPia, [&] { return x.ConductoNeutroPia(l, d).valor(); });
            w.calcular(ConductoProteccionPia, [&] { return x.ConductoProteccionPia(l, d).valor(); });
            w.poner(D133a230Tri, cg.D133a230Tri(l, d));
            w.poner(D230a230Tri, cg.D230a230Tri(l, d));
            w.poner(MonoA400, cg.MonoA400(l, d));
            w.grabar();
        }
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarElec5(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarElec5");
    FailureReport informe(titulo);
    static const QStringList columnas = [] {
        QStringList c{QStringLiteral("IdProyecto")};
        for (int i = 1; i <= 70; ++i)
            c.append(QStringLiteral("Texto%1").arg(i));
        return c;
    }();
    BorrarFilas(db, QStringLiteral("DELETE FROM Elec5 WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("Elec5"), columnas, informe);
    w.nueva();
    w.poner(0, int(numProyecto));
    for (int i = 1; i <= 70; ++i)
        w.poner(i, p.respuestasElec5.TextoElec5(i));
    w.grabar();
    w.terminar();
    informe.showIfFailed();
}
