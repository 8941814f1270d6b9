/*
 * Holds one differential while it is edited: cargar() fills the rows in m_filas from the record
 * behind m_vista, and aceptar() writes them back. Between the two, a change in a row runs a chain:
 * reglaPia() finds the section and power for a breaker, reglaLongitud() calculates the voltage
 * drop, and reglaCaida() marks it red when too high. The three levels share this code and differ
 * in the record, the flag given by indicador() and the hung sub-board, which belongs to the main
 * board alone. The marks for that sub-board go into the project at once, before any accept.
 */
#include "circuits/EditorDiferencial.h"

#include "circuits/FormulasElectricas.h"
#include "circuits/OrigenDiferencial.h"
#include "circuits/ReglaFase.h"
#include "circuits/SeccionCable.h"
#include "circuits/SubcuadroPia.h"
#include "circuits/SumaPotencias.h"
#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

namespace {

const QString kSubquadre = QStringLiteral("SUBQUADRE");
const QString kError = QStringLiteral("Error");

// The whole text has to match, in either case; a space before or after it makes it an ordinary
// receiver.
bool esSubquadre(const QString &receptor)
{
    return receptor.toUpper() == kSubquadre;
}

double numero(const QString &texto)
{
    return Conversions::textToNumber(texto);
}

qint16 entero(const QString &texto)
{
    return Conversions::toInt16(Conversions::textToNumber(texto));
}

bool trifasica230(int opcion)
{
    return opcion == kTension230III || opcion == kTension230IV;
}

} // namespace

// The indexes are copied from the session here, so a later change of the current differential does
// not move this editor to another record. The project, session and states are held by reference
// and must outlive it; m_origen may be null.
EditorDiferencial::EditorDiferencial(ProyectoActual &p, Sesion &s, EstadoSecciones &e, Database &db,
                                     NivelDiferencial nivel, OrigenDiferencial *origen)
    : m_p(p), m_s(s), m_e(e), m_db(db), m_nivel(nivel), m_origen(origen)
{
    switch (nivel) {
    case NivelDiferencial::Principal:
        m_d = s.DifActual;
        // m_indice is the number reported to m_origen. On the main board it equals m_d; in a PIA
        // sub-board m_d is the main-board differential that carries the sub-board and m_indice the
        // differential inside it.
        m_indice = m_d;
        m_vista = VistaDiferencial::principal(p, m_d);
        m_caption = QStringLiteral("Circuit Diferencial");
        break;
    case NivelDiferencial::SubcuadroIga:
        m_sub = s.SubcuadroIgaActual;
        m_indice = s.DifSubActual;
        m_vista = VistaDiferencial::subcuadroIga(p, m_sub, m_indice);
        // Indexes start at 0 and the caption at 1: differential 0 of sub-board 1 reads "Circuit
        // Diferencial 1 del Subquadre 2".
        m_caption = QStringLiteral("Circuit Diferencial %1 del Subquadre %2").arg(m_indice + 1).arg(m_sub + 1);
        break;
    case NivelDiferencial::SubcuadroPia:
        m_d = s.DifActual;
        m_indice = s.DifSubPiaActual;
        m_vista = VistaDiferencial::subcuadroPia(p, m_d, m_indice);
        m_caption = QStringLiteral("Circuit Diferencial de Subquadre PIA");
        break;
    }
    // Five rows are in view at first; the later ones appear when the record uses them or the user
    // agrees to the question in reglaPia().
    for (int i = 0; i < kLineasPorDiferencial; ++i)
        m_filas[i].enVista = i < 5;
}

// Gives a reference to the flag of this level, so the same call serves to test it in cargar() and
// to clear it in aceptar() and cancelar().
bool &EditorDiferencial::indicador() const
{
    switch (m_nivel) {
    case NivelDiferencial::SubcuadroIga:
        return m_e.ModificandoDiferencialSub;
    case NivelDiferencial::SubcuadroPia:
        return m_e.ModificandoDiferencialSubPia;
    default:
        return m_e.ModificandoDiferencial;
    }
}

void EditorDiferencial::avisar()
{
    if (avisoCaida)
        avisoCaida();
}

// ---------------------------------------------------------------- load

