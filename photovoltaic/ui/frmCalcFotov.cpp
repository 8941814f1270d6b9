#include "photovoltaic/ui/frmCalcFotov.h"

#include "kit/EstadoBoton.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

QPushButton *nouBoto(const QString &text, const QString &nom, QWidget *pare)
{
    auto *b = new QPushButton(text, pare);
    b->setObjectName(nom);
    b->setAutoDefault(false);
    return b;
}

QString estilMarcat()
{
    return QStringLiteral("background-color: #%1;").arg(ColorEstado::Correcte, 6, 16, QLatin1Char('0'));
}

} // namespace

frmCalcFotov::frmCalcFotov(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmCalcFotov"));
    setWindowTitle(QStringLiteral("Càlcul Fotovoltaic"));
    setAttribute(Qt::WA_DeleteOnClose);

    CalclFotov1 = nouBoto(QStringLiteral("Dades principals"), QStringLiteral("CalclFotov1"), this);
    CalclFotov2 = nouBoto(QStringLiteral("Resultats"), QStringLiteral("CalclFotov2"), this);
    Command3 = nouBoto(QStringLiteral("En construcció.."), QStringLiteral("Command3"), this);
    for (QPushButton *b : {CalclFotov1, CalclFotov2, Command3})
        b->setMinimumSize(150, 70);
    cmdAcceptar = nouBoto(QStringLiteral("Acceptar"), QStringLiteral("cmdAcceptar"), this);
    cmdCancelar = nouBoto(QStringLiteral("Cancel·lar"), QStringLiteral("cmdCancelar"), this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(CalclFotov1, 0, 0);
    layout->addWidget(CalclFotov2, 0, 1);
    layout->addWidget(Command3, 0, 2);
    layout->addWidget(cmdAcceptar, 1, 1);
    layout->addWidget(cmdCancelar, 1, 2);

    connect(CalclFotov1, &QPushButton::clicked, this, &frmCalcFotov::dadesPrincipals);
    connect(CalclFotov2, &QPushButton::clicked, this, &frmCalcFotov::resultats);
    connect(cmdAcceptar, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);
    VentanaDialogo::botonPorDefecto(this, cmdAcceptar);
    WindowPlacement::centreOverOpener(this);
}

frmCalcFotov *frmCalcFotov::obert()
{
    return qobject_cast<frmCalcFotov *>(WindowRegistry::existing(QStringLiteral("frmCalcFotov")));
}

void frmCalcFotov::dadesPrincipals()
{
    QWidget *w = WindowRegistry::instance(QStringLiteral("frmCalcFotov1"), this);
    if (!w)
        return;
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}

void frmCalcFotov::resultats()
{
    // Beside the hub, not inside it: the results window stays open when the
    // hub closes.
    QWidget *w = WindowRegistry::instance(QStringLiteral("frmCalcFotov2"), parentWidget());
    if (!w)
        return;
    w->show();
    w->raise();
    w->activateWindow();
}

QPushButton *frmCalcFotov::boto(int pas) const
{
    return pas == 1 ? CalclFotov1 : pas == 2 ? CalclFotov2 : nullptr;
}

void frmCalcFotov::marcarPas(int pas)
{
    if (QPushButton *b = boto(pas))
        b->setStyleSheet(estilMarcat());
}

bool frmCalcFotov::pasMarcat(int pas) const
{
    const QPushButton *b = boto(pas);
    return b && b->styleSheet() == estilMarcat();
}
