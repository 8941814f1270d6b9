/*
 * Runs the rules behind the sub-board window for both kinds of sub-board, told apart by iga().
 * cargar() fills the boxes from the record or with defaults. After that, each write to breaker,
 * voltage, section, power or length leads towards reglaLongitud(), which computes the voltage drop
 * and passes it to reglaCaida(). The boxes reach the project only in aceptar(), while the
 * direct-receiver mode and the differentials' deletions and accepted states are written at once.
 * Opening a differential must be followed by its accepted or cancelled call, which share a flag in
 * EstadoSecciones.
 */
#include "circuits/EditorSubcuadro.h"

#include "circuits/ColorBoton.h"
#include "circuits/EditorDiferencial.h"
#include "circuits/FormulasElectricas.h"
#include "circuits/OrigenSubcuadro.h"
#include "circuits/SeccionCable.h"
#include "circuits/SubcuadrosIga.h"
#include "circuits/VistaDiferencial.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace {

const QString kError = QStringLiteral("Error");

// Compares the text, not its value: "0" counts as zero, "0,0" does not.
bool vacioOCero(const QString &t)
{
    return t.isEmpty() || t == QLatin1String("0");
}

qint16 entero(const QString &t)
{
    return Conversions::toInt16(Conversions::textToNumber(t));
}

// A stored 0 shows as an empty box, which the rules treat as not filled in yet.
QString numeroOVacio(qint16 n)
{
    return n == 0 ? QString() : QString::number(n);
}

} // namespace

// The session's current index is read here to choose the record. The view points into the project,
// so p must outlive the editor. origen may be null; accept and cancel test it.
EditorSubcuadro::EditorSubcuadro(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db, bool iga,
                                 OrigenSubcuadro *origen)
    : m_p(p), m_s(s), m_e(e), m_db(db), m_origen(origen)
{
    if (iga) {
        m_vista = VistaSubcuadro::deIga(p, s.SubcuadroIgaActual);
        m_caption = QStringLiteral("Dades del Subquadre %1").arg(s.SubcuadroIgaActual + 1);
    } else {
        m_vista = VistaSubcuadro::dePia(p, s.DifActual);
        m_caption = QStringLiteral("Dades del Subquadre");
    }
}

// Returns the flag itself, not a copy, so callers both read and reset it through this call.
bool &EditorSubcuadro::indicadorDif() const
{
    return iga() ? m_e.ModificandoDiferencialSub : m_e.ModificandoDiferencialSubPia;
}

bool &EditorSubcuadro::indicadorSubcuadro() const
{
    // Optional sub-boards have one flag each, by index; the hung one has a single flag.
    return iga() ? m_e.ModificandoSubcuadroIga.at(std::size_t(indice())) : m_e.ModificandoSubcuadroPia;
}

double EditorSubcuadro::seccionDe(const QString &texto) const
{
    return ObtenerSeccionInformando(texto);
}

// ---------------------------------------------------------------- load

