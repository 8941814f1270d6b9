#include "shell/FormularioProyecto.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "shell/MoverDiferenciales.h"
#include "store/EstadoSecciones.h"
#include "store/InicializarVariables.h"
#include "store/ProyectoActual.h"
#include "store/SeccionesProyecto.h"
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

int comoEntero(const QString &text)
{
    return Conversions::toInt32(QVariant(text));
}

} // namespace

FormularioProyecto::FormularioProyecto(ProyectoActual &p, Sesion &s, EstadoSecciones &e, QObject *parent)
    : QObject(parent)
    , m_p(p)
    , m_s(s)
    , m_e(e)
{
    iniciarBotones();
}

const InfoSeccion &FormularioProyecto::info(BotonSeccion b)
{
    return TablaSecciones::deBoton(b);
}

QList<BotonSeccion> FormularioProyecto::siguientes(BotonSeccion b)
{
    switch (b) {
    case B::DadesGenerals:
        return {B::DadesTitular};
    case B::DadesTitular:
        return {B::Instalacion};
    case B::Instalacion:
        return {B::Documentos, B::EmpresaMantenimiento, B::Observaciones, B::Comentarios, B::Elec5, B::Manteniment};
    case B::Elec5:
        return {B::CGP};
    case B::CGP:
        return {B::TERRA};
    case B::TERRA:
        return {B::Icpm};
    case B::Icpm:
        return {B::IgaInstalacion};
    case B::IgaInstalacion:
        return {B::Spd, B::DiferencialOpcional, B::SubCuadroOpcional};
    default:
        return {};
    }
}

QList<BotonSeccion> FormularioProyecto::siguientesAlCancelar(BotonSeccion b)
{
    QList<BotonSeccion> out = siguientes(b);
    if (b == B::IgaInstalacion)
        out.removeAll(B::Spd);
    return out;
}

QString FormularioProyecto::titulo()
{
    return QStringLiteral("Dades del Certificat Elèctric");
}

void FormularioProyecto::iniciarBotones()
{
    m_botones.fill(Boton{});
    m_botones[int(B::DadesGenerals)].habilitado = true;
    m_filas.fill(FilaDiferencial{});
    m_finalitzar = false;
    m_eliminarDifCap = false;
    m_eliminarSpd = true;
    m_etiqueta.clear();
    m_fecha.clear();
    m_pagina = 1;
    m_paginacion = false;
    m_titulos = {QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("3/3")};
}

