#include "store/CargarDatosProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/RowReader.h"
#include "store/ColumnasCabecera.h"
#include "store/ColumnasCuadro.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

#include <QVarLengthArray>
#include <cstdio>
#include <optional>

namespace {

using namespace ColumnasCabecera;
using ValorCampo::esNulo;

// A column of the current result, looked up once.
int columna(const RowReader &rs, const char *nombre)
{
    return rs.indexOf(nombre);
}

// The current row's value; a column the result lacks fails (3265).
Cell valor(const RowReader &rs, int col)
{
    return rs.cell(col);
}

void asignar(Cabecera &c, const Columna &col, const Cell &v)
{
    if (esNulo(v)) {
        if (std::holds_alternative<Variante Cabecera::*>(col.campo)) {
            c.*std::get<Variante Cabecera::*>(col.campo) = Variante::nulo();
            return;
        }
        switch (col.siNulo) {
        case SiNulo::Conserva:
            return;
        case SiNulo::Vacia:
            c.*std::get<QString Cabecera::*>(col.campo) = QString();
            return;
        case SiNulo::Falso:
            c.*std::get<qint16 Cabecera::*>(col.campo) = 0;
            return;
        case SiNulo::Falla:
            throw ValorCampo::usoNoValidoDeNull();
        }
    }
    switch (col.forma) {
    case Forma::Documento:
        c.*std::get<qint16 Cabecera::*>(col.campo) = ValorCampo::booleano(v) ? 1 : 0;
        return;
    case Forma::TextoDoble:
        c.*std::get<double Cabecera::*>(col.campo) = Conversions::textToNumber(ValorCampo::texto(v));
        return;
    case Forma::TextoEntero:
        c.*std::get<qint16 Cabecera::*>(col.campo) =
            Conversions::toInt16(Conversions::textToNumber(ValorCampo::texto(v)));
        return;
    case Forma::Directa:
        break;
    }
    std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(c.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                c.*m = ValorCampo::texto(v);
            else if constexpr (std::is_same_v<T, qint16>)
                c.*m = ValorCampo::entero16(v);
            else if constexpr (std::is_same_v<T, double>)
                c.*m = ValorCampo::doble(v);
            else if constexpr (std::is_same_v<T, bool>)
                c.*m = ValorCampo::booleano(v);
            else
                c.*m = ValorCampo::variante(v);
        },
        col.campo);
}

void cargarColumnas(const RowReader &rs, const QList<Columna> &columnas, Cabecera &c, FailureReport &informe)
{
    for (const Columna &col : columnas) {
        const int i = columna(rs, col.nombre);
        informe.attempt([&] { asignar(c, col, valor(rs, i)); });
    }
}

bool verdadero(const Cell &v)
{
    if (esNulo(v))
        return false;
    return ValorCampo::booleano(v);
}

void cargarCabecera(const RowReader &rs, Cabecera &c, FailureReport &informe)
{
    // The technician's name; a stored Null reads as the empty text.
    informe.attempt([&] {
        const Cell v = valor(rs, columna(rs, "NombreTecnico"));
        c.NombreTecnico = esNulo(v) ? QString() : ValorCampo::texto(v);
    });
    // Document kind: a technical report wins over a project.
    informe.attempt([&] {
        if (verdadero(valor(rs, columna(rs, "ConProyecto"))))
            c.ProyectoMemoria = 1;
    });
    informe.attempt([&] {
        if (verdadero(valor(rs, columna(rs, "ConMemoria"))))
            c.ProyectoMemoria = 2;
    });
    informe.attempt([&] {
        const Cell v = valor(rs, columna(rs, "TensionPrincipal"));
        static const QStringList de400 = {QStringLiteral("3x230/400"), QStringLiteral("400"),
                                          QStringLiteral("400/230"), QStringLiteral("230/400")};
        if (esNulo(v)) {
            c.TensionInstalacion = 230;
            throw ValorCampo::usoNoValidoDeNull();
        }
        c.TensionPrincipal = ValorCampo::texto(v);
        c.TensionInstalacion = de400.contains(c.TensionPrincipal) ? 400 : 230;
    });
    informe.attempt([&] {
        const double r = ValorCampo::doble(valor(rs, columna(rs, "ResistenciaTierra")));
        c.ResistenciaTierra = r == 0 ? QString() : Conversions::numberToText(r);
    });
    informe.attempt([&] {
        c.Icpm = Conversions::numberToText(ValorCampo::doble(valor(rs, columna(rs, "Icpm"))));
    });
    informe.attempt([&] {
        const Cell v = valor(rs, columna(rs, "FechaProyecto"));
        c.FechaProyecto = esNulo(v) ? QString() : ValorCampo::texto(v);
    });
    for (const char *n : {"Numero1", "Numero2", "Numero3"}) {
        QString Cabecera::*m = n[6] == '1' ? &Cabecera::Numero1 : n[6] == '2' ? &Cabecera::Numero2 : &Cabecera::Numero3;
        informe.attempt([&] {
            const Cell v = valor(rs, columna(rs, n));
            if (!esNulo(v))
                c.*m = ValorCampo::texto(v);
        });
    }
    for (const char *n : {"ConductoNeutroIga", "ConductoProteccionIga"}) {
        QString Cabecera::*m = n[8] == 'N' ? &Cabecera::ConductoNeutroIga : &Cabecera::ConductoProteccionIga;
        informe.attempt([&] {
            const Cell v = valor(rs, columna(rs, n));
            if (!esNulo(v))
                c.*m = ValorCampo::texto(v);
        });
    }
    cargarColumnas(rs, cabeceraProyecto(), c, informe);
}