void EditorSubcuadro::cargar()
{
    FailureReport report(m_caption);
    report.attempt([&] {
        // The breaker list follows the installation's voltage, not the sub-board's own. Rows are
        // appended, so a second load of the same editor would repeat them.
        const RecordSet rs = m_db.query(
            QStringLiteral("SELECT DISTINCT Descripcion FROM LineasInteriores WHERE Tension=? ORDER BY Descripcion"),
            {int(m_p.cabecera.TensionInstalacion)});
        for (int r = 0; r < rs.count(); ++r)
            m_disjuntores.append(Conversions::valueToText(rs.value(r, 0)));
    });
    const VistaSubcuadro &v = m_vista;
    // Defaults are used only in a new project whose sub-board is not flagged as being modified;
    // otherwise the record is shown.
    const bool desdeRegistro = !m_s.NuevoProyecto || indicadorSubcuadro();
    if (!desdeRegistro) {
        // A new sub-board. An optional one starts out of the direct-receiver
        // mode, in its record too, which its differentials' editor reads: a
        // mode ticked in an earlier opening that was cancelled stays in the
        // record until here.
        if (iga()) {
            tension = numeroOVacio(m_p.cabecera.TensionInstalacion);
            m_directo = false;
            *v.DirectoReceptor = false;
            for (int j = 0; j < 4; ++j)
                *VistaDiferencial::subcuadroIga(m_p, indice(), j).SinDiferencial = false;
        }
        tensionNominal = QStringLiteral("750");
        aillament = QStringLiteral("500");
        if (!iga())
            pintarDifs();
    } else {
        report.attempt([&] {
            if (!iga())
                tension = numeroOVacio(*v.Tension);
            // With a stored breaker of 0 both boxes stay as they were, and elegirDisjuntor() below
            // returns early if the breaker box is empty.
            if (*v.Disjuntor != 0) {
                disjuntor = QString::number(*v.Disjuntor);
                intSub = QString::number(*v.Interruptor);
            }
            descripcion = *v.Descripcion;
            m_sinInterruptor = false;
            // A breaker stored with switch 0 means "no switch", so the mark is set again; without
            // it aceptar() would refuse the "0".
            if (intSub == QLatin1String("0"))
                marcarSinInterruptor(true);
            if (iga()) {
                // Shown as stored: its differentials were emptied when the
                // mode was chosen.
                m_directo = *v.DirectoReceptor;
                tension = numeroOVacio(*v.Tension);
            }
            // Must come after the voltage and before the stored power and section: it fills both
            // from the breaker, and the two writes that follow put the stored values back over
            // them.
            elegirDisjuntor(disjuntor);
            escribirKw(Conversions::numberToText(*v.Kw));
            escribirSeccion(*v.Seccion);
            tipo = *v.TipoCable;
            tensionNominal = *v.TensionNominal;
            aillament = *v.Aislamiento;
            // The length comes after power and section, so the drop is first computed here, with
            // all its inputs loaded; until then the empty length stops the rule.
            escribirLongitud(QString::number(*v.Longitud));
            tubo = *v.Tubo;
            encastado = *v.Encastado;
            sinEncastar = *v.SinEncastar;
            enterrado = *v.Enterrado;
            pintarDifs();
        });
    }
    // After a load from the record this usually gives the same drop text, which escribirCparcial()
    // ignores, so the warning is not shown twice.
    report.attempt([&] { reglaLongitud(); });
    report.showIfFailed();
}

void EditorSubcuadro::pintarDifs()
{
    for (int j = 0; j < 4; ++j) {
        BotonDif &b = m_difs[j];
        // A colour that maps to no state leaves the button as it was.
        const std::optional<EstadoBoton> estado = estadoDeColor(m_vista.estadoDif(m_p, j));
        if (estado)
            b.estado = *estado;
        b.eliminarVisible = b.estado == EstadoBoton::Correcte;
        // In direct-receiver mode only the first differential is offered.
        b.visible = !m_directo || j == 0;
    }
}

// ---------------------------------------------------------------- feeder

void EditorSubcuadro::seccionDesdeCatalogo()
{
    // Several sections can match one breaker and voltage; the lowest IdLineaInterior wins. With no
    // match the section box is emptied.
    const RecordSet rs = m_db.query(QStringLiteral("SELECT Seccion FROM LineasInteriores WHERE Descripcion=? AND "
                                                   "Tension=? ORDER BY IdLineaInterior"),
                                    {int(entero(disjuntor)), int(entero(tension))});
    escribirSeccion(rs.isEmpty() ? QString() : Conversions::valueToText(rs.value(0, 0)));
}

void EditorSubcuadro::potencia()
{
    // No result counts as 0 kW, so the box gets a number and reglaLongitud() does not stop on an
    // empty power.
    const std::optional<double> kwLinea = CalculoKwEnLineaSub(disjuntor, tension);
    escribirKw(Conversions::numberToText(Conversions::round2(kwLinea.value_or(0))));
}