void EditorDiferencial::cargar()
{
    FailureReport report(m_caption);
    // While this is set, reglaCaida() warns once for the whole fill and not once for each row over
    // the limit. The counter is zeroed before and after, so that the next fill can warn again.
    m_s.RellenoAutomatico = true;
    m_s.AvisoCaidaMostrado = 0;
    m_cargando = true;
    m_opt400Visible = m_p.cabecera.TensionInstalacion != 230;
    if (m_nivel == NivelDiferencial::SubcuadroIga)
        report.attempt([&] { m_directo = m_p.subcuadrosIga.SubcuadroIga(m_sub).DirectoReceptor; });

    // In a new project the record is read only when indicador() is set; otherwise the rows start
    // with the two texts below and the rest empty.
    const bool desdeRegistro = !m_s.NuevoProyecto || indicador();
    if (!desdeRegistro) {
        for (Fila &f : m_filas) {
            f.tensionNominal = QStringLiteral("750");
            f.aillament = QStringLiteral("500");
        }
    } else {
        report.attempt([&] { escribirCampos(); });
    }

    // A sub-board that feeds its receiver directly has a single line, so only row 0 stays in view.
    if (m_directo) {
        for (int i = 1; i < kLineasPorDiferencial; ++i)
            m_filas[i].enVista = false;
        report.attempt([&] {
            const qint16 interruptor = m_p.subcuadrosIga.SubcuadroIga(m_sub).InterruptorSub;
            // Checked after the record has been read, so a stored breaker wins. Otherwise the
            // sub-board's own breaker is taken over, and reglaPia() finds the section and power
            // for it.
            if (m_filas[0].pia.isEmpty() && interruptor != 0) {
                m_filas[0].pia = QString::number(interruptor);
                reglaPia(0);
            }
        });
        senseDif = true;
        m_senseDifVisible = false;
    } else {
        m_senseDifVisible = true;
    }
    m_s.RellenoAutomatico = false;
    m_s.AvisoCaidaMostrado = 0;
    m_cargando = false;
    report.showIfFailed();
}

void EditorDiferencial::escribirCampos()
{
    const VistaDiferencial &v = m_vista;
    if (m_nivel == NivelDiferencial::Principal && m_p.cuadroGeneral.TieneSubcuadro(m_d)) {
        m_tieneSubcuadro = true;
        // Bounded because the stored number is used as an index into m_filas on the next line.
        m_filaSubcuadro = qBound(0, int(m_p.cuadroGeneral.FilaSubcuadro(m_d)), 6);
        m_filas[m_filaSubcuadro].receptorVisible = false;
        m_subcuadroVisible = true;
    }
    const int codigo = *v.Tension;
    // Chosen before the rows are read, since elegirOpcion() clears the marks of every row and
    // would wipe those that cargarFila() sets. Any other stored code leaves the option unchosen.
    if (codigo == kTension230 || codigo == kTension400 || codigo == kTension230III || codigo == kTension230IV)
        elegirOpcion(codigo);
    intensidad = Conversions::numberToText(*v.Intensidad);
    sensibilidad = Conversions::numberToText(*v.Sensibilidad);
    classe = *v.Classe;
    senseDif = *v.SinDiferencial;

    for (int i = 0; i < kLineasPorDiferencial; ++i)
        cargarFila(i, *v.filas[i]);
    // The drop is not read from the record. It is worked out from power, length and section, here
    // once more with every row complete.
    for (int i = 0; i < kLineasPorDiferencial; ++i)
        reglaLongitud(i);

    for (int i = 5; i < kLineasPorDiferencial; ++i) {
        Fila &f = m_filas[i];
        f.enVista = false;
        f.chk230Visible = false;
        f.frameVisible = false;
    }
    // Row 5 decides for itself and the rows after it. Their voltage controls are set here because
    // elegirOpcion() ran while these rows were still out of view and passed them over.
    if (!m_filas[5].pia.isEmpty()) {
        for (int i = 5; i < kLineasPorDiferencial; ++i) {
            Fila &f = m_filas[i];
            f.enVista = true;
            f.chk230Visible = m_opcion == kTension400;
            f.frameVisible = trifasica230(m_opcion);
            f.opt133Visible = m_opcion == kTension230IV;
        }
    }
}

void EditorDiferencial::cargarFila(int i, const LineaCircuito &l)
{
    Fila &f = m_filas[i];
    // The marks come before the breaker on purpose: while f.pia is empty, reglaPia() returns at
    // once and starts no lookup.
    if (l.MonoA400)
        marcarChk230(i, true);
    if (l.D133a230Tri)
        elegirOpt133(i);
    if (l.D230a230Tri)
        elegirOpt230Mono(i);
    // Set directly and not through elegirPia(), which would replace the stored section and power
    // with looked-up ones. Here and below, an empty or zero stored value leaves the row as it is.
    if (!l.Pia.isEmpty())
        f.pia = l.Pia;
    f.eliminarVisible = !l.Pia.isEmpty();
    if (!l.Seccion.isEmpty())
        escribirSeccion(i, l.Seccion);
    if (!l.Receptor.isEmpty())
        f.receptor = l.Receptor;
    if (l.Kw != 0)
        escribirKw(i, Conversions::numberToText(l.Kw));
    if (!l.TipoCable.isEmpty())
        f.tipo = l.TipoCable;
    if (!l.TensionNominal.isEmpty())
        f.tensionNominal = l.TensionNominal;
    if (!l.Aislamiento.isEmpty())
        f.aillament = l.Aislamiento;
    if (l.Longitud != 0)
        escribirLongitud(i, QString::number(l.Longitud));
    if (!l.TuboProtector.isEmpty())
        f.tubo = l.TuboProtector;
    if (!l.Encastado.isEmpty())
        f.encastado = l.Encastado;
    if (!l.SinEncastar.isEmpty())
        f.sinEncastar = l.SinEncastar;
    if (!l.Enterrado.isEmpty())
        f.enterrado = l.Enterrado;
}

