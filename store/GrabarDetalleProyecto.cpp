#include "store/GrabarDetalleProyecto.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/BorrarFilas.h"
#include "store/ColumnasCuadro.h"
#include "store/EscritorFilas.h"
#include "store/ProyectoActual.h"

namespace {

// IdProyecto, IdDiferencial, IdPia, then the line's columns.
const QStringList &columnasDetalle()
{
    static const QStringList c = [] {
        QStringList n{QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")};
        for (const auto &col : ColumnasCuadro::detalleProyecto())
            n.append(QString::fromLatin1(col.nombre));
        return n;
    }();
    return c;
}

} // namespace

void GrabarDetalleProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarDetalleProyecto");
    FailureReport informe(titulo);
    const auto &columnas = ColumnasCuadro::detalleProyecto();

    BorrarFilas(db, QStringLiteral("DELETE FROM DetalleProyecto WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("DetalleProyecto"), columnasDetalle(), informe);
    for (int d = 0; d < kDiferencialesEnUso; ++d) {
        for (int l = 1; l <= kLineasPorDiferencial; ++l) {
            w.nueva();
            w.poner(0, int(numProyecto));
            w.poner(1, d);
            w.poner(2, l);
            for (int k = 0; k < columnas.size(); ++k)
                w.calcular(3 + k, [&] { return columnas[k].escribir(p, l, d); });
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