// Picking a breaker replaces any section and power typed by hand. The two steps are attempted
// separately, so a failed catalogue lookup does not prevent the power calculation.
void EditorSubcuadro::elegirDisjuntor(const QString &texto)
{
    disjuntor = texto;
    if (vacioOCero(disjuntor) || vacioOCero(tension))
        return;
    FailureReport report(m_caption);
    report.attempt([&] { seccionDesdeCatalogo(); });
    report.attempt([&] { potencia(); });
    report.showIfFailed();
}

void EditorSubcuadro::elegirTension(const QString &texto)
{
    tension = texto;
    if (vacioOCero(disjuntor))
        return;
    FailureReport report(m_caption);
    report.attempt([&] { potencia(); });
    report.attempt([&] { seccionDesdeCatalogo(); });
    // Needed although both steps above can run the rule: if power and section come out with the
    // same text, their writes return early and the drop would still be for the old voltage.
    report.attempt([&] { reglaLongitud(); });
    report.showIfFailed();
}

void EditorSubcuadro::escribirKw(const QString &texto)
{
    // Writing the same text again does nothing, which avoids a repeated calculation and a repeated
    // warning.
    if (kw == texto)
        return;
    kw = texto;
    reglaLongitud();
}

void EditorSubcuadro::escribirSeccion(const QString &texto)
{
    // An unchanged text still has to be read if it was typed as an incomplete designation, because
    // the drop has not been computed from it yet.
    if (seccion == texto && !m_seccionPendiente)
        return;
    m_seccionPendiente = false;
    seccion = texto;
    reglaLongitud();
}

void EditorSubcuadro::teclearSeccion(const QString &texto)
{
    if (DesignacionCompleta(texto)) {
        escribirSeccion(texto);
        return;
    }
    // The half-typed text is kept without running the rule, so the drop stays as it was until the
    // designation is complete or dejarSeccion() is called.
    seccion = texto;
    m_seccionPendiente = true;
}

void EditorSubcuadro::dejarSeccion()
{
    if (!m_seccionPendiente)
        return;
    m_seccionPendiente = false;
    reglaLongitud();
}

void EditorSubcuadro::escribirLongitud(const QString &texto)
{
    if (longitud == texto)
        return;
    longitud = texto;
    reglaLongitud();
}

void EditorSubcuadro::escribirCparcial(const QString &texto)
{
    if (cparcial == texto)
        return;
    cparcial = texto;
    reglaCaida();
}

// Works out the drop once voltage, breaker and length are neither empty nor "0" and there is a
// power, which may be "0". When it returns early, the previous drop stays in its box.
void EditorSubcuadro::reglaLongitud()
{
    if (vacioOCero(tension) || vacioOCero(disjuntor) || vacioOCero(longitud) || kw.isEmpty())
        return;
    if (!Conversions::isNumeric(longitud)) {
        Prompts::error(QStringLiteral("Error en la longitud"), kError);
        // Cleared directly rather than through escribirLongitud(), so the rule is not entered
        // again.
        longitud.clear();
        return;
    }
    FailureReport report(m_caption);
    report.attempt([&] {
        const qint16 l = entero(longitud);
        const double s = seccionDe(seccion);
        // Only the first character decides: a section beginning "4x" is computed as three-phase,
        // one beginning "2x" is not.
        const bool trifasica = seccion.startsWith(QLatin1Char('3')) || seccion.startsWith(QLatin1Char('4'));
        const qint16 u = entero(tension);
        const double p = Conversions::textToNumber(kw);
        // Going through escribirCparcial() is what updates the red mark and shows the warning.
        escribirCparcial(Conversions::numberToText(
            CalculoCaidaParcial(p, l, s, u, EditorDiferencial::kConductividad, trifasica)));
    });
    report.showIfFailed();
}

void EditorSubcuadro::reglaCaida()
{
    // A drop that is not a number counts as 0. The limit itself is allowed: 3 is not marked, 3.01
    // is.
    const double v = Conversions::isNumeric(cparcial) ? Conversions::textToNumber(cparcial) : 0;
    m_rojo = v > EditorDiferencial::kLimiteCaida;
    if (m_rojo && avisoCaida)
        avisoCaida();
}