// Starts from the stored line, so whatever the row does not set, or fails to convert, keeps its
// stored value. Each number is converted in an attempt of its own, so a bad power does not stop
// the length or the drop from being read.
LineaCircuito EditorDiferencial::lineaDeFila(int i, const LineaCircuito &guardada, FailureReport &report) const
{
    const Fila &f = m_filas.at(i);
    const bool principal = m_nivel == NivelDiferencial::Principal;
    LineaCircuito l = guardada;
    l.MonoA400 = f.chk230;
    l.D133a230Tri = f.opt133;
    l.D230a230Tri = f.opt230Mono;
    l.Pia = f.pia;
    l.Seccion = f.seccion;
    l.Receptor = principal ? f.receptor.toUpper() : f.receptor;
    report.attempt([&] { l.Kw = f.kw.isEmpty() ? 0 : numero(f.kw); });
    l.TipoCable = f.tipo;
    // An empty text keeps the stored value, which is why vaciarFila() writes "0" in these two
    // fields.
    if (!f.tensionNominal.isEmpty())
        l.TensionNominal = f.tensionNominal;
    if (!f.aillament.isEmpty())
        l.Aislamiento = f.aillament;
    report.attempt([&] { l.Longitud = f.longitud.isEmpty() ? 0 : entero(f.longitud); });
    l.TuboProtector = f.tubo;
    l.Encastado = f.encastado;
    l.SinEncastar = f.sinEncastar;
    report.attempt([&] {
        // A whole number; a sub-board's line keeps none for 0, as its
        // stored column gives back.
        const qint16 n = f.enterrado.isEmpty() ? 0 : entero(f.enterrado);
        // A typed "0" is kept as "0" on the main board and becomes empty on a sub-board; an empty
        // box gives empty on both.
        l.Enterrado = f.enterrado.isEmpty() || (!principal && n == 0) ? QString() : QString::number(n);
    });
    report.attempt([&] { l.CaidaParcial = f.cparcial.isEmpty() ? 0 : numero(f.cparcial); });
    return l;
}

// ---------------------------------------------------------------- voltage options

void EditorDiferencial::elegirOpcion(int codigo)
{
    // Choosing the current option again must do nothing, or the rows would lose their marks.
    if (codigo == m_opcion)
        return;
    FailureReport report(m_caption);
    // Set before the marks are cleared, because clearing them can run reglaPia(), which has to
    // look up sections for the new voltage.
    m_opcion = codigo;
    report.attempt([&] { limpiarOpcionesTension(); });
    switch (codigo) {
    case kTension230:
        m_lb230Visible = false;
        for (Fila &f : m_filas) {
            f.chk230Visible = false;
            f.frameVisible = false;
        }
        break;
    case kTension400:
        m_lb230Visible = true;
        for (int i = 0; i < kLineasPorDiferencial; ++i) {
            Fila &f = m_filas[i];
            // The first five rows get the box, or row 0 alone with a direct receiver; later rows
            // get it only while they are in view.
            f.chk230Visible = i < 5 ? (!m_directo || i == 0) : f.enVista;
            f.frameVisible = false;
        }
        break;
    case kTension230III:
    case kTension230IV:
        m_lb230Visible = false;
        for (int i = 0; i < kLineasPorDiferencial; ++i) {
            Fila &f = m_filas[i];
            const bool mostrar = m_directo ? i == 0 : (i < 5 || f.enVista);
            if (mostrar) {
                f.frameVisible = true;
                f.opt133Visible = codigo == kTension230IV;
            }
        }
        break;
    default:
        break;
    }
    // The option decides the voltage and phases of each line, so every drop has to be worked out
    // again.
    for (int i = 0; i < kLineasPorDiferencial; ++i)
        report.attempt([&] { reglaLongitud(i); });
    report.showIfFailed();
}

