/*
 * Saves a project's header into its two tables, CabeceraProyecto first and CabeceraProyecto2 after
 * it. In each, the project's row is opened for editing or adding, the columns that need special
 * treatment are set one by one, the remaining ones follow from the column lists, and the row is
 * written. Column assignments run inside attempts of one shared report, while a KarvoError from
 * opening or writing a row ends the save as FalloGrabacion.
 */
#include "store/GrabarCabeceraProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/RowWriter.h"
#include "store/ColumnasCabecera.h"
#include "store/FalloGrabacion.h"
#include "store/ProyectoActual.h"
#include "store/Recortar.h"

namespace {

using namespace ColumnasCabecera;

// Converts one header field to the value its column stores. The form decides first: a document
// mark is true only for 1, so 0 or 2 gives false, and the two text forms store a number as text.
// The std::get calls need the form to agree with the field's type, double for TextoDoble and
// qint16 for the other two, or they throw.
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
    // Direct fields are converted by their own type, chosen at compile time: a Variante gives its
    // base value, a qint16 widens to int, and other types go into the QVariant as they are.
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
    // The lookup makes repeated saves of one project reuse its row instead of adding a second.
    const RecordSet rs = db.query(QStringLiteral("SELECT IdProyecto FROM %1 WHERE IdProyecto=?").arg(tabla), {numProyecto});
    if (rs.count() == 0)
        w.addNew();
    else
        w.edit(QStringLiteral("IdProyecto=?"), {numProyecto});
}

} // namespace

void GrabarCabeceraProyecto(Database &db, const ProyectoActual &p, qint16 numProyecto)
{
    const QString titulo = QStringLiteral("Funciones - GrabarCabeceraProyecto");
    FailureReport informe(titulo);
    const Cabecera &c = p.cabecera;
    const CabeceraDerivada &x = p.derivados.cabecera;
    auto fatal = [&](const KarvoError &e) { return FalloGrabacion(titulo, e); };

    try {
        RowWriter w(db, QStringLiteral("CabeceraProyecto"));
        abrirFila(db, w, QStringLiteral("CabeceraProyecto"), numProyecto);
        auto set = [&](const char *columna, const QVariant &v) {
            informe.attempt([&] { w.set(QString::fromUtf8(columna), v); });
        };
        // Unlike set, whose value is worked out before the call, calc runs the conversion inside
        // the attempt, so text that cannot be converted fails there and not in the outer block.
        auto calc = [&](const char *columna, auto &&f) {
            informe.attempt([&] { w.set(QString::fromUtf8(columna), f()); });
        };
        // The derived value is likewise read inside the attempt, since valor() can fail.
        auto derivada = [&](const char *columna, const auto &campo) {
            informe.attempt([&] { w.set(QString::fromUtf8(columna), campo.valor()); });
        };

        set("IdProyecto", int(numProyecto));
        set("IdEmpresa", 1);
        derivada("NombreTecnico", x.NombreTecnico);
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
        // Blank text counts as 0 and never reaches the number conversion.
        calc("ResistenciaTierra", [&] {
            return QVariant(Recortar(c.ResistenciaTierra).isEmpty() ? 0.0 : Conversions::textToNumber(c.ResistenciaTierra));
        });
        if (c.Icpm.isEmpty()) {
            set("Icpm", 0.0);
            set("PotenciaContractar", 0.0);
        } else {
            // Both columns share one attempt: if the text of Icpm does not convert, neither is
            // set, but a failure of the derived power comes after Icpm has been assigned.
            informe.attempt([&] {
                const double i = Conversions::textToNumber(c.Icpm);
                w.set(QStringLiteral("Icpm"), i);
                w.set(QStringLiteral("PotenciaContractar"), x.PotenciaContractar.valor());
            });
        }
        // Blank text gives Null, a valid date is stored in the form dateToText gives, and text
        // that yields an invalid date is kept as it was entered.
        calc("FechaProyecto", [&] {
            if (Recortar(c.FechaProyecto).isEmpty())
                return QVariant();
            const QDate fecha = Conversions::textToDate(Recortar(c.FechaProyecto));
            return QVariant(fecha.isValid() ? Conversions::dateToText(fecha) : c.FechaProyecto);
        });
        // The array index is one less than the column's number: k = 0 writes Numero1. A blank
        // becomes the text "0", while other text is stored untrimmed.
        const QString *numeros[] = {&c.Numero1, &c.Numero2, &c.Numero3};
        for (int k = 0; k < 3; ++k) {
            const QString &n = *numeros[k];
            set(QStringLiteral("Numero%1").arg(k + 1).toUtf8().constData(),
                Recortar(n).isEmpty() ? QStringLiteral("0") : n);
        }
        derivada("ConductoNeutroIga", x.ConductoNeutroIga);
        derivada("ConductoProteccionIga", x.ConductoProteccionIga);
        for (const Columna &col : cabeceraProyecto())
            set(col.nombre, valorColumna(c, col));
        // Outside the attempts, so a failed write leaves through the catch and the second table is
        // not touched.
        w.update();
    } catch (const KarvoError &e) {
        throw fatal(e);
    }

    try {
        RowWriter w(db, QStringLiteral("CabeceraProyecto2"));
        abrirFila(db, w, QStringLiteral("CabeceraProyecto2"), numProyecto);
        informe.attempt([&] { w.set(QStringLiteral("IdProyecto"), int(numProyecto)); });
        informe.attempt([&] { w.set(QStringLiteral("SeccionDImm"), x.SeccionDImm.valor()); });
        for (const Columna &col : cabeceraProyecto2())
            informe.attempt([&] { w.set(QString::fromUtf8(col.nombre), valorColumna(c, col)); });
        w.update();
    } catch (const KarvoError &e) {
        throw fatal(e);
    }
    // Reached only when both rows were written; what it shows concerns single columns.
    informe.showIfFailed();
}