void EditorSubcuadro::marcarSinInterruptor(bool on)
{
    m_sinInterruptor = on;
    m_intSubHabilitado = !on;
    // Unmarking brings back the switch in the record, not what the box held before. If the record
    // holds 0, aceptar() asks for a switch.
    intSub = on ? QStringLiteral("0") : QString::number(*m_vista.Interruptor);
}

// Applies to optional sub-boards only and takes effect in the project at once. Turning it on
// empties the second to fourth differentials, and cancelar() does not put them back; turning it
// off shows their buttons again as empty.
void EditorSubcuadro::marcarDirecto(bool on)
{
    if (!iga())
        return;
    m_directo = on;
    *m_vista.DirectoReceptor = on;
    if (!on)
        m_e.ModificandoDiferencialSub = false;
    for (int j = 1; j < 4; ++j) {
        m_difs[j].estado = EstadoBoton::Buit;
        m_difs[j].visible = !on;
        m_difs[j].eliminarVisible = false;
    }
    // From the last one down: emptying a differential moves the later ones
    // down, so going up would leave the third in the second's place.
    if (on)
        for (int j = 3; j >= 1; --j)
            EliminarLineasSubcuadroIga(m_p, indice(), j);
}

// ---------------------------------------------------------------- differentials

bool EditorSubcuadro::abrirDif(int j)
{
    if (iga())
        m_s.DifSubActual = qint16(j);
    else
        m_s.DifSubPiaActual = qint16(j);
    // The flag records that the differential already had content, so it must be set before the
    // state is overwritten below. diferencialCancelado() relies on it to choose the state to
    // return to.
    if (m_difs.at(j).estado != EstadoBoton::Buit)
        indicadorDif() = true;
    m_difs[j].estado = EstadoBoton::Modificant;
    return true;
}