// A row that had chk230 goes through marcarChk230() and so gets a new section and power. The other
// two marks are cleared without running a rule; elegirOpcion() recalculates the drops afterwards.
void EditorDiferencial::limpiarOpcionesTension()
{
    for (int i = 0; i < kLineasPorDiferencial; ++i)
        marcarChk230(i, false);
    for (Fila &f : m_filas)
        f.opt133 = false;
    for (Fila &f : m_filas)
        f.opt230Mono = false;
}

void EditorDiferencial::mostrarFilas56()
{
    for (int i = 5; i < kLineasPorDiferencial; ++i) {
        Fila &f = m_filas[i];
        if (m_opcion == kTension400) {
            f.chk230Visible = true;
        } else if (trifasica230(m_opcion)) {
            f.frameVisible = true;
            f.opt133Visible = m_opcion == kTension230IV;
        }
        f.enVista = true;
        // On the main board the delete button waits for a breaker, when reglaPia() shows it.
        if (m_nivel != NivelDiferencial::Principal)
            f.eliminarVisible = true;
    }
}

// ---------------------------------------------------------------- row writes

void EditorDiferencial::elegirPia(int i, const QString &texto)
{
    m_filas.at(i).pia = texto;
    reglaPia(i);
}

// Sets the breaker without reglaPia(). Emptying and copying a row need this, because a lookup
// would put its own section and power in place of those being written.
void EditorDiferencial::escribirPia(int i, const QString &texto)
{
    m_filas.at(i).pia = texto;
}

void EditorDiferencial::escribirSeccion(int i, const QString &texto)
{
    // A pending text is already in the row although its rule has not run, so equal text is no
    // reason to stop in that case.
    if (m_filas.at(i).seccion == texto && !m_seccionPendiente.at(i))
        return;
    m_seccionPendiente[i] = false;
    m_filas[i].seccion = texto;
    reglaLongitud(i);
}

// Runs the rule at once for a complete designation. A partial one is only kept and marked as
// pending, so half-typed sections are not calculated; dejarSeccion() settles them.
void EditorDiferencial::teclearSeccion(int i, const QString &texto)
{
    if (DesignacionCompleta(texto)) {
        escribirSeccion(i, texto);
        return;
    }
    m_filas.at(i).seccion = texto;
    m_seccionPendiente[i] = true;
}

// Leaving the box runs the delayed rule once, with whatever text stands there.
void EditorDiferencial::dejarSeccion(int i)
{
    if (!m_seccionPendiente.at(i))
        return;
    m_seccionPendiente[i] = false;
    reglaLongitud(i);
}

void EditorDiferencial::escribirKw(int i, const QString &texto)
{
    // An unchanged text stops here, so writing the same value back does not run the chain again.
    if (m_filas.at(i).kw == texto)
        return;
    m_filas[i].kw = texto;
    reglaKw(i);
}

void EditorDiferencial::escribirLongitud(int i, const QString &texto)
{
    if (m_filas.at(i).longitud == texto)
        return;
    m_filas[i].longitud = texto;
    reglaLongitud(i);
}

void EditorDiferencial::escribirCparcial(int i, const QString &texto)
{
    if (m_filas.at(i).cparcial == texto)
        return;
    m_filas[i].cparcial = texto;
    reglaCaida(i);
}

// Stores fields that have no rule. A receiver written this way never hangs a sub-board;
// elegirReceptor() does that.
void EditorDiferencial::escribir(int i, Campo campo, const QString &texto)
{
    Fila &f = m_filas.at(i);
    switch (campo) {
    case Campo::Tipo: f.tipo = texto; break;
    case Campo::TensionNominal: f.tensionNominal = texto; break;
    case Campo::Aillament: f.aillament = texto; break;
    case Campo::Tubo: f.tubo = texto; break;
    case Campo::Encastado: f.encastado = texto; break;
    case Campo::SinEncastar: f.sinEncastar = texto; break;
    case Campo::Enterrado: f.enterrado = texto; break;
    case Campo::Receptor: f.receptor = texto; break;
    }
}

void EditorDiferencial::marcarChk230(int i, bool on)
{
    // Without this test, setting a mark to the state it already has would run reglaPia() and
    // overwrite a section or power typed by hand.
    if (m_filas.at(i).chk230 == on)
        return;
    m_filas[i].chk230 = on;
    marca(i);
}

void EditorDiferencial::elegirOpt133(int i)
{
    if (m_filas.at(i).opt133)
        return;
    m_filas[i].opt133 = true;
    // The two options exclude each other, and the other one is cleared before marca() so that the
    // rules see a single choice.
    m_filas[i].opt230Mono = false;
    marca(i);
}

