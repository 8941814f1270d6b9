/*
 * Holds what the project form shows and turns clicks and section results into changes of the
 * button chain, the differential panel and the in-memory project. Changes end in `cambiado`, the
 * signal to redraw; setFecha sends none. A session starts with cargar, and a stored project then
 * goes through pintarProyectoGuardado, which relies on the reset done there. The project, the
 * session and the section flags are shared by reference, so a change made elsewhere is seen here
 * without any copy.
 */
#include "shell/FormularioProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace {

using B = BotonSeccion;

const QString kRecordatorio = QStringLiteral("Recordi de modificar el número de DIFERENCIALS a Dades de la Insta·lació");
const QString kInfoTitulo = QStringLiteral("Info");

bool preguntar(const QString &text)
{
    return Prompts::yesNo(text, kInfoTitulo, PromptIcon::Critical);
}

void avisoCritico(const QString &text)
{
    Prompts::instance().show({text, kInfoTitulo, PromptIcon::Critical, PromptButtons::Ok});
}

} // namespace

// The three references are kept and also handed to the panel, so the objects behind them must
// outlive the form.
FormularioProyecto::FormularioProyecto(ProyectoActual &p, Sesion &s, EstadoSecciones &e, QObject *parent)
    : QObject(parent)
    , m_p(p)
    , m_s(s)
    , m_e(e)
    , m_panel(p, s, e)
{
    iniciar();
}

const InfoSeccion &FormularioProyecto::info(BotonSeccion b)
{
    return TablaSecciones::deBoton(b);
}

QString FormularioProyecto::titulo()
{
    return QStringLiteral("Dades del Certificat Elèctric");
}

// Resets only what the form shows and sends no signal; cargar emits once after its own changes.
void FormularioProyecto::iniciar()
{
    m_secciones.iniciar();
    m_panel.iniciar();
    m_eliminarDifCap = false;
    m_eliminarSpd = true;
    m_etiqueta.clear();
    m_fecha.clear();
}