bool EditorSubcuadro::eliminarDif(int j)
{
    // Declining leaves everything untouched. Once confirmed, the record is emptied immediately,
    // without waiting for aceptar(), and only button j changes.
    if (!Prompts::yesNo(QStringLiteral("Vol eliminar el Diferencial núm. %1 ?").arg(j + 1), QStringLiteral("Info"),
                        PromptIcon::Critical))
        return false;
    const VistaDiferencial v = iga() ? VistaDiferencial::subcuadroIga(m_p, indice(), j)
                                     : VistaDiferencial::subcuadroPia(m_p, indice(), j);
    v.vaciar();
    m_vista.ponerEstadoDif(m_p, j, Variante(QString()));
    m_difs[j].estado = EstadoBoton::Buit;
    m_difs[j].eliminarVisible = false;
    Prompts::instance().show({QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació"),
                              QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
    return true;
}

void EditorSubcuadro::diferencialAceptado(int j)
{
    m_difs.at(j).estado = EstadoBoton::Correcte;
    if (iga())
        m_difs[j].eliminarVisible = true;
    // Kept with the differential's record at once, so that the sub-board's
    // window, cancelled, still knows the differential as complete.
    m_vista.ponerEstadoDif(m_p, j, colorDeEstado(EstadoBoton::Correcte));
    indicadorDif() = false;
}

void EditorSubcuadro::diferencialCancelado(int j)
{
    // Read before the reset below. A differential that was not empty when opened goes back to
    // Correcte, a new one to Buit.
    const bool completo = indicadorDif();
    m_difs.at(j).estado = completo ? EstadoBoton::Correcte : EstadoBoton::Buit;
    if (iga())
        m_difs[j].eliminarVisible = completo;
    indicadorDif() = false;
}

// ---------------------------------------------------------------- accept and cancel

bool EditorSubcuadro::aceptar()
{
    // Only the first missing item is reported, in this order. Voltage and length are tested for
    // empty text alone, so a "0" passes here.
    QString falta;
    if (vacioOCero(disjuntor))
        falta = QStringLiteral("Falta el Disjuntor");
    else if (intSub.isEmpty() || (intSub == QLatin1String("0") && !m_sinInterruptor))
        falta = QStringLiteral("Falta l'Interruptor de Subquadre");
    else if (tension.isEmpty())
        falta = QStringLiteral("Falta la Tensió");
    else if (longitud.isEmpty())
        falta = QStringLiteral("Falta la longitud");
    if (falta.isEmpty()) {
        // One line with a receiver, in any of the four differentials, is enough. The project's
        // records are searched, not the button states.
        bool receptor = false;
        for (int j = 0; j < 4; ++j) {
            const VistaDiferencial v = iga() ? VistaDiferencial::subcuadroIga(m_p, indice(), j)
                                             : VistaDiferencial::subcuadroPia(m_p, indice(), j);
            for (const LineaCircuito *l : v.filas)
                receptor = receptor || !l->Receptor.isEmpty();
        }
        if (!receptor)
            falta = QStringLiteral("Falta definir Diferencials");
    }
    if (!falta.isEmpty()) {
        Prompts::error(falta, kError);
        return false;
    }

    // Each conversion has its own attempt: one that fails leaves its field with the earlier value
    // while the rest are still stored. The failures are shown at the end and the method still
    // returns true.
    FailureReport report(m_caption);
    const VistaSubcuadro &v = m_vista;
    report.attempt([&] { *v.Disjuntor = entero(disjuntor); });
    *v.Descripcion = descripcion;
    report.attempt([&] { *v.Interruptor = entero(intSub); });
    // The pointer can be null, since not every view has this field.
    if (v.DirectoReceptor)
        *v.DirectoReceptor = m_directo;
    report.attempt([&] { *v.Tension = entero(tension); });
    report.attempt([&] { *v.Kw = kw.isEmpty() ? 0 : Conversions::textToNumber(kw); });
    *v.Seccion = seccion;
    *v.TipoCable = tipo;
    *v.TensionNominal = tensionNominal;
    *v.Aislamiento = aillament;
    report.attempt([&] { *v.Longitud = entero(longitud); });
    *v.Tubo = tubo;
    *v.Encastado = encastado;
    *v.SinEncastar = sinEncastar;
    *v.Enterrado = enterrado;
    // Must precede the total, which adds the stored partial drop to that of the IGA: 0.5 and 1.2
    // give 1.7.
    report.attempt([&] { *v.CaidaParcial = cparcial.isEmpty() ? 0 : Conversions::textToNumber(cparcial); });
    *v.CaidaTotal = m_p.cabecera.CaidaParcialIga + *v.CaidaParcial;
    // States are stored as colours, the reverse of what pintarDifs() reads.
    for (int j = 0; j < 4; ++j)
        v.ponerEstadoDif(m_p, j, colorDeEstado(m_difs[j].estado));

    bool sumar = false;
    if (!iga()) {
        // A reference into the project: the mark is read and then cleared, so a power change is
        // passed on to the host once only. For an optional sub-board sumar stays false.
        bool &cambiada = m_p.cuadroGeneral.PotenciaSubcuadroCambiada(indice());
        sumar = cambiada;
        cambiada = false;
    }
    if (!iga())
        m_e.ModificandoSubcuadroPia = false;
    // Runs after the record is written. The values fill AlimentacionSubcuadro by position and all
    // are QString, so a swapped pair would compile unnoticed; keep the order of its fields.
    if (m_origen)
        m_origen->subcuadroAceptado(indice(), {tipo, tensionNominal, aillament, longitud, tubo, encastado, sinEncastar,
                                               enterrado, cparcial},
                                    sumar);
    report.showIfFailed();
    return true;
}

void EditorSubcuadro::cancelar()
{
    // Must be read before the reset: for a hung sub-board it is the very flag cleared below, and
    // the host needs to know whether the sub-board was being edited again or was new.
    const bool existia = indicadorSubcuadro();
    if (!iga())
        m_e.ModificandoSubcuadroPia = false;
    if (m_origen)
        m_origen->subcuadroCancelado(indice(), existia);
}