void EditorDiferencial::elegirOpt230Mono(int i)
{
    if (m_filas.at(i).opt230Mono)
        return;
    m_filas[i].opt230Mono = true;
    m_filas[i].opt133 = false;
    marca(i);
}

// reglaPia() returns at once for a row without a breaker, so the drop is refreshed by a call of
// its own.
void EditorDiferencial::marca(int i)
{
    reglaPia(i);
    reglaLongitud(i);
}

// ---------------------------------------------------------------- the chain

double EditorDiferencial::seccionDe(const QString &texto) const
{
    return ObtenerSeccionInformando(texto);
}

// Takes the section from LineasInteriores and the power from CalculoKwEnLinea(), replacing what
// the row had. Both are written through their setters, and a changed value leads on to
// reglaLongitud() and the drop.
void EditorDiferencial::reglaPia(int i)
{
    Fila &f = m_filas.at(i);
    if (f.pia.isEmpty())
        return;
    FailureReport report(m_caption);
    m_s.RellenoAutomatico = true;
    m_s.AvisoCaidaMostrado = 0;

    int tension = 0;
    if (m_opcion == kTension230)
        tension = 230;
    else if (m_opcion == kTension400)
        tension = f.chk230 ? 230 : 400;
    else if (trifasica230(m_opcion))
        tension = 230;

    report.attempt([&] {
        const RecordSet rs = m_db.query(
            QStringLiteral("SELECT Seccion FROM LineasInteriores WHERE Descripcion=? AND Tension=? "
                           "ORDER BY IdLineaInterior"),
            {int(entero(f.pia)), tension});
        // The first row by IdLineaInterior is used; without a match the section is emptied.
        escribirSeccion(i, rs.isEmpty() ? QString() : Conversions::valueToText(rs.value(0, 0)));
    });
    report.attempt([&] {
        // A 230 V three-phase line with none of the marks needs three phase conductors, so the
        // first character is replaced: "2x2,5+2,5" becomes "3x2,5+2,5".
        if (!f.seccion.isEmpty() && trifasica230(m_opcion) && !f.chk230 && !f.opt133 && !f.opt230Mono)
            escribirSeccion(i, QStringLiteral("3") + f.seccion.trimmed().mid(1));
    });
    report.attempt([&] {
        const double kw = CalculoKwEnLinea(f.pia, m_opcion, f.chk230, f.opt133, f.opt230Mono);
        // Rounded to two decimals; aceptar() rounds in the same way when it looks for a power
        // changed by hand.
        escribirKw(i, Conversions::numberToText(Conversions::round2(kw)));
    });
    f.eliminarVisible = true;
    m_s.RellenoAutomatico = false;
    m_s.AvisoCaidaMostrado = 0;

    // A breaker on the fifth row, while the sixth is out of view, raises the offer of more rows.
    // No is the default answer.
    if (i == 4 && !m_filas[5].enVista) {
        Prompt pregunta{QStringLiteral("Vol desdoblar en subcircuits independents?"), QStringLiteral("Info"),
                        PromptIcon::Information, PromptButtons::YesNo};
        pregunta.defaultNo = true;
        if (Prompts::instance().show(pregunta) == PromptAnswer::Yes)
            mostrarFilas56();
    }
    report.showIfFailed();
}

// A text that is not a number stops here, so typing a power does not raise the error message of
// reglaLongitud().
void EditorDiferencial::reglaKw(int i)
{
    if (Conversions::isNumeric(m_filas.at(i).kw))
        reglaLongitud(i);
}

// Recalculates the drop from power, length and section. It needs a numeric power and length: a bad
// one is reported and clears the length, and an empty length ends the rule quietly.
void EditorDiferencial::reglaLongitud(int i)
{
    Fila &f = m_filas.at(i);
    if (f.kw.isEmpty()) {
        // A length without a power is wiped, except while the window fills
        // itself: opening an editor leaves the stored length alone.
        if (!m_cargando)
            f.longitud.clear();
        return;
    }
    if (!Conversions::isNumeric(f.kw)) {
        Prompts::error(QStringLiteral("Error en els Kw en línia"), kError);
        f.longitud.clear();
        return;
    }
    if (f.longitud.isEmpty())
        return;
    if (!Conversions::isNumeric(f.longitud)) {
        Prompts::error(QStringLiteral("Error en la longitud"), kError);
        f.longitud.clear();
        return;
    }
    FailureReport report(m_caption);
    report.attempt([&] {
        const double p = numero(f.kw);
        const qint16 l = entero(f.longitud);
        const double s = seccionDe(f.seccion);
        // When ReglaFase() gives no result, the formula gets a voltage of 0 and is told the line
        // is not three-phase.
        const std::optional<FaseLinea> fase = ReglaFase(m_opcion, f.chk230, f.opt133, f.opt230Mono);
        const double caida = CalculoCaidaParcial(p, l, s, fase ? fase->tension : 0, kConductividad,
                                                 fase && fase->trifasica);
        // Written through the setter, so a changed drop also runs reglaCaida().
        escribirCparcial(i, Conversions::numberToText(caida));
    });
    report.showIfFailed();
}

