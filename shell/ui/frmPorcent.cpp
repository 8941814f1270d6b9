#include "shell/ui/frmPorcent.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QPointer<frmPorcent> g_porcent;

// Twips to pixels at the usual 96 dots per inch.
int twips(int t) { return t / 15; }
} // namespace

frmPorcent::frmPorcent(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPorcent"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    BarraProgreso = new QProgressBar(this);
    BarraProgreso->setObjectName(QStringLiteral("BarraProgreso"));
    BarraProgreso->setTextVisible(false);
    Porcent = new QLabel(this);
    Porcent->setObjectName(QStringLiteral("Porcent"));
    Porcent->setAlignment(Qt::AlignCenter);
    lbComentario = new QLabel(this);
    lbComentario->setObjectName(QStringLiteral("lbComentario"));
    layout->addWidget(BarraProgreso);
    layout->addWidget(Porcent);
    layout->addWidget(lbComentario);
    WindowPlacement::centreOverOpener(this);
}

void frmPorcent::iniciar(int total, const QString &titulo)
{
    if (!titulo.isEmpty())
        setWindowTitle(titulo);
    setFixedSize(twips(5565), twips(titulo.isEmpty() ? 1200 : 1485));
    m_porcentaje.iniciar(total);
    BarraProgreso->setRange(0, qMax(total, 0));
    BarraProgreso->setValue(0);
    Porcent->setText(m_porcentaje.texto());
}

void frmPorcent::incrementar(const QString &comentario)
{
    m_porcentaje.incrementar();
    BarraProgreso->setValue(int(m_porcentaje.valor()));
    Porcent->setText(m_porcentaje.texto());
    lbComentario->setText(comentario);
    // The work keeps the event loop busy: show the step now.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AbrirPorcent(int total, const QString &titulo)
{
    if (g_porcent)
        g_porcent->close();
    g_porcent = new frmPorcent(QApplication::activeWindow());
    g_porcent->iniciar(total, titulo);
    g_porcent->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void IncrementarPorcent(const QVariant &comentario)
{
    if (g_porcent)
        g_porcent->incrementar(comentario.toString());
}

void CerrarPorcent()
{
    if (g_porcent)
        g_porcent->close();
    g_porcent = nullptr;
}

frmPorcent *PorcentAbierto()
{
    return g_porcent;
}
