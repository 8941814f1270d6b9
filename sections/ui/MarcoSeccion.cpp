#include "sections/ui/MarcoSeccion.h"

#include "kit/ProtocoloSeccion.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/FailureReport.h"
#include "platform/ui/WindowPlacement.h"
#include "sections/TablaSecciones.h"
#include "store/Sesion.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

MarcoSeccion::MarcoSeccion(const QString &nombre, ContextoSeccion ctx, QWidget *opener)
    : QDialog(opener)
    , m_info(SeccionesDelMarco::info(nombre))
    , m_ctx(ctx)
    , m_contenido(new QWidget(this))
    , m_aceptar(new QPushButton(QStringLiteral("Acceptar"), this))
    , m_cancelar(new QPushButton(QStringLiteral("Cancel·lar"), this))
    , m_enlace(m_contenido, TablaSecciones::campos(nombre))
{
    setObjectName(nombre);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_info.titulo());
    m_aceptar->setObjectName(QLatin1String(m_info.aceptar));
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_aceptar->setDefault(true);
    connect(m_aceptar, &QPushButton::clicked, this, &MarcoSeccion::aceptar);
    connect(m_cancelar, &QPushButton::clicked, this, &MarcoSeccion::cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_contenido);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_aceptar);
    botones->addWidget(m_cancelar);
    layout->addLayout(botones);

    if (!m_info.conCerrar)
        VentanaDialogo::quitarCerrar(this);
    if (m_info.desactivaFormulario)
        VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);
}

MarcoSeccion::~MarcoSeccion()
{
    // The dialog hides itself and deletes the controls after the window's own
    // part is gone: a list that loses the focus as the window goes (when the
    // main window closes with this one open) must not reach the window.
    const auto hijos = findChildren<QObject *>();
    for (QObject *o : hijos)
        o->disconnect(this);
}

void MarcoSeccion::showEvent(QShowEvent *event)
{
    cargar();
    QDialog::showEvent(event);
}

void MarcoSeccion::ordenTabulacion()
{
    // The controls keep the order in which the window made them, its
    // reading order, and come before the two buttons, which the frame made
    // first. They are moved up behind the content box one by one (moving
    // the buttons to the end instead is refused by Qt 6.4 when the last
    // control closes the chain).
    QList<QWidget *> orden;
    for (QWidget *w = m_contenido->nextInFocusChain(); w != this; w = w->nextInFocusChain())
        if (m_contenido->isAncestorOf(w) && w->window() == this && w->focusPolicy() & Qt::TabFocus && !w->focusProxy())
            orden << w;
    const Qt::FocusPolicy politica = m_contenido->focusPolicy();
    m_contenido->setFocusPolicy(Qt::TabFocus);
    QWidget *anterior = m_contenido;
    for (QWidget *w : std::as_const(orden)) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    m_contenido->setFocusPolicy(politica);
}

void MarcoSeccion::cargar()
{
    if (m_cargada)
        return;
    m_cargada = true;
    ordenTabulacion();
    FailureReport report(m_info.tituloInforme());
    report.attempt([&] { m_enlace.preparar(); });
    llenarListas(report);
    m_desdeProyecto = SeccionesDelMarco::cargarDelProyecto(m_info, m_ctx.s, m_ctx.e);
    if (m_desdeProyecto) {
        antesDeCargarProyecto(report);
        m_enlace.llenar(m_ctx.p.cabecera, report);
        cargarProyecto(report);
    } else {
        cargarDefectos(report);
    }
    report.showIfFailed();
}

void MarcoSeccion::aceptar()
{
    if (m_saliendo)
        return;
    FailureReport report(m_info.tituloInforme());
    // A number box holding what its field cannot take is refused like a
    // failing check, before anything of it is stored.
    if (!comprobar(report) || !m_enlace.comprobar()) {
        report.showIfFailed();
        return;
    }
    m_enlace.leer(m_ctx.p.cabecera, report);
    guardar(report);
    m_saliendo = true;
    report.attempt([&] { informarAceptada(); });
    close();
    report.showIfFailed();
}

void MarcoSeccion::cancelar()
{
    if (m_saliendo)
        return;
    m_saliendo = true;
    const bool primeroCerrar = m_info.zud;
    if (primeroCerrar)
        close();
    informarCancelada();
    if (!primeroCerrar)
        close();
}

void MarcoSeccion::informarAceptada()
{
    if (m_info.boton)
        m_ctx.protocolo.seccionAceptada(*m_info.boton);
    else
        m_ctx.protocolo.interruptorAceptado(m_ctx.s.DifActual);
}

void MarcoSeccion::informarCancelada()
{
    if (m_info.boton)
        m_ctx.protocolo.seccionCancelada(*m_info.boton);
    else
        m_ctx.protocolo.interruptorCancelado(m_ctx.s.DifActual);
}

void MarcoSeccion::closeEvent(QCloseEvent *event)
{
    // Closed from its title bar (only a window that keeps its Close item
    // gets here): as "Cancel·lar", so its button does not stay as being
    // edited.
    if (!m_saliendo) {
        m_saliendo = true;
        informarCancelada();
    }
    // Not QDialog's own, which would reject and keep the window open.
    event->accept();
}

void MarcoSeccion::reject()
{
    cancelar();
}