// A drop exactly at kLimiteCaida is still accepted, and a text that is not a number counts as 0.
// Outside an automatic fill, each changed value over the limit warns again.
void EditorDiferencial::reglaCaida(int i)
{
    Fila &f = m_filas.at(i);
    const double v = Conversions::isNumeric(f.cparcial) ? numero(f.cparcial) : 0;
    if (v > kLimiteCaida) {
        f.rojo = true;
        if (m_s.RellenoAutomatico) {
            if (m_s.AvisoCaidaMostrado == 0) {
                avisar();
                m_s.AvisoCaidaMostrado = 1;
            }
        } else {
            avisar();
        }
    } else {
        f.rojo = false;
    }
}

// ---------------------------------------------------------------- hung sub-board

bool EditorDiferencial::elegirReceptor(int i, const QString &texto)
{
    Fila &f = m_filas.at(i);
    f.receptor = texto;
    // In a sub-board the receiver is plain text, since only the main board can carry a hung
    // sub-board.
    if (m_nivel != NivelDiferencial::Principal)
        return false;
    // The sub-board hangs from the line's breaker, so a receiver is refused and cleared until
    // there is one.
    if (f.pia.isEmpty()) {
        Prompts::error(QStringLiteral("Falten dades de la Pia"), kError);
        f.receptor.clear();
        return false;
    }
    if (esSubquadre(texto)) {
        if (m_tieneSubcuadro) {
            Prompts::error(QStringLiteral("Només pot existir un subquadre per circuit diferencial"), kError);
            f.receptor.clear();
        } else {
            if (m_descartarSubcuadro) {
                // the line of the previous sub-board was deleted: a new one
                // starts empty
                DescartarSubcuadroPia(m_p, m_d);
                m_descartarSubcuadro = false;
            }
            f.receptorVisible = false;
            m_subcuadroVisible = true;
            m_subcuadroVerde = false;
            m_filaSubcuadro = i;
            // Goes into the project at once and does not wait for aceptar(). The true result tells
            // the caller that a sub-board has just been hung on this row.
            m_p.cuadroGeneral.FilaSubcuadro(m_d) = qint16(i);
            m_p.cuadroGeneral.TieneSubcuadro(m_d) = true;
            m_tieneSubcuadro = true;
            return true;
        }
    }
    trasSubcuadro(i);
    return false;
}

// Settles whether the sub-board on this row stays. With data it is marked as present, in the
// project and here; without data both marks are taken off and the receiver box returns.
void EditorDiferencial::trasSubcuadro(int i)
{
    Fila &f = m_filas.at(i);
    if (m_nivel != NivelDiferencial::Principal || !esSubquadre(f.receptor))
        return;
    if (SubcuadroPiaConDatos(m_p, m_d)) {
        m_p.cuadroGeneral.TieneSubcuadro(m_d) = true;
        m_tieneSubcuadro = true;
    } else {
        m_subcuadroVisible = false;
        f.receptorVisible = true;
        m_p.cuadroGeneral.TieneSubcuadro(m_d) = false;
        m_tieneSubcuadro = false;
    }
}

// Copies the feeder's data from the accepted sub-board into the row that carries it. The row keeps
// its own breaker and section.
void EditorDiferencial::subcuadroAceptado(const AlimentacionSubcuadro &a, bool sumarPotencia)
{
    const int r = m_filaSubcuadro;
    Fila &f = m_filas[r];
    f.tipo = a.tipo;
    f.tensionNominal = a.tensionNominal;
    f.aillament = a.aillament;
    escribirLongitud(r, a.longitud);
    f.tubo = a.tubo;
    f.encastado = a.encastado;
    f.sinEncastar = a.sinEncastar;
    f.enterrado = a.enterrado;
    // Comes after the length, whose rule may have calculated a drop of its own; the sub-board's
    // figure replaces it.
    escribirCparcial(r, a.caida);
    // A changed power runs reglaLongitud() again, so the drop can then be recalculated for the
    // summed power.
    if (sumarPotencia)
        escribirKw(r, Conversions::numberToText(SumarPotenciasSubcuadro(m_p, qint16(m_d))));
    m_subcuadroVerde = false;
}

