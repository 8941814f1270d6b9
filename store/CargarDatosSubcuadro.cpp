/*
 * Reads the two sub-board families from the database into the project in memory, each from one
 * table of circuit rows and one of feed rows. The numbers in a row's key columns become the
 * subscripts of the sub-board, its differential and its line, and the column lists of
 * ColumnasCuadro then convert and store the cells. Lectura resolves the columns once per
 * statement, and cargarFila applies them to each row. Keys, cells and queries each run in an
 * attempt of their own, so one failure leaves the rest of the load going and is reported at the
 * end. Circuit rows load before feed rows, and the two share some fields.
 */
#include "store/CargarDatosSubcuadro.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/RowReader.h"
#include "store/ColumnasCuadro.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

#include <QVarLengthArray>
#include <optional>

namespace {

using namespace ValorCampo;
using ColumnasCuadro::ColumnaSubcuadro;

// The current row's value; a column the result lacks fails (3265).
Cell valor(const RowReader &rs, int col)
{
    return rs.cell(col);
}

// The sub-board at a slot of its family; nullptr when the slot is out of
// range, which fails each assignment to it.
template<typename Familia>
Subcuadro *enRanura(Familia &f, int n)
{
    return Familia::contains(n) ? &f(n) : nullptr;
}

// The columns of a list that this kind of sub-board loads, looked up once
// per statement: their place in the list and in the result.
struct Lectura
{
    // Parallel arrays: entry i of both describes the same column. The inline room for 32 spares a
    // heap allocation; a longer list still works.
    QVarLengthArray<qsizetype, 32> lista;
    QVarLengthArray<int, 32> resultado;

    Lectura(const RowReader &rs, const QList<ColumnaSubcuadro> &columnas, bool iga)
    {
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const char *nombre = columnas[k].nombre(iga);
            // Drops columns this family lacks, such as DirectoReceptor for the "Pia" boards, and
            // derived ones such as CosSub, which have no loader.
            if (!nombre || !columnas[k].cargar)
                continue;
            lista.append(k);
            resultado.append(rs.indexOf(nombre));
        }
    }
};

// Loads the current row into the sub-board `sub`; `despues(k)` runs after
// the list's column k.
template<typename Despues>
void cargarFila(const RowReader &rs, const QList<ColumnaSubcuadro> &columnas, const Lectura &lectura, Subcuadro *sub,
                int l, int j, bool iga, FailureReport &informe, Despues &&despues)
{
    for (qsizetype i = 0; i < lectura.lista.size(); ++i) {
        const ColumnaSubcuadro &col = columnas[lectura.lista[i]];
        informe.attempt([&] { col.cargar(sub, l, j, valor(rs, lectura.resultado[i]), iga); });
        // Runs even when the assignment above failed, so a step tied to a column does not depend
        // on its field having been stored.
        despues(lectura.lista[i]);
    }
}

void siguiente(RowReader &rs, FailureReport &informe)
{
    informe.attempt([&] { rs.next(); });
}

void cargarCircuitosPia(RowReader &rs, CuadroGeneral &cg, FailureReport &informe)
{
    if (rs.atEnd())
        return;
    const auto &columnas = ColumnasCuadro::circuitoSubcuadro();
    const int idDiferencial = rs.indexOf("IdDiferencial");
    const int idDiferencialSub = rs.indexOf("IdDiferencialSub");
    const int idPia = rs.indexOf("IdPia");
    const Lectura lectura(rs, columnas, false);
    const int receptor = rs.indexOf("ReceptorSub");
    qsizetype columnaReceptor = -1;
    // The list has an entry whose pia name is nullptr (DirectoReceptor); qstrcmp accepts that,
    // where strcmp would not.
    for (qsizetype k = 0; k < columnas.size(); ++k)
        if (qstrcmp(columnas[k].pia, "ReceptorSub") == 0)
            columnaReceptor = k;
    for (; !rs.atEnd(); siguiente(rs, informe)) {
        // Reset for each row, so a key that fails to convert cannot reuse the previous row's
        // subscript.
        int d = -1, j = -1, l = -1;
        informe.attempt([&] { d = entero16(valor(rs, idDiferencial)); });
        informe.attempt([&] { j = entero16(valor(rs, idDiferencialSub)); });
        informe.attempt([&] { l = entero16(valor(rs, idPia)); });
        cargarFila(rs, columnas, lectura, enRanura(cg.SubcuadroPia, d), l, j, false, informe, [&](qsizetype k) {
            // A line with a receiver marks the main-board differential.
            if (k == columnaReceptor)
                informe.attempt([&] {
                    // Tests the cell, not the loaded field. The mark is only ever set here, so it
                    // must be cleared before loading.
                    const Cell x = valor(rs, receptor);
                    if (!esNulo(x) && !texto(x).isEmpty())
                        cg.TieneSubcuadro(d) = true;
                });
        });
    }
}