void FormularioProyecto::cargar(Database &db, const QDate &hoy)
{
    FailureReport report(titulo());
    iniciar();
    // The session outlives one load of the form, so the marks left by the previous project are
    // cleared here.
    m_s.AvisoCaidaMostrado = 0;
    m_s.AvisoProteccionMostrado = 0;
    m_s.RecalcularPotencia = false;
    m_e.BorrarIndicadores();

    if (m_s.NuevoProyecto) {
        // The reset of the project comes first: the panel is set up on the fresh data, and the
        // date written below would not survive a later reset.
        report.attempt([&] { InicializarVariables(m_p, m_s); });
        report.attempt([&] { m_panel.ConfigurarDiferenciales(); });
        m_fecha = Conversions::dateToText(hoy);
        m_p.cabecera.FechaProyecto = m_fecha;
        const bool numerado = report.attempt([&] {
            // The counter is only read: a last number of 41 gives 42 here, and the counter itself
            // moves with the save. Leaving the form without saving therefore uses up no number.
            const QVariant ultimo = db.scalar(QStringLiteral("SELECT ultimo FROM Contador WHERE Id=1"));
            m_s.NumProyecto = Conversions::toInt16(Conversions::toDouble(ultimo) + 1);
        });
        if (!numerado) {
            // Without a new number the form must not save over the number
            // of the project last opened: nothing can be entered, only left.
            m_s.NumProyecto = 0;
            m_secciones.boton(B::DadesGenerals).habilitado = false;
        }
        m_etiqueta = QStringLiteral("Projecte Nº ") + QString::number(m_s.NumProyecto);
    } else {
        // A stored project keeps its own date, and the label stays empty until
        // pintarProyectoGuardado fills it.
        m_fecha = m_p.cabecera.FechaProyecto;
        m_secciones.boton(B::SubCuadroOpcional).habilitado = true;
    }
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::pintar(BotonSeccion b, EstadoBoton e)
{
    m_secciones.boton(b).estado = e;
    Q_EMIT cambiado();
}

void FormularioProyecto::habilitar(BotonSeccion b, bool on)
{
    m_secciones.boton(b).habilitado = on;
    Q_EMIT cambiado();
}

void FormularioProyecto::habilitarFinalitzar(bool on)
{
    m_secciones.habilitarFinalitzar(on);
    Q_EMIT cambiado();
}

void FormularioProyecto::setFecha(const QString &texto)
{
    // Only the form's text changes; the project's FechaProyecto is written when the project is
    // finished.
    m_fecha = texto;
}

bool FormularioProyecto::abrirSeccion(BotonSeccion b)
{
    // `indicador` is a pointer to member, so one expression reads the flag in EstadoSecciones that
    // belongs to section `b`. When the chain refuses the click, nothing is emitted and the window
    // must not open.
    if (!m_secciones.abrir(b, m_e.*(info(b).indicador)))
        return false;
    Q_EMIT cambiado();
    return true;
}

void FormularioProyecto::configurarFilas(FailureReport &report)
{
    // Two separate attempts, so that a failure in setting up the switches does not keep the rows
    // from being enabled.
    report.attempt([&] { m_panel.ConfigurarDiferenciales(); });
    report.attempt([&] { m_panel.habilitarFilas(sumaGrupos(m_p)); });
}

void FormularioProyecto::seccionAceptada(BotonSeccion b, bool completa)
{
    FailureReport report(titulo());
    m_secciones.aceptar(b, completa);
    if (b == B::Instalacion) {
        // The sum is at most 36, so the narrowing to qint16 loses nothing. It is stored before the
        // panel is set up because the colouring below reads the stored count.
        report.attempt([&] { m_p.cabecera.NumDiferenciales = qint16(sumaGrupos(m_p)); });
        // In a new project the differential rows are set up by the
        // derivation line's accept; until then they stay as they are.
        if (!m_s.NuevoProyecto || boton(B::IgaInstalacion).estado == EstadoBoton::Correcte) {
            report.attempt([&] { m_panel.ConfigurarDiferenciales(); });
            m_panel.deshabilitarDiferenciales();
            m_panel.ColorearDiferenciales(m_p.cabecera.NumDiferenciales);
        }
        m_panel.IniciarDif();
    } else if (b == B::IgaInstalacion) {
        configurarFilas(report);
    }
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::seccionCancelada(BotonSeccion b)
{
    FailureReport report(titulo());
    // With the flag unset the derivation line has nothing accepted to return to, and the rows are
    // left as they are.
    const bool indicador = m_e.*(info(b).indicador);
    m_secciones.cancelar(b, indicador, m_s.NuevoProyecto);
    if (b == B::IgaInstalacion && indicador)
        configurarFilas(report);
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::diferencialAceptado(int d)
{
    m_panel.diferencialAceptado(d);
    Q_EMIT cambiado();
}

void FormularioProyecto::diferencialCancelado(int d)
{
    m_panel.diferencialCancelado(d);
    Q_EMIT cambiado();
}

void FormularioProyecto::interruptorAceptado(int d)
{
    m_panel.interruptorAceptado(d);
    Q_EMIT cambiado();
}

void FormularioProyecto::interruptorCancelado(int d)
{
    m_panel.interruptorCancelado(d);
    Q_EMIT cambiado();
}

bool FormularioProyecto::eliminarDifOpcional()
{
    // Answering No returns before anything is touched. After a Yes the three stored values and the
    // button's state are cleared together, so the project and the form agree.
    if (!preguntar(QStringLiteral("Vol eliminar el Diferencial de Capçalera(Opcional)?")))
        return false;
    m_p.cabecera.IntensidadDifOpcional.clear();
    m_p.cabecera.SensibilidadDifOpcional.clear();
    m_p.cabecera.PrevioSubDifOpcional = 0;
    m_secciones.boton(B::DiferencialOpcional).estado = EstadoBoton::Buit;
    m_eliminarDifCap = false;
    // Emitted before the reminder, so listeners already have the new state when the message
    // appears.
    Q_EMIT cambiado();
    avisoCritico(kRecordatorio);
    return true;
}

bool FormularioProyecto::eliminarSpd()
{
    if (!preguntar(QStringLiteral("Vol eliminar el SPD?")))
        return false;
    m_p.cabecera.TextoSpd.clear();
    m_secciones.boton(B::Spd).estado = EstadoBoton::Buit;
    // Hides the delete option, as there is nothing left to delete; pintarProyectoGuardado turns it
    // on again for a project whose SPD button is Correcte.
    m_eliminarSpd = false;
    Q_EMIT cambiado();
    return true;
}

void FormularioProyecto::IniciarDif()
{
    m_panel.IniciarDif();
    Q_EMIT cambiado();
}

void FormularioProyecto::paginaSiguiente()
{
    // The panel tells whether the page changed; without a change no redraw is asked for.
    if (m_panel.paginaSiguiente())
        Q_EMIT cambiado();
}

void FormularioProyecto::paginaAnterior()
{
    if (m_panel.paginaAnterior())
        Q_EMIT cambiado();
}

void FormularioProyecto::ConfigurarDiferenciales()
{
    m_panel.ConfigurarDiferenciales();
    Q_EMIT cambiado();
}

void FormularioProyecto::ColorearDiferenciales(int n)
{
    m_panel.ColorearDiferenciales(n);
    Q_EMIT cambiado();
}

void FormularioProyecto::deshabilitarDiferenciales()
{
    m_panel.deshabilitarDiferenciales();
    Q_EMIT cambiado();
}

bool FormularioProyecto::abrirDiferencial(int d)
{
    if (!m_panel.abrirDiferencial(d))
        return false;
    Q_EMIT cambiado();
    return true;
}

bool FormularioProyecto::abrirInterruptor(int d)
{
    if (!m_panel.abrirInterruptor(d))
        return false;
    Q_EMIT cambiado();
    return true;
}

bool FormularioProyecto::eliminarDiferencial(int k)
{
    // `k` counts from zero and the question from one: k = 0 asks about number 1.
    if (!preguntar(QStringLiteral("Vol eliminar el Diferencial núm. ") + QString::number(k + 1) + QStringLiteral(" ?")))
        return false;
    m_panel.eliminarDiferencial(k);
    Q_EMIT cambiado();
    avisoCritico(kRecordatorio);
    return true;
}

void FormularioProyecto::pintarProyectoGuardado(Database &db, FailureReport &report)
{
    // The session must already carry the stored project's number, which is used both for the
    // lookups and for the label.
    const qint16 num = m_s.NumProyecto;
    // Paints the buttons first, because the delete options below are decided from their states.
    // Failures go to the caller's report, which the caller has to show.
    m_secciones.pintarGuardado(db, m_p, num, report);
    report.attempt([&] { m_panel.ConfigurarDiferenciales(); });
    m_panel.ColorearDiferenciales(m_p.cabecera.NumDiferenciales);
    // These two checks only turn an option on; a button in another state leaves its option as it
    // was, which is hidden for the head differential after cargar.
    if (boton(B::DiferencialOpcional).estado == EstadoBoton::Correcte)
        m_eliminarDifCap = true;
    if (boton(B::Spd).estado == EstadoBoton::Correcte)
        m_eliminarSpd = true;
    m_etiqueta = QStringLiteral("MODIFICACIÓ DEL PROJECTE nº ") + QString::number(num);
    m_panel.IniciarDif();
    Q_EMIT cambiado();
}

FormularioProyecto &formularioProyecto()
{
    // Built on the first call and shared by every later one, so all callers work on the same
    // state.
    static FormularioProyecto f(proyectoActual(), sesion(), estadoSecciones());
    return f;
}

namespace {

// The windows opened from the form report to it.
[[maybe_unused]] const bool g_protocoloInstalado = [] {
    // Runs during static initialization. What is registered is a function, so this line does not
    // itself build the form; the bool exists only to give the call a place to run.
    instalarProtocoloSeccion([]() -> ProtocoloSeccion & { return formularioProyecto(); });
    return true;
}();

} // namespace