void EditorDiferencial::subcuadroCancelado(bool reeditado)
{
    m_subcuadroVerde = reeditado;
}

// ---------------------------------------------------------------- deleting lines

void EditorDiferencial::vaciarFila(int i)
{
    marcarChk230(i, false);
    m_filas[i].opt133 = false;
    m_filas[i].opt230Mono = false;
    escribirPia(i, QString());
    escribirSeccion(i, QString());
    m_filas[i].receptor.clear();
    escribirKw(i, QString());
    m_filas[i].tipo.clear();
    // "0" and not empty, because lineaDeFila() skips an empty text here and would keep the value
    // of the deleted line.
    m_filas[i].tensionNominal = QStringLiteral("0");
    m_filas[i].aillament = QStringLiteral("0");
    escribirLongitud(i, QString());
    m_filas[i].tubo.clear();
    m_filas[i].encastado.clear();
    m_filas[i].sinEncastar.clear();
    m_filas[i].enterrado.clear();
    // Comes last because the writes above can recalculate the drop; a change to "0" also takes off
    // the red mark.
    escribirCparcial(i, QStringLiteral("0"));
}

void EditorDiferencial::copiarFila(int desde, int hasta)
{
    // The target row has to be empty, as eliminarLinea() leaves it: the marks are set first, and
    // with no breaker there reglaPia() does not replace the section and power copied afterwards.
    const Fila o = m_filas[desde];
    marcarChk230(hasta, o.chk230);
    if (o.opt133)
        elegirOpt133(hasta);
    if (o.opt230Mono)
        elegirOpt230Mono(hasta);
    escribirPia(hasta, o.pia);
    escribirSeccion(hasta, o.seccion);
    m_filas[hasta].receptor = o.receptor;
    escribirKw(hasta, o.kw);
    m_filas[hasta].tipo = o.tipo;
    m_filas[hasta].tensionNominal = o.tensionNominal;
    m_filas[hasta].aillament = o.aillament;
    escribirLongitud(hasta, o.longitud);
    m_filas[hasta].tubo = o.tubo;
    m_filas[hasta].encastado = o.encastado;
    m_filas[hasta].sinEncastar = o.sinEncastar;
    m_filas[hasta].enterrado = o.enterrado;
    // Copied last, so that the source row's drop stands over any calculated on the way.
    escribirCparcial(hasta, o.cparcial);
}

// Asks first, with No as the default, then empties the row and moves those below it up by one.
// Deleting row 2 brings row 3 to 2, row 4 to 3 and so on, and leaves the last row empty.
bool EditorDiferencial::eliminarLinea(int i)
{
    Prompt pregunta{QStringLiteral("Està segur que vol eliminar la línia núm. %1?").arg(i + 1), QStringLiteral("Info"),
                    PromptIcon::Critical, PromptButtons::YesNo};
    pregunta.defaultNo = true;
    if (Prompts::instance().show(pregunta) != PromptAnswer::Yes)
        return false;
    const bool principal = m_nivel == NivelDiferencial::Principal;
    // The line that carries the sub-board is the one recorded for it; a
    // "SUBQUADRE" typed on another line is an ordinary receiver here. The
    // project's sub-board follows when the differential is accepted.
    if (principal && i == m_filaSubcuadro && esSubquadre(m_filas[i].receptor)) {
        m_subcuadroVisible = false;
        m_filas[i].receptorVisible = true;
        m_filas[i].receptor.clear();
        m_descartarSubcuadro = true;
        m_tieneSubcuadro = false;
    }
    vaciarFila(i);
    for (int k = i + 1; k < kLineasPorDiferencial; ++k) {
        m_filas[k - 1].eliminarVisible = !m_filas[k].pia.isEmpty();
        // The record of which row carries the sub-board moves with it: with the sub-board on row 4
        // and row 2 deleted, m_filaSubcuadro becomes 3. This has to come before vaciarFila(k),
        // which clears the receiver tested here.
        if (principal && k == m_filaSubcuadro && esSubquadre(m_filas[k].receptor)) {
            m_filas[k].receptorVisible = true;
            m_filaSubcuadro = k - 1;
            if (m_subcuadroVisible)
                m_filas[k - 1].receptorVisible = false;
        }
        copiarFila(k, k - 1);
        vaciarFila(k);
    }
    return true;
}

// ---------------------------------------------------------------- accept and cancel