void cargarCircuitosIga(RowReader &rs, int s, DatosSubcuadroIga &iga, FailureReport &informe)
{
    if (rs.atEnd())
        return;
    const auto &columnas = ColumnasCuadro::circuitoSubcuadro();
    const int idDiferencial = rs.indexOf("IdDiferencial");
    const int idPia = rs.indexOf("IdPia");
    const Lectura lectura(rs, columnas, true);
    // The query filters on one SubCuadro, so the slot is the same for all its rows. IdDiferencial
    // here numbers the sub-board's own differential.
    Subcuadro *sub = enRanura(iga.SubcuadroIga, s);
    for (; !rs.atEnd(); siguiente(rs, informe)) {
        int j = -1, l = -1;
        informe.attempt([&] { j = entero16(valor(rs, idDiferencial)); });
        informe.attempt([&] { l = entero16(valor(rs, idPia)); });
        cargarFila(rs, columnas, lectura, sub, l, j, true, informe, [](qsizetype) {});
    }
}

void cargarAlimentacion(const RowReader &rs, const Lectura &lectura, Subcuadro *sub, bool iga, FailureReport &informe)
{
    // Feed columns belong to the whole sub-board, so line and differential are passed as 0.
    cargarFila(rs, ColumnasCuadro::alimentacionSubcuadro(), lectura, sub, 0, 0, iga, informe, [](qsizetype) {});
}

} // namespace

void CargarDatosSubcuadro(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosSubcuadro"));
    CuadroGeneral &cg = p.cuadroGeneral;
    {
        // Stays empty if the query fails, which skips this part but not the next. The block also
        // ends this statement before the second one opens.
        std::optional<RowReader> rs;
        informe.attempt([&] {
            rs.emplace(db,
                       QStringLiteral("SELECT * FROM Subcuadro WHERE IdProyecto=? "
                                      "ORDER BY IdDiferencial,IdDiferencialSub,IdPia"),
                       QVariantList{numProyecto});
        });
        if (rs)
            cargarCircuitosPia(*rs, cg, informe);
    }
    // Comes after the circuit rows: Disjuntor and InterruptorSub are in both lists, so the feed
    // row's values are the ones that remain.
    std::optional<RowReader> rs;
    informe.attempt([&] {
        rs.emplace(db, QStringLiteral("SELECT * FROM CabeceraSubcuadro WHERE IdProyecto=? ORDER BY IdDiferencial"),
                   QVariantList{numProyecto});
    });
    if (rs && !rs->atEnd()) {
        const int idDiferencial = rs->indexOf("IdDiferencial");
        const Lectura lectura(*rs, ColumnasCuadro::alimentacionSubcuadro(), false);
        for (; !rs->atEnd(); siguiente(*rs, informe)) {
            int d = -1;
            informe.attempt([&] { d = entero16(valor(*rs, idDiferencial)); });
            cargarAlimentacion(*rs, lectura, enRanura(cg.SubcuadroPia, d), false, informe);
        }
    }
    informe.showIfFailed();
}

void CargarDatosSubcuadroIga(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosSubcuadroIga"));
    DatosSubcuadroIga &iga = p.subcuadrosIga;
    for (int s = 0; s < kSubcuadrosOpcionales; ++s) {
        std::optional<RowReader> rs;
        informe.attempt([&] {
            rs.emplace(db,
                       QStringLiteral("SELECT * FROM SubcuadroIga WHERE IdProyecto=? AND SubCuadro=? "
                                      "ORDER BY IdDiferencial,IdPia"),
                       QVariantList{numProyecto, s});
        });
        if (rs)
            cargarCircuitosIga(*rs, s, iga, informe);
    }
    for (int s = 0; s < kSubcuadrosOpcionales; ++s) {
        std::optional<RowReader> rs;
        informe.attempt([&] {
            rs.emplace(db,
                       QStringLiteral("SELECT * FROM CabeceraSubcuadroIga WHERE IdProyecto=? AND SubCuadro=? "
                                      "ORDER BY SubCuadro"),
                       QVariantList{numProyecto, s});
        });
        // Takes just the first row for each slot; a slot without a row keeps what the circuit rows
        // loaded.
        if (rs && !rs->atEnd())
            cargarAlimentacion(*rs, Lectura(*rs, ColumnasCuadro::alimentacionSubcuadro(), true),
                               enRanura(iga.SubcuadroIga, s), true, informe);
    }
    informe.showIfFailed();
}
