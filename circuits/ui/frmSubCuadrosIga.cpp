/*
 * Shows one row of two buttons for each optional sub-board, one to open it and one to delete it,
 * and keeps their state in m_lista. Clicks and the reports of the opened sub-board window go to
 * m_lista first, and refrescar() then repaints the buttons from it. Accept and cancel report to
 * protocoloSeccion() before the window closes. The list is loaded only after the buttons exist,
 * because the refresh that follows touches them all.
 */
#include "circuits/ui/frmSubCuadrosIga.h"

#include "circuits/ui/ControlesCircuito.h"
#include "kit/ProtocoloSeccion.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// m_lista works on the shared project, session and section state, so what it changes is not
// private to this window.
frmSubCuadrosIga::frmSubCuadrosIga(QWidget *opener)
    : QWidget(opener, Qt::Window), m_lista(proyectoActual(), sesion(), estadoSecciones(), Database::shared())
{
    setObjectName(QStringLiteral("frmSubCuadrosIga"));
    setWindowTitle(QStringLiteral("SubQuadres IGA"));
    setAttribute(Qt::WA_DeleteOnClose);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);
    auto *layout = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    for (int i = 0; i < kSubcuadrosOpcionales; ++i) {
        cmdSubCuadroOpcional[i] = new QPushButton(QStringLiteral("SUBQUADRE %1").arg(i + 1), this);
        cmdSubCuadroOpcional[i]->setObjectName(QStringLiteral("cmdSubCuadroOpcional_%1").arg(i));
        cmdEliminarSub[i] = new QPushButton(this);
        cmdEliminarSub[i]->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        cmdEliminarSub[i]->setObjectName(QStringLiteral("cmdEliminarSub_%1").arg(i));
        // A hidden delete button keeps its place: the sub-board buttons are
        // as wide with a sub-board as without. The sub-board buttons take
        // the width the window has beyond that.
        QSizePolicy politica = cmdEliminarSub[i]->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        politica.setHorizontalPolicy(QSizePolicy::Fixed);
        cmdEliminarSub[i]->setSizePolicy(politica);
        g->addWidget(cmdSubCuadroOpcional[i], i, 0);
        g->addWidget(cmdEliminarSub[i], i, 1);
        // i is captured by value: each button keeps its own index after the loop has ended.
        connect(cmdSubCuadroOpcional[i], &QPushButton::clicked, this, [this, i] { abrir(i); });
        connect(cmdEliminarSub[i], &QPushButton::clicked, this, [this, i] {
            FailureReport r(windowTitle());
            // The refresh follows whether or not the deletion failed, so the buttons match the
            // list before a failure message appears.
            r.attempt([&] { m_lista.eliminar(i); });
            refrescar();
            r.showIfFailed();
        });
    }
    // Only column 0 stretches, which gives the extra width to the sub-board buttons.
    g->setColumnStretch(0, 1);
    layout->addLayout(g);
    auto *pie = new QHBoxLayout;
    cmdAceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    VentanaDialogo::botonPorDefecto(this, cmdAceptar);
    pie->addStretch();
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    layout->addLayout(pie);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        FailureReport r(windowTitle());
        // Carries the result out of the lambda; it stays false unless aceptar() returned true, and
        // the protocol is told that value.
        bool alguno = false;
        r.attempt([&] { alguno = m_lista.aceptar(); });
        protocoloSeccion().seccionAceptada(BotonSeccion::SubCuadroOpcional, alguno);
        // A failure is shown while the window is still open, since its closing also deletes it.
        r.showIfFailed();
        close();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] {
        // Canceling reports to the protocol only; m_lista is not called.
        protocoloSeccion().seccionCancelada(BotonSeccion::SubCuadroOpcional);
        close();
    });

    // The report is shown after the refresh, so the buttons are already painted when a message
    // about the load appears.
    FailureReport r(windowTitle());
    r.attempt([&] { m_lista.cargar(); });
    refrescar();
    r.showIfFailed();
}

// Reads the list without changing it, so it can follow any operation. A hidden delete button keeps
// its space, and the rows do not shift.
void frmSubCuadrosIga::refrescar()
{
    for (int i = 0; i < kSubcuadrosOpcionales; ++i) {
        cmdSubCuadroOpcional[i]->setStyleSheet(EstiloBoton(m_lista.boton(i).estado));
        cmdEliminarSub[i]->setVisible(m_lista.boton(i).eliminarVisible);
    }
}

// The window name is the same for every sub-board and the index is not passed on here, so
// m_lista.abrir(i) has to come before the window is created.
void frmSubCuadrosIga::abrir(int i)
{
    m_lista.abrir(i);
    refrescar();
    const QString nombre = QStringLiteral("frmSubcuadro");
    // When no window is obtained nothing is shown, and the buttons stay as the refresh left them.
    if (QWidget *w = ControlesCircuito::ventanaNueva(nombre, this))
        ControlesCircuito::mostrarModal(w);
}

// Only the index is used; the supply data and the power flag are ignored at this level.
void frmSubCuadrosIga::subcuadroAceptado(int indice, const AlimentacionSubcuadro &, bool)
{
    m_lista.subcuadroAceptado(indice);
    refrescar();
}

// existia goes on to the list along with the index, and the refresh repaints the row from the
// result.
void frmSubCuadrosIga::subcuadroCancelado(int indice, bool existia)
{
    m_lista.subcuadroCancelado(indice, existia);
    refrescar();
}
