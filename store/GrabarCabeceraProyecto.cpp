#include "store/GrabarCabeceraProyecto.h"

#include "circuits/SeccionCable.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/RowWriter.h"
#include "store/ColumnasCabecera.h"
#include "store/FalloGrabacion.h"
#include "store/ProyectoActual.h"
#include "store/Recortar.h"
#include "store/ValorCampo.h"

#include <cmath>

namespace {

using namespace ColumnasCabecera;

QVariant valorColumna(const Cabecera &c, const Columna &col)
{
    switch (col.forma) {
    case Forma::Documento:
        return c.*std::get<qint16 Cabecera::*>(col.campo) == 1;
    case Forma::TextoDoble:
        return Conversions::numberToText(c.*std::get<double Cabecera::*>(col.campo));
    case Forma::TextoEntero:
        return QString::number(c.*std::get<qint16 Cabecera::*>(col.campo));
    case Forma::Directa:
        break;
    }
    return std::visit(
        [&](auto m) -> QVariant {
            using T = std::remove_cvref_t<decltype(c.*m)>;
            if constexpr (std::is_same_v<T, Variante>)
                return (c.*m).aValorBase();
            else if constexpr (std::is_same_v<T, qint16>)
                return int(c.*m);
            else
                return QVariant(c.*m);
        },
        col.campo);
}

// Opens the project's row of a header table: edited when it exists, added
// otherwise.
void abrirFila(Database &db, RowWriter &w, const QString &tabla, qint16 numProyecto)
{
    const RecordSet rs = db.query(QStringLiteral("SELECT IdProyecto FROM %1 WHERE IdProyecto=?").arg(tabla), {numProyecto});
    if (rs.count() == 0)
        w.addNew();
    else
        w.edit(QStringLiteral("IdProyecto=?"), {numProyecto});
}

QString textoNulo(const QVariant &v)
{
    return Recortar(ValorCampo::texto(v));
}

} // namespace

double PotenciaContractar(double icpm, const QString &seccionDerivacion, qint16 tensionInstalacion)
{
    const double v = tensionInstalacion;
    const QChar primero = seccionDerivacion.isEmpty() ? QChar() : seccionDerivacion.at(0);
    const bool monofasica = (primero >= QLatin1Char('0') && primero <= QLatin1Char('9'))
                                ? (primero == QLatin1Char('2') && tensionInstalacion == 230)
                                : tensionInstalacion != 400;
    return monofasica ? icpm * v / 1000.0 : icpm * std::sqrt(3.0) * v / 1000.0;
}

QString SeccionDImm(const QString &seccionDerivacion)
{
    const qsizetype p = seccionDerivacion.toUpper().indexOf(QLatin1Char('X')) + 1; // 1-based, 0 absent
    const qsizetype q = seccionDerivacion.indexOf(QLatin1Char('+')) + 1;
    const qsizetype largo = q - p - 1;
    if (largo < 0)
        throw KarvoError(5, QStringLiteral("Argumento o llamada a procedimiento no válida"));
    return Recortar(seccionDerivacion.mid(p, largo));
}

void GrabarCabeceraProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraProyecto");
    FailureReport informe(titulo);
    const Cabecera &c = p.cabecera;
    auto fatal = [&](const KarvoError &e) { return FalloGrabacion(titulo, e); };

    try {
        RowWriter w(db, QStringLiteral("CabeceraProyecto"));
        abrirFila(db, w, QStringLiteral("CabeceraProyecto"), numProyecto);
        auto set = [&](const char *columna, const QVariant &v) {
            informe.attempt([&] { w.set(QString::fromUtf8(columna), v); });
        };
        auto calc = [&](const char *columna, auto &&f) {
            informe.attempt([&] { w.set(QString::fromUtf8(columna), f()); });
        };

        set("IdProyecto", int(numProyecto));
        set("IdEmpresa", 1);
        calc("NombreTecnico", [&] {
            const RecordSet t = db.query(QStringLiteral("SELECT * FROM Tecnicos WHERE IdTecnico=?"), {int(c.IdTecnico)});
            return QVariant(textoNulo(t.field(QStringLiteral("Nombre"))) + QLatin1Char(' ')
                            + textoNulo(t.field(QStringLiteral("Apellidos"))));
        });
        // The document kind: a project or a technical report, never both.
        if (c.ProyectoMemoria == 1) {
            set("ConProyecto", true);
            set("ConMemoria", false);
        } else if (c.ProyectoMemoria == 2) {
            set("ConMemoria", true);
            set("ConProyecto", false);
        } else if (c.ProyectoMemoria == 0) {
            set("ConProyecto", false);
            set("ConMemoria", false);
        }
        set("TensionPrincipal", c.TensionPrincipal);
        calc("ResistenciaTierra", [&] {
            return QVariant(Recortar(c.ResistenciaTierra).isEmpty() ? 0.0 : Conversions::textToNumber(c.ResistenciaTierra));
        });
        if (c.Icpm.isEmpty()) {
            set("Icpm", 0.0);
            set("PotenciaContractar", 0.0);
        } else {
            informe.attempt([&] {
                const double i = Conversions::textToNumber(c.Icpm);
                w.set(QStringLiteral("Icpm"), i);
                w.set(QStringLiteral("PotenciaContractar"),
                      PotenciaContractar(i, c.SeccionDerivacionIndividual, c.TensionInstalacion));
            });
        }
        calc("FechaProyecto", [&] {
            if (Recortar(c.FechaProyecto).isEmpty())
                return QVariant();
            const QDate fecha = Conversions::textToDate(Recortar(c.FechaProyecto));
            return QVariant(fecha.isValid() ? Conversions::dateToText(fecha) : c.FechaProyecto);
        });
        const QString *numeros[] = {&c.Numero1, &c.Numero2, &c.Numero3};
        for (int k = 0; k < 3; ++k) {
            const QString &n = *numeros[k];
            set(QStringLiteral("Numero%1").arg(k + 1).toUtf8().constData(),
                Recortar(n).isEmpty() ? QStringLiteral("0") : n);
        }
        calc("ConductoNeutroIga", [&] {
            return QVariant(Conversions::numberToText(ObtenerSeccion(c.SeccionDerivacionIndividual)));
        });
        calc("ConductoProteccionIga", [&] {
            return QVariant(Conversions::numberToText(ObtenerProteccion(c.SeccionDerivacionIndividual)));
        });
        for (const Columna &col : cabeceraProyecto())
            set(col.nombre, valorColumna(c, col));
        w.update();
    } catch (const KarvoError &e) {
        throw fatal(e);
    }

    try {
        RowWriter w(db, QStringLiteral("CabeceraProyecto2"));
        abrirFila(db, w, QStringLiteral("CabeceraProyecto2"), numProyecto);
        informe.attempt([&] { w.set(QStringLiteral("IdProyecto"), int(numProyecto)); });
        informe.attempt([&] { w.set(QStringLiteral("SeccionDImm"), SeccionDImm(c.SeccionDerivacionIndividual)); });
        for (const Columna &col : cabeceraProyecto2())
            informe.attempt([&] { w.set(QString::fromUtf8(col.nombre), valorColumna(c, col)); });
        w.update();
    } catch (const KarvoError &e) {
        throw fatal(e);
    }
    informe.showIfFailed();
}
