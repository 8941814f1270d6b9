#include "store/CargarDatosProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/ColumnasCabecera.h"
#include "store/ColumnasCuadro.h"
#include "store/ProyectoActual.h"
#include "store/ValorCampo.h"

namespace {

using namespace ColumnasCabecera;
using ValorCampo::esNulo;

// A column of the current result, looked up once.
int columna(const RecordSet &rs, const char *nombre)
{
    return rs.indexOf(QString::fromUtf8(nombre));
}

const QVariant &valor(const RecordSet &rs, int fila, int col)
{
    if (col < 0)
        throw KarvoError::itemNotFound();
    return rs.value(fila, col);
}

void asignar(Cabecera &c, const Columna &col, const QVariant &v)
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

void cargarColumnas(const RecordSet &rs, const QList<Columna> &columnas, Cabecera &c, FailureReport &informe)
{
    for (const Columna &col : columnas) {
        const int i = columna(rs, col.nombre);
        informe.attempt([&] { asignar(c, col, valor(rs, 0, i)); });
    }
}

bool verdadero(const QVariant &v)
{
    if (esNulo(v))
        return false;
    return ValorCampo::booleano(v);
}

void cargarCabecera(const RecordSet &rs, Cabecera &c, FailureReport &informe)
{
    // The technician's name; a stored Null reads as the empty text.
    informe.attempt([&] {
        const QVariant &v = valor(rs, 0, columna(rs, "NombreTecnico"));
        c.NombreTecnico = esNulo(v) ? QString() : ValorCampo::texto(v);
    });
    // Document kind: a technical report wins over a project.
    informe.attempt([&] {
        if (verdadero(valor(rs, 0, columna(rs, "ConProyecto"))))
            c.ProyectoMemoria = 1;
    });
    informe.attempt([&] {
        if (verdadero(valor(rs, 0, columna(rs, "ConMemoria"))))
            c.ProyectoMemoria = 2;
    });
    informe.attempt([&] {
        const QVariant &v = valor(rs, 0, columna(rs, "TensionPrincipal"));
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
        const double r = ValorCampo::doble(valor(rs, 0, columna(rs, "ResistenciaTierra")));
        c.ResistenciaTierra = r == 0 ? QString() : Conversions::numberToText(r);
    });
    informe.attempt([&] {
        c.Icpm = Conversions::numberToText(ValorCampo::doble(valor(rs, 0, columna(rs, "Icpm"))));
    });
    informe.attempt([&] {
        const QVariant &v = valor(rs, 0, columna(rs, "FechaProyecto"));
        c.FechaProyecto = esNulo(v) ? QString() : ValorCampo::texto(v);
    });
    for (const char *n : {"Numero1", "Numero2", "Numero3"}) {
        QString Cabecera::*m = n[6] == '1' ? &Cabecera::Numero1 : n[6] == '2' ? &Cabecera::Numero2 : &Cabecera::Numero3;
        informe.attempt([&] {
            const QVariant &v = valor(rs, 0, columna(rs, n));
            if (!esNulo(v))
                c.*m = ValorCampo::texto(v);
        });
    }
    for (const char *n : {"ConductoNeutroIga", "ConductoProteccionIga"}) {
        QString Cabecera::*m = n[8] == 'N' ? &Cabecera::ConductoNeutroIga : &Cabecera::ConductoProteccionIga;
        informe.attempt([&] {
            const QVariant &v = valor(rs, 0, columna(rs, n));
            if (!esNulo(v))
                c.*m = ValorCampo::texto(v);
        });
    }
    cargarColumnas(rs, cabeceraProyecto(), c, informe);
}

void cargarDetalle(const RecordSet &rs, ProyectoActual &p, FailureReport &informe)
{
    using ValorCampo::entero16;
    const auto &columnas = ColumnasCuadro::detalleProyecto();
    const int idDiferencial = columna(rs, "IdDiferencial");
    const int idPia = columna(rs, "IdPia");
    QList<int> indices;
    qsizetype receptor = -1;
    for (qsizetype k = 0; k < columnas.size(); ++k) {
        indices.append(columna(rs, columnas[k].nombre));
        if (qstrcmp(columnas[k].nombre, "ReceptorPia") == 0)
            receptor = k;
    }
    CuadroGeneral &cg = p.cuadroGeneral;
    for (int f = 0; f < rs.count(); ++f) {
        // Slot numbers as stored; one that cannot be read fails every
        // assignment that uses it.
        int d = -1, l = -1;
        informe.attempt([&] { d = entero16(valor(rs, f, idDiferencial)); });
        informe.attempt([&] { l = entero16(valor(rs, f, idPia)); });
        bool receptorLeido = false;
        for (qsizetype k = 0; k < columnas.size(); ++k) {
            const auto &col = columnas[k];
            if (!col.cargar)
                continue;
            const bool leido = informe.attempt([&] { col.cargar(p, l, d, valor(rs, f, indices[k])); });
            if (k == receptor)
                receptorLeido = leido;
        }
        if (receptorLeido && cg.ReceptorPia(l, d).toUpper() == QLatin1String("SUBQUADRE")) {
            informe.attempt([&] { cg.FilaSubcuadro(d) = qint16(l - 1); });
            informe.attempt([&] { cg.TieneSubcuadro(d) = true; });
        }
    }
}

} // namespace

void CargarDatosProyecto(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosProyecto"));
    RecordSet cabecera, detalle;
    informe.attempt([&] {
        cabecera = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto WHERE IdProyecto=?"), {numProyecto});
    });
    informe.attempt([&] {
        detalle = db.query(QStringLiteral("SELECT * FROM DetalleProyecto WHERE IdProyecto=? ORDER BY IdDiferencial,IdPia"),
                           {numProyecto});
    });
    if (cabecera.count() == 1)
        cargarCabecera(cabecera, p.cabecera, informe);
    if (detalle.count() > 0)
        cargarDetalle(detalle, p, informe);

    RecordSet cabecera2;
    informe.attempt([&] {
        cabecera2 = db.query(QStringLiteral("SELECT * FROM CabeceraProyecto2 WHERE IdProyecto=?"), {numProyecto});
    });
    if (cabecera2.count() == 1)
        cargarColumnas(cabecera2, cabeceraProyecto2(), p.cabecera, informe);
    informe.showIfFailed();
}

void CargarDatosElec5(Database &db, ProyectoActual &p, qint16 numProyecto)
{
    FailureReport informe(QStringLiteral("Funciones - CargarDatosElec5"));
    RecordSet rs;
    informe.attempt([&] { rs = db.query(QStringLiteral("SELECT * FROM Elec5 WHERE IdProyecto=?"), {numProyecto}); });
    for (int i = 1; i <= 70; ++i) {
        informe.attempt([&] {
            if (rs.isEmpty())
                throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
            p.respuestasElec5.TextoElec5(i) =
                ValorCampo::texto(valor(rs, 0, rs.indexOf(QStringLiteral("Texto%1").arg(i))));
        });
    }
    informe.showIfFailed();
}