void cargarDetalle(RowReader &rs, ProyectoActual &p, FailureReport &informe)
{
    using ValorCampo::entero16;
    const auto &columnas = ColumnasCuadro::detalleProyecto();
    const int idDiferencial = columna(rs, "IdDiferencial");
    const int idPia = columna(rs, "IdPia");
    QVarLengthArray<int, 64> indices;
    qsizetype receptor = -1;
    for (qsizetype k = 0; k < columnas.size(); ++k) {
        indices.append(columna(rs, columnas[k].nombre));
        if (qstrcmp(columnas[k].nombre, "ReceptorPia") == 0)
            receptor = k;
    }
    CuadroGeneral &cg = p.cuadroGeneral;
    for (; !rs.atEnd(); informe.attempt([&] { rs.next(); })) {
        // Slot numbers as stored; one that cannot be read fails every
        // assignment that uses it.
        int d = -1, l = -1;
        informe.attempt([&] { d = entero16(valor(rs, idDiferencial)); });
        informe.attempt([&] { l = entero16(valor(rs, idPia)); });
        bool receptorLeido = false;
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const auto &col = columnas[k];
            if (!col.cargar)
                continue;
            const bool leido = informe.attempt([&] { col.cargar(p, l, d, valor(rs, indices[k])); });
            if (k == receptor)
                receptorLeido = leido;
        }
        if (receptorLeido && cg.Linea(l, d).Receptor.toUpper() == QLatin1String("SUBQUADRE")) {
            informe.attempt([&] { cg.FilaSubcuadro(d) = qint16(l - 1); });
            informe.attempt([&] { cg.TieneSubcuadro(d) = true; });
        }
    }
}

// The project's row of a header table, only when the project has exactly one:
// a file made elsewhere may lack the key that keeps a second one out, and
// neither of two rows is taken for the project's.
QString filaUnica(const char *tabla)
{
    return QStringLiteral("SELECT * FROM %1 WHERE IdProyecto=?1 AND (SELECT COUNT(*) FROM %1 WHERE IdProyecto=?1)=1")
        .arg(QLatin1String(tabla));
}

} // namespace

void CargarDatosProyecto(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosProyecto"));
    std::optional<RowReader> cabecera, detalle;
    informe.attempt([&] { cabecera.emplace(db, filaUnica("CabeceraProyecto"), QVariantList{numProyecto}); });
    informe.attempt([&] {
        detalle.emplace(db, QStringLiteral("SELECT * FROM DetalleProyecto WHERE IdProyecto=? ORDER BY IdDiferencial,IdPia"),
                        QVariantList{numProyecto});
    });
    if (cabecera && !cabecera->atEnd())
        cargarCabecera(*cabecera, p.cabecera, informe);
    cabecera.reset();
    if (detalle && !detalle->atEnd())
        cargarDetalle(*detalle, p, informe);
    detalle.reset();

    std::optional<RowReader> cabecera2;
    informe.attempt([&] {
        cabecera2.emplace(db, filaUnica("CabeceraProyecto2"), QVariantList{numProyecto});
    });
    if (cabecera2 && !cabecera2->atEnd())
        cargarColumnas(*cabecera2, cabeceraProyecto2(), p.cabecera, informe);
    informe.showIfFailed();
}

void CargarDatosElec5(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosElec5"));
    std::optional<RowReader> rs;
    informe.attempt([&] { rs.emplace(db, QStringLiteral("SELECT * FROM Elec5 WHERE IdProyecto=?"), QVariantList{numProyecto}); });
    for (int i = 1; i <= 70; ++i) {
        informe.attempt([&] {
            if (!rs || rs->atEnd())
                throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
            char nombre[16];
            std::snprintf(nombre, sizeof nombre, "Texto%d", i);
            p.respuestasElec5.TextoElec5(i) = ValorCampo::texto(valor(*rs, rs->indexOf(nombre)));
        });
    }
    informe.showIfFailed();
}