void FormularioProyecto::cargar(Database &db, const QDate &hoy)
{
    FailureReport report(titulo());
    iniciarBotones();
    m_s.AvisoCaidaMostrado = 0;
    m_s.AvisoProteccionMostrado = 0;
    m_s.RecalcularPotencia = false;
    m_e.BorrarIndicadores();

    if (m_s.NuevoProyecto) {
        report.attempt([&] { InicializarVariables(m_p, m_s); });
        report.attempt([&] { ConfigurarDiferenciales(); });
        m_fecha = Conversions::dateToText(hoy);
        m_p.cabecera.FechaProyecto = m_fecha;
        const bool numerado = report.attempt([&] {
            const QVariant ultimo = db.scalar(QStringLiteral("SELECT ultimo FROM Contador WHERE Id=1"));
            m_s.NumProyecto = Conversions::toInt16(Conversions::toDouble(ultimo) + 1);
        });
        if (!numerado) {
            // Without a new number the form must not save over the number
            // of the project last opened: nothing can be entered, only left.
            m_s.NumProyecto = 0;
            m_botones[int(B::DadesGenerals)].habilitado = false;
        }
        m_etiqueta = QStringLiteral("Projecte Nº ") + QString::number(m_s.NumProyecto);
    } else {
        m_fecha = m_p.cabecera.FechaProyecto;
        m_botones[int(B::SubCuadroOpcional)].habilitado = true;
    }
    m_pagina = 1;
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::pintar(BotonSeccion b, EstadoBoton e)
{
    m_botones[int(b)].estado = e;
    Q_EMIT cambiado();
}

void FormularioProyecto::habilitar(BotonSeccion b, bool on)
{
    m_botones[int(b)].habilitado = on;
    Q_EMIT cambiado();
}

void FormularioProyecto::habilitarFinalitzar(bool on)
{
    m_finalitzar = on;
    Q_EMIT cambiado();
}

void FormularioProyecto::setFecha(const QString &texto)
{
    m_fecha = texto;
}

void FormularioProyecto::aplicarAbrir(Boton &b, bool &indicador)
{
    indicador = b.estado == EstadoBoton::Correcte;
    b.estado = EstadoBoton::Modificant;
}

bool FormularioProyecto::abrirSeccion(BotonSeccion b)
{
    Boton &bt = m_botones[int(b)];
    if (!bt.habilitado)
        return false;
    bool &indicador = m_e.*(info(b).indicador);
    if (b == B::Manteniment || b == B::SubCuadroOpcional) {
        // These open again even while their window is open.
        indicador = bt.estado != EstadoBoton::Buit;
        bt.estado = EstadoBoton::Modificant;
    } else {
        if (bt.estado == EstadoBoton::Modificant)
            return false;
        aplicarAbrir(bt, indicador);
    }
    Q_EMIT cambiado();
    return true;
}

void FormularioProyecto::seccionAceptada(BotonSeccion b, bool completa)
{
    FailureReport report(titulo());
    m_botones[int(b)].estado = completa ? EstadoBoton::Correcte : EstadoBoton::Buit;
    for (BotonSeccion s : siguientes(b))
        m_botones[int(s)].habilitado = true;
    if (b == B::Instalacion) {
        m_finalitzar = true;
        report.attempt([&] { m_p.cabecera.NumDiferenciales = qint16(sumaGrupos(m_p)); });
        // In a new project the differential rows are set up by the
        // derivation line's accept; until then they stay as they are.
        if (!m_s.NuevoProyecto || m_botones[int(B::IgaInstalacion)].estado == EstadoBoton::Correcte) {
            report.attempt([&] { ConfigurarDiferenciales(); });
            deshabilitarDiferenciales();
            ColorearDiferenciales(m_p.cabecera.NumDiferenciales);
        }
        IniciarDif();
    } else if (b == B::IgaInstalacion) {
        report.attempt([&] { ConfigurarDiferenciales(); });
        report.attempt([&] { habilitarFilas(sumaGrupos(m_p)); });
    }
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::cancelarDe(BotonSeccion b, bool indicador)
{
    m_botones[int(b)].estado = indicador ? EstadoBoton::Correcte : EstadoBoton::Buit;
    // A section accepted before enables what follows it again; one never
    // accepted disables it in a new project only. In a stored project the
    // following buttons keep their state, except the installation data
    // after the holder's window, which always follow the holder.
    if (!indicador && !m_s.NuevoProyecto && b != B::DadesTitular)
        return;
    for (BotonSeccion s : siguientesAlCancelar(b))
        m_botones[int(s)].habilitado = indicador;
    if (b == B::Instalacion)
        m_finalitzar = indicador;
}

void FormularioProyecto::seccionCancelada(BotonSeccion b)
{
    FailureReport report(titulo());
    const bool indicador = m_e.*(info(b).indicador);
    cancelarDe(b, indicador);
    if (b == B::IgaInstalacion && indicador) {
        report.attempt([&] { ConfigurarDiferenciales(); });
        report.attempt([&] { habilitarFilas(sumaGrupos(m_p)); });
    }
    Q_EMIT cambiado();
    report.showIfFailed();
}

void FormularioProyecto::habilitarFilas(int n)
{
    for (int d = 0; d < kFilas; ++d) {
        m_filas[d].difHabilitado = d < n;
        if (d < n && !m_s.NuevoProyecto)
            m_filas[d].eliminarVisible = true;
    }
}

void FormularioProyecto::diferencialAceptado(int d)
{
    m_e.ModificandoDiferencial = false;
    m_filas.at(d).dif = EstadoBoton::Correcte;
    m_filas.at(d).eliminarVisible = true;
    Q_EMIT cambiado();
}

void FormularioProyecto::diferencialCancelado(int d)
{
    m_filas.at(d).dif = m_e.ModificandoDiferencial ? EstadoBoton::Correcte : EstadoBoton::Buit;
    m_e.ModificandoDiferencial = false;
    Q_EMIT cambiado();
}

void FormularioProyecto::interruptorAceptado(int d)
{
    m_filas.at(d).interruptor = m_p.cuadroGeneral.InterruptorDif(d) != 0 ? EstadoBoton::Correcte : EstadoBoton::Buit;
    Q_EMIT cambiado();
}

void FormularioProyecto::interruptorCancelado(int d)
{
    m_filas.at(d).interruptor = m_e.ModificandoInterruptor ? EstadoBoton::Correcte : EstadoBoton::Buit;
    Q_EMIT cambiado();
}

bool FormularioProyecto::eliminarDifOpcional()
{
    if (!preguntar(QStringLiteral("Vol eliminar el Diferencial de Capçalera(Opcional)?")))
        return false;
    m_p.cabecera.IntensidadDifOpcional.clear();
    m_p.cabecera.SensibilidadDifOpcional.clear();
    m_p.cabecera.PrevioSubDifOpcional = 0;
    m_botones[int(B::DiferencialOpcional)].estado = EstadoBoton::Buit;
    m_eliminarDifCap = false;
    Q_EMIT cambiado();
    avisoCritico(kRecordatorio);
    return true;
}

bool FormularioProyecto::eliminarSpd()
{
    if (!preguntar(QStringLiteral("Vol eliminar el SPD?")))
        return false;
    m_p.cabecera.TextoSpd.clear();
    m_botones[int(B::Spd)].estado = EstadoBoton::Buit;
    m_eliminarSpd = false;
    Q_EMIT cambiado();
    return true;
}

void FormularioProyecto::IniciarDif()
{
    const int n = m_p.cabecera.NumDiferenciales;
    m_paginacion = n > kPorPagina;
    m_titulos[0] = QStringLiteral("1/1");
    m_titulos[1] = QStringLiteral("2/2");
    m_titulos[2] = QStringLiteral("3/3"); // the third page only ever shows as the last of three
    if (n > kPorPagina) {
        m_titulos[0] = QStringLiteral("1/2");
        m_titulos[1] = QStringLiteral("2/2");
    }
    if (n > 2 * kPorPagina) {
        m_titulos[0] = QStringLiteral("1/3");
        m_titulos[1] = QStringLiteral("2/3");
    }
    // Fewer differentials than before: a page left without rows in use
    // would hide them and its paging buttons, so go back to the last page
    // that has some.
    const int paginas = qMax(1, (qMin(n, int(kFilas)) + kPorPagina - 1) / kPorPagina);
    m_pagina = qMin(m_pagina, paginas);
    Q_EMIT cambiado();
}

void FormularioProyecto::paginaSiguiente()
{
    if (m_pagina * kPorPagina < m_p.cabecera.NumDiferenciales && m_pagina < 3) {
        ++m_pagina;
        Q_EMIT cambiado();
    }
}

void FormularioProyecto::paginaAnterior()
{
    if (m_pagina != 1) {
        --m_pagina;
        Q_EMIT cambiado();
    }
}

int FormularioProyecto::sumaGrupos(const ProyectoActual &p)
{
    int n = 0;
    // A blank count counts 0.
    for (const QString *t : {&p.cabecera.Numero1, &p.cabecera.Numero2, &p.cabecera.Numero3})
        if (!t->trimmed().isEmpty())
            n += comoEntero(*t);
    return qMin(n, kFilas);
}

void FormularioProyecto::ConfigurarDiferenciales()
{
    const int n = sumaGrupos(m_p);
    CuadroGeneral &c = m_p.cuadroGeneral;
    m_s.ProtegerDiferencial = false;
    for (int d = 0; d < n; ++d) {
        int suma = 0;
        for (int l = 1; l <= 7; ++l)
            if (!c.ValorPia(l, d).isEmpty())
                suma += comoEntero(c.ValorPia(l, d));
        if (suma >= 40)
            m_s.ProtegerDiferencial = true;
    }
    for (FilaDiferencial &f : m_filas)
        f.interruptorVisible = false;
    if (m_p.cabecera.InterruptorGeneralAutomatico < 40.0 && !m_s.ProtegerDiferencial) {
        for (int d = 0; d < kFilas; ++d)
            c.InterruptorDif(d) = 0;
        Q_EMIT cambiado();
        return;
    }
    for (int d = 0; d < kFilas; ++d) {
        FilaDiferencial &f = m_filas[d];
        f.interruptorVisible = true;
        f.interruptorHabilitado = d < n;
        if (d < n)
            f.interruptor = c.InterruptorDif(d) != 0 ? EstadoBoton::Correcte : EstadoBoton::Buit;
    }
    Q_EMIT cambiado();
}

void FormularioProyecto::ColorearDiferenciales(int n)
{
    for (int i = 0; i < qMin(n, int(kFilas)); ++i) {
        m_filas[i].difHabilitado = true;
        if (DiferencialConPias(m_p.cuadroGeneral, i)) {
            m_filas[i].dif = EstadoBoton::Correcte;
            m_filas[i].eliminarVisible = true;
        }
    }
    Q_EMIT cambiado();
}

void FormularioProyecto::deshabilitarDiferenciales()
{
    for (FilaDiferencial &f : m_filas) {
        f.difHabilitado = false;
        f.eliminarVisible = false;
    }
    Q_EMIT cambiado();
}

bool FormularioProyecto::abrirDiferencial(int d)
{
    FilaDiferencial &f = m_filas.at(d);
    if (!f.difHabilitado || f.dif == EstadoBoton::Modificant)
        return false;
    m_s.DifActual = qint16(d);
    m_e.ModificandoDiferencial = f.dif == EstadoBoton::Correcte;
    f.dif = EstadoBoton::Modificant;
    Q_EMIT cambiado();
    return true;
}

bool FormularioProyecto::abrirInterruptor(int d)
{
    FilaDiferencial &f = m_filas.at(d);
    if (!f.interruptorVisible || !f.interruptorHabilitado || f.interruptor == EstadoBoton::Modificant)
        return false;
    m_s.DifActual = qint16(d);
    m_e.ModificandoInterruptor = f.interruptor == EstadoBoton::Correcte;
    f.interruptor = EstadoBoton::Modificant;
    Q_EMIT cambiado();
    return true;
}

bool FormularioProyecto::eliminarDiferencial(int k)
{
    if (!preguntar(QStringLiteral("Vol eliminar el Diferencial núm. ") + QString::number(k + 1) + QStringLiteral(" ?")))
        return false;
    EliminarDiferencial(m_p.cuadroGeneral, k);
    // The buttons move with their differentials; the last place ends empty.
    for (int i = k; i < kFilas; ++i) {
        FilaDiferencial &f = m_filas[i];
        if (i + 1 < kFilas) {
            const FilaDiferencial &g = m_filas[i + 1];
            f.dif = g.dif;
            f.eliminarVisible = g.dif != EstadoBoton::Buit;
            f.interruptor = g.interruptor;
        } else {
            f.dif = EstadoBoton::Buit;
            f.eliminarVisible = false;
            f.interruptor = EstadoBoton::Buit;
        }
    }
    Q_EMIT cambiado();
    avisoCritico(kRecordatorio);
    return true;
}

void FormularioProyecto::pintarProyectoGuardado(Database &db, FailureReport &report)
{
    const qint16 num = m_s.NumProyecto;
    using Consulta = bool (*)(Database &, qint16);
    const QList<QPair<B, Consulta>> botones = {
        {B::DadesGenerals, nullptr},
        {B::DadesTitular, nullptr},
        {B::Instalacion, nullptr},
        {B::Documentos, nullptr},
        {B::EmpresaMantenimiento, &HayEmpresaMantenimiento},
        {B::Observaciones, &HayObservaciones},
        {B::Comentarios, &HayComentarios},
        {B::Elec5, &HayElec5},
        {B::Manteniment, &HayKwContractada},
        {B::Icpm, &HayIcpm},
        {B::IgaInstalacion, &HayIga},
        {B::CGP, &HayCGP},
        {B::TERRA, &HayTerra},
    };
    for (const auto &[b, hay] : botones) {
        m_botones[int(b)].habilitado = true;
        report.attempt([&] {
            if (!hay || hay(db, num))
                m_botones[int(b)].estado = EstadoBoton::Correcte;
        });
    }
    report.attempt([&] {
        for (int s = 0; s < 8; ++s)
            if (HaySubcuadrosIga(db, m_p, num, qint16(s)))
                m_botones[int(B::SubCuadroOpcional)].estado = EstadoBoton::Correcte;
    });
    for (const auto &[b, hay] : {QPair<B, Consulta>{B::DiferencialOpcional, &HayDifOpcional}, {B::Spd, &HaySpd}}) {
        m_botones[int(b)].habilitado = true;
        report.attempt([&] {
            if (hay(db, num))
                m_botones[int(b)].estado = EstadoBoton::Correcte;
        });
    }
    m_finalitzar = true;
    report.attempt([&] { ConfigurarDiferenciales(); });
    ColorearDiferenciales(m_p.cabecera.NumDiferenciales);
    if (m_botones[int(B::DiferencialOpcional)].estado == EstadoBoton::Correcte)
        m_eliminarDifCap = true;
    if (m_botones[int(B::Spd)].estado == EstadoBoton::Correcte)
        m_eliminarSpd = true;
    m_etiqueta = QStringLiteral("MODIFICACIÓ DEL PROJECTE nº ") + QString::number(num);
    IniciarDif();
}

FormularioProyecto &formularioProyecto()
{
    static FormularioProyecto f(proyectoActual(), sesion(), estadoSecciones());
    return f;
}

namespace {

// The windows opened from the form report to it.
[[maybe_unused]] const bool g_protocoloInstalado = [] {
    instalarProtocoloSeccion([]() -> ProtocoloSeccion & { return formularioProyecto(); });
    return true;
}();

} // namespace
