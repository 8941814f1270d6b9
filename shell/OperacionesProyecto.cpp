/*
 * Opens, saves, copies and deletes whole projects by running the store's loaders and savers in a
 * fixed order. Saving and copying share the list from grabadoresPorPaso, and each writing
 * operation works in one Transaction whose commit comes last, so an exception on the way skips it
 * and ends in a catch block that shows the failure. A FalloGrabacion brings its own title; a
 * KarvoError is shown under the operation's.
 */
#include "shell/OperacionesProyecto.h"

#include "circuits/CalcularCamposDerivados.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "store/CargarDatosProyecto.h"
#include "store/CargarDatosSubcuadro.h"
#include "store/FalloGrabacion.h"
#include "store/GrabarCabeceraProyecto.h"
#include "store/GrabarDetalleProyecto.h"
#include "store/GrabarSubcuadros.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace {

using Grabador = void (*)(Database &, const ProyectoActual &, qint16);

// The seven savers in their order, by step of the save.
const QList<QList<Grabador>> &grabadoresPorPaso()
{
    // The outer list must keep the length and order of PasosGuardarProyecto, because
    // GuardarProyecto pairs the two by index.
    static const QList<QList<Grabador>> pasos = {
        {GrabarCabeceraProyecto},
        {GrabarDetalleProyecto},
        {GrabarElec5},
        {GrabarCabeceraSubcuadroIga, GrabarSubcuadroIga},
        {GrabarCabeceraSubcuadro, GrabarSubcuadros},
    };
    return pasos;
}

void ponerContador(Database &db, qint16 ultimo)
{
    db.execute(QStringLiteral("UPDATE Contador SET ultimo=?"), {int(ultimo)});
}

} // namespace

void AbrirProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 numProyecto)
{
    // The reset comes first so that values of the project opened before do not linger where a
    // loader finds nothing to fill in.
    InicializarVariables(p, s);
    CargarDatosProyecto(db, p, numProyecto);
    CargarDatosElec5(db, p, numProyecto);
    CargarDatosSubcuadro(db, p, numProyecto);
    CargarDatosSubcuadroIga(db, p, numProyecto);
}

QStringList PasosGuardarProyecto()
{
    return {QStringLiteral("Capçalera Projecte"), QStringLiteral("Detall Projecte"), QStringLiteral("Elec5"),
            QStringLiteral("Subquadre de IGA"), QStringLiteral("Subquadres")};
}

bool GuardarProyecto(Database &db, ProyectoActual &p, qint16 numProyecto, bool nuevoProyecto,
                     const std::function<void(const QString &)> &paso)
{
    const QString titulo = QStringLiteral("Dades del Certificat Elèctric");
    try {
        Transaction t(db);
        // Must run before the savers: they receive the project as const and write what this leaves
        // in it.
        CalcularCamposDerivados(db, p);
        const QStringList textos = PasosGuardarProyecto();
        const auto &pasos = grabadoresPorPaso();
        for (int k = 0; k < pasos.size(); ++k) {
            if (paso)
                paso(textos[k]);
            for (Grabador g : pasos[k])
                g(db, p, numProyecto);
        }
        // Saving an existing project must not touch the counter. With the counter at 40, saving
        // project 12 would set it back to 12, and 13 would be given out again.
        if (nuevoProyecto)
            ponerContador(db, numProyecto);
        t.commit();
        return true;
    } catch (const FalloGrabacion &f) {
        FailureReport::show(f.error(), f.procedimiento());
    } catch (const KarvoError &e) {
        FailureReport::show(e, titulo);
    }
    return false;
}

ResultadoCopia CrearCopiasProyecto(Database &db, ProyectoActual &p, Sesion &s, qint16 origen, int copias,
                                   const std::function<void()> &paso)
{
    const QString titulo = QStringLiteral("Funciones - CrearCopiasProyecto");
    ResultadoCopia resultado;
    try {
        Transaction t(db);
        const QVariant ultimo = db.scalar(QStringLiteral("SELECT ultimo FROM Contador WHERE Id=1"));
        if (!ultimo.isValid())
            throw KarvoError(3021, QStringLiteral("No hay ningún registro actual."));
        // Held as int so that 32767 + 1 can be seen and refused below instead of wrapping round in
        // a qint16.
        int siguiente = ultimo.toInt() + 1;

        InicializarVariables(p, s);
        // Progress runs to 4 calls for the loaders plus 7 for each copy, so 2 copies make 18.
        for (auto cargar : {CargarDatosProyecto, CargarDatosElec5, CargarDatosSubcuadro, CargarDatosSubcuadroIga}) {
            cargar(db, p, origen);
            if (paso)
                paso();
        }
        CalcularCamposDerivados(db, p);
        s.CopiandoProyecto = true;
        // Clears the flag on every way out of the block, including a saver that throws.
        struct Restaurar
        {
            Sesion &s;
            ~Restaurar() { s.CopiandoProyecto = false; }
        } restaurar{s};
        QList<qint16> numeros;
        for (int c = 0; c < copias; ++c, ++siguiente) {
            // Checked before anything is written under the number. With ultimo at 32766 and two
            // copies, the first is written as 32767 and the second throws, so the first is not
            // committed either.
            if (siguiente > 32767)
                throw KarvoError::overflow();
            for (const auto &grupo : grabadoresPorPaso()) {
                for (Grabador g : grupo) {
                    g(db, p, qint16(siguiente));
                    if (paso)
                        paso();
                }
            }
            numeros.append(qint16(siguiente));
        }
        // By now siguiente is one past the last number used: from 40, three copies take 41, 42 and
        // 43, siguiente ends at 44 and the counter gets 43. With no copies the counter is left
        // alone.
        if (copias > 0)
            ponerContador(db, qint16(siguiente - 1));
        t.commit();
        resultado.correcto = true;
        // Filled in only after the commit, so a failed run never lists numbers that were rolled
        // back.
        resultado.numeros = numeros;
    } catch (const FalloGrabacion &f) {
        FailureReport::show(f.error(), f.procedimiento());
    } catch (const KarvoError &e) {
        FailureReport::show(e, titulo);
    }
    return resultado;
}

bool EliminarProyecto(Database &db, qint16 numProyecto, const QString &titulo)
{
    static const char *const tablas[] = {"CabeceraProyecto", "DetalleProyecto",   "Elec5",
                                         "Subcuadro",        "SubcuadroIga",      "CabeceraProyecto2",
                                         "CabeceraSubcuadro", "CabeceraSubcuadroIga"};
    try {
        Transaction t(db);
        // A table name cannot be a bound parameter, so it is put into the text from the fixed list
        // above, while the project number is bound.
        for (const char *tabla : tablas)
            db.execute(QStringLiteral("DELETE FROM %1 WHERE IdProyecto=?").arg(QLatin1String(tabla)), {int(numProyecto)});
        t.commit();
        return true;
    } catch (const KarvoError &e) {
        FailureReport::show(e, titulo);
    }
    return false;
}
