#include "store/CargarDatosSubcuadro.h"

#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/ColumnasCuadro.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

namespace {

using namespace ValorCampo;
using ColumnasCuadro::ColumnaSubcuadro;

const QVariant &valor(const RecordSet &rs, int fila, int col)
{
    if (col < 0)
        throw KarvoError::itemNotFound();
    return rs.value(fila, col);
}

// The columns of a list that this kind of sub-board loads, looked up once
// per result: their place in the list and in the result.
struct Lectura
{
    QList<qsizetype> lista;
    QList<int> resultado;

    Lectura(const RecordSet &rs, const QList<ColumnaSubcuadro> &columnas, bool iga)
    {
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const char *nombre = columnas[k].nombre(iga);
            if (!nombre || !columnas[k].cargar)
                continue;
            lista.append(k);
            resultado.append(rs.indexOf(QString::fromLatin1(nombre)));
        }
    }
};

// Loads row f into the sub-board `sub` gives; `despues(k)` runs after the
// list's column k.
template<typename Despues>
void cargarFila(const RecordSet &rs, int f, const QList<ColumnaSubcuadro> &columnas, const Lectura &lectura,
                const std::function<Subcuadro &()> &sub, int l, int j, bool iga, FailureReport &informe,
                Despues &&despues)
{
    for (qsizetype i = 0; i < lectura.lista.size(); ++i) {
        const ColumnaSubcuadro &col = columnas[lectura.lista[i]];
        informe.attempt([&] { col.cargar(sub, l, j, valor(rs, f, lectura.resultado[i]), iga); });
        despues(lectura.lista[i]);
    }
}

void cargarCircuitosPia(const RecordSet &rs, CuadroGeneral &cg, FailureReport &informe)
{
    const auto &columnas = ColumnasCuadro::circuitoSubcuadro();
    const Lectura lectura(rs, columnas, false);
    const int idDiferencial = rs.indexOf(QStringLiteral("IdDiferencial"));
    const int idDiferencialSub = rs.indexOf(QStringLiteral("IdDiferencialSub"));
    const int idPia = rs.indexOf(QStringLiteral("IdPia"));
    const int receptor = rs.indexOf(QStringLiteral("ReceptorSub"));
    qsizetype columnaReceptor = -1;
    for (qsizetype k = 0; k < columnas.size(); ++k)
        if (qstrcmp(columnas[k].pia, "ReceptorSub") == 0)
            columnaReceptor = k;
    for (int f = 0; f < rs.count(); ++f) {
        int d = -1, j = -1, l = -1;
        informe.attempt([&] { d = entero16(valor(rs, f, idDiferencial)); });
        informe.attempt([&] { j = entero16(valor(rs, f, idDiferencialSub)); });
        informe.attempt([&] { l = entero16(valor(rs, f, idPia)); });
        const std::function<Subcuadro &()> sub = [&]() -> Subcuadro & { return cg.SubcuadroPia(d); };
        cargarFila(rs, f, columnas, lectura, sub, l, j, false, informe, [&](qsizetype k) {
            // A line with a receiver marks the main-board differential.
            if (k == columnaReceptor)
                informe.attempt([&] {
                    const QVariant &x = valor(rs, f, receptor);
                    if (!esNulo(x) && !texto(x).isEmpty())
                        cg.TieneSubcuadro(d) = true;
                });
        });
    }
}

void cargarCircuitosIga(const RecordSet &rs, int s, DatosSubcuadroIga &iga, FailureReport &informe)
{
    const auto &columnas = ColumnasCuadro::circuitoSubcuadro();
    const Lectura lectura(rs, columnas, true);
    const int idDiferencial = rs.indexOf(QStringLiteral("IdDiferencial"));
    const int idPia = rs.indexOf(QStringLiteral("IdPia"));
    const std::function<Subcuadro &()> sub = [&]() -> Subcuadro & { return iga.SubcuadroIga(s); };
    for (int f = 0; f < rs.count(); ++f) {
        int j = -1, l = -1;
        informe.attempt([&] { j = entero16(valor(rs, f, idDiferencial)); });
        informe.attempt([&] { l = entero16(valor(rs, f, idPia)); });
        cargarFila(rs, f, columnas, lectura, sub, l, j, true, informe, [](qsizetype) {});
    }
}

void cargarAlimentacion(const RecordSet &rs, int f, const std::function<Subcuadro &()> &sub, bool iga,
                        FailureReport &informe)
{
    const auto &columnas = ColumnasCuadro::alimentacionSubcuadro();
    cargarFila(rs, f, columnas, Lectura(rs, columnas, iga), sub, 0, 0, iga, informe, [](qsizetype) {});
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
    const int idDiferencial = rs.indexOf(QStringLiteral("IdDiferencial"));
    for (int f = 0; f < rs.count(); ++f) {
        int d = -1;
        informe.attempt([&] { d = entero16(valor(rs, f, idDiferencial)); });
        cargarAlimentacion(rs, f, [&]() -> Subcuadro & { return cg.SubcuadroPia(d); }, false, informe);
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
            cargarAlimentacion(rs, 0, [&]() -> Subcuadro & { return iga.SubcuadroIga(s); }, true, informe);
    }
    informe.showIfFailed();
}