bool EditorDiferencial::aceptar()
{
    // The first missing value is reported and ends the accept, before anything has been written to
    // the record.
    if (intensidad.isEmpty()) {
        Prompts::error(QStringLiteral("Falta la intensitat del circuit diferencial"), kError);
        return false;
    }
    if (sensibilidad.isEmpty()) {
        Prompts::error(QStringLiteral("Falta la sensibilitat del circuit diferencial"), kError);
        return false;
    }
    bool hayPia = false;
    for (const Fila &f : m_filas)
        hayPia = hayPia || !f.pia.isEmpty();
    if (!hayPia) {
        Prompts::error(QStringLiteral("Falta definir pies"), kError);
        return false;
    }
    const bool principal = m_nivel == NivelDiferencial::Principal;
    if (principal) {
        // Checked before anything is written, so that a refused accept
        // leaves the record as it was.
        bool falta = false;
        // Every row with a breaker but no length gets its own message before the accept is
        // refused, so the user sees all of them in one go.
        for (int i = 0; i < kLineasPorDiferencial; ++i)
            if (!m_filas[i].pia.isEmpty() && m_filas[i].longitud.isEmpty()) {
                Prompts::error(QStringLiteral("Falta la longitud en la línia %1").arg(i + 1), kError);
                falta = true;
            }
        if (falta)
            return false;
    }

    FailureReport report(m_caption);
    const VistaDiferencial &v = m_vista;
    // With no option chosen, the stored voltage stays as it was.
    if (m_opcion != 0)
        *v.Tension = qint16(m_opcion);
    report.attempt([&] { *v.Intensidad = entero(intensidad); });
    report.attempt([&] { *v.Sensibilidad = entero(sensibilidad); });
    *v.SinDiferencial = senseDif;
    *v.Classe = classe;
    for (int i = 0; i < kLineasPorDiferencial; ++i)
        *v.filas[i] = lineaDeFila(i, *v.filas[i], report);

    CuadroGeneral &c = m_p.cuadroGeneral;
    if (principal) {
        if (m_origen)
            report.attempt([&] { m_origen->configurarDiferenciales(); });
        report.attempt([&] {
            // The advice is shown once and then held back by AvisoProteccionMostrado.
            if (c.InterruptorDif(m_d) == 0 && m_s.ProtegerDiferencial && m_s.AvisoProteccionMostrado == 0) {
                Prompts::info(QStringLiteral("Consideri oportú protegir el Circuit Diferencial"),
                              QStringLiteral("KarvoOstral"));
                m_s.AvisoProteccionMostrado = 1;
            }
        });
        if (m_descartarSubcuadro)
            DescartarSubcuadroPia(m_p, m_d);
        c.TieneSubcuadro(m_d) = false;
        // The sub-board mark is worked out again from the receivers. The recorded row wins when
        // several say "SUBQUADRE": with rows 1 and 4 and m_filaSubcuadro at 4, the result is 4; if
        // the recorded row is not among them, the first one counts.
        int filaSubquadre = -1;
        for (int i = 0; i < kLineasPorDiferencial; ++i) {
            if (esSubquadre(m_filas[i].receptor)) {
                c.TieneSubcuadro(m_d) = true;
                if (filaSubquadre < 0 || i == m_filaSubcuadro)
                    filaSubquadre = i;
            }
        }
        if (filaSubquadre >= 0)
            c.FilaSubcuadro(m_d) = qint16(filaSubquadre);
    }

    // A power typed otherwise than the breaker gives marks the differential's
    // power as changed (the project's, or the hung sub-board's).
    for (int i = 0; i < kLineasPorDiferencial; ++i) {
        const Fila &f = m_filas[i];
        // A line without a power cannot differ, and the IGA sub-boards have no such mark.
        if (f.kw.isEmpty() || m_nivel == NivelDiferencial::SubcuadroIga)
            continue;
        report.attempt([&] {
            const double kw = numero(f.kw);
            bool &cambiada = principal ? m_s.RecalcularPotencia : c.PotenciaSubcuadroCambiada(m_d);
            if (cambiada)
                return;
            // Rounded as reglaPia() rounds it, so a power that was never retyped compares equal.
            // The mark is only ever set here, never taken off.
            const double calculada =
                Conversions::round2(CalculoKwEnLinea(f.pia, m_opcion, f.chk230, f.opt133, f.opt230Mono));
            if (calculada != kw)
                cambiada = true;
        });
    }

    // Cleared after the record is written and before m_origen hears of the accept.
    indicador() = false;
    if (m_origen)
        m_origen->diferencialAceptado(m_indice);
    report.showIfFailed();
    return true;
}

// Does not write the rows to the record. Unlike aceptar(), it tells m_origen while indicador()
// still has its old value, and clears the flag afterwards.
void EditorDiferencial::cancelar()
{
    if (m_origen)
        m_origen->diferencialCancelado(m_indice);
    indicador() = false;
}
