#include "store/GrabarSubcuadros.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/BorrarFilas.h"
#include "store/ColumnasCuadro.h"
#include "store/EscritorFilas.h"
#include "store/ProyectoActual.h"

namespace {

using ColumnasCuadro::ColumnaSubcuadro;

// The key columns, then the columns of the list that this kind of
// sub-board has.
QStringList columnas(const QStringList &claves, const QList<ColumnaSubcuadro> &lista, bool iga)
{
    QStringList c = claves;
    for (const ColumnaSubcuadro &col : lista)
        if (col.nombre(iga))
            c.append(QString::fromLatin1(col.nombre(iga)));
    return c;
}

const QStringList &columnasAlimentacion(bool iga)
{
    static const QStringList pia =
        columnas({QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial")},
                 ColumnasCuadro::alimentacionSubcuadro(), false);
    static const QStringList opcional = columnas({QStringLiteral("IdProyecto"), QStringLiteral("SubCuadro")},
                                                 ColumnasCuadro::alimentacionSubcuadro(), true);
    return iga ? opcional : pia;
}

const QStringList &columnasCircuito(bool iga)
{
    static const QStringList pia = columnas({QStringLiteral("IdProyecto"), QStringLiteral("IdDiferencial"),
                                             QStringLiteral("IdDiferencialSub"), QStringLiteral("IdPia")},
                                            ColumnasCuadro::circuitoSubcuadro(), false);
    static const QStringList opcional = columnas({QStringLiteral("IdProyecto"), QStringLiteral("SubCuadro"),
                                                  QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")},
                                                 ColumnasCuadro::circuitoSubcuadro(), true);
    return iga ? opcional : pia;
}

// Assigns a row's columns of the list from position `desde` on.
void escribir(EscritorFilas &w, int desde, const QList<ColumnaSubcuadro> &lista, const Subcuadro &s,
              const SubcuadroDerivado &x, int l, int j, bool iga)
{
    int k = desde;
    for (const ColumnaSubcuadro &col : lista) {
        if (!col.nombre(iga))
            continue;
        w.calcular(k++, [&] { return col.escribir(s, x, l, j, iga); });
    }
}

void escribirAlimentacion(EscritorFilas &w, qint16 numProyecto, int clave, const Subcuadro &s,
                          const SubcuadroDerivado &x, bool iga)
{
    w.nueva();
    w.poner(0, int(numProyecto));
    w.poner(1, clave);
    escribir(w, 2, ColumnasCuadro::alimentacionSubcuadro(), s, x, 0, 0, iga);
    w.grabar();
}

// The 28 circuit rows of a sub-board (j 0..3, l 1..7).
void escribirCircuitos(EscritorFilas &w, qint16 numProyecto, int clave, const Subcuadro &s,
                       const SubcuadroDerivado &x, bool iga)
{
    for (int j = 0; j <= 3; ++j) {
        for (int l = 1; l <= kLineasPorDiferencial; ++l) {
            w.nueva();
            w.poner(0, int(numProyecto));
            w.poner(1, clave);
            w.poner(2, j);
            w.poner(3, l);
            escribir(w, 4, ColumnasCuadro::circuitoSubcuadro(), s, x, l, j, iga);
            w.grabar();
        }
    }
}

} // namespace

void GrabarCabeceraSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraSubcuadroIga");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadroIga"), columnasAlimentacion(true), informe);
    for (int s = 0; s < kSubcuadrosOpcionales; ++s) {
        const Subcuadro &sub = p.subcuadrosIga.SubcuadroIga(s);
        if (sub.DisjuntorSub != 0)
            escribirAlimentacion(w, numProyecto, s, sub, p.derivados.subcuadrosIga(s), true);
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadroIga(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadroIga");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM SubcuadroIga WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("SubcuadroIga"), columnasCircuito(true), informe);
    for (int s = 0; s < kSubcuadrosOpcionales; ++s) {
        const Subcuadro &sub = p.subcuadrosIga.SubcuadroIga(s);
        if (sub.DisjuntorSub != 0)
            escribirCircuitos(w, numProyecto, s, sub, p.derivados.subcuadrosIga(s), true);
    }
    w.terminar();
    informe.showIfFailed();
}

void GrabarCabeceraSubcuadro(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraSubcuadro");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM CabeceraSubcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("CabeceraSubcuadro"), columnasAlimentacion(false), informe);
    for (int d = 0; d < kDiferencialesEnUso; ++d)
        escribirAlimentacion(w, numProyecto, d, p.cuadroGeneral.SubcuadroPia(d), p.derivados.subcuadrosPia(d), false);
    w.terminar();
    informe.showIfFailed();
}

void GrabarSubcuadros(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarSubcuadros");
    FailureReport informe(titulo);
    BorrarFilas(db, QStringLiteral("DELETE FROM Subcuadro WHERE IdProyecto=?"), numProyecto, titulo);
    EscritorFilas w(db, QStringLiteral("Subcuadro"), columnasCircuito(false), informe);
    for (int d = 0; d < kDiferencialesEnUso; ++d)
        escribirCircuitos(w, numProyecto, d, p.cuadroGeneral.SubcuadroPia(d), p.derivados.subcuadrosPia(d), false);
    w.terminar();
    informe.showIfFailed();
}
