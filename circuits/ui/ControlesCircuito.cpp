/*
 * Supplies the shared building blocks of the circuit editors: colours, widths, the foot with its
 * buttons, silent refreshes and the opening of further windows. An editor builds its foot with
 * pie, then hands the two buttons to conectarPie with its own accept, cancel and refresh
 * functions. The refresh helpers block the control's signals while writing, so that showing the
 * editor's state is not taken for user input.
 */
#include "circuits/ui/ControlesCircuito.h"

#include "kit/ui/TextoCaja.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

const QColor ControlesCircuito::kModificable(0x80, 0xFF, 0xFF);

void ControlesCircuito::marcarModificable(QWidget *w)
{
    // Works on a copy of the widget's palette, so its other colours are kept.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, kModificable);
    w->setPalette(p);
}

void ControlesCircuito::anchoFijo(QWidget *w, int ancho)
{
    w->setFixedWidth(ancho);
    if (auto *lista = qobject_cast<QComboBox *>(w)) {
        // Sized as for its minimum contents (none) with an icon of no size,
        // its height is that of an item's text, as before.
        lista->setIconSize(QSize(0, 0));
        lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
}

QHBoxLayout *ControlesCircuito::pie(QWidget *window, QPushButton *&aceptar, QPushButton *&cancelar,
                                    const QString &nombreMuestra, const QString &nombreLeyenda)
{
    auto *h = new QHBoxLayout;
    auto *muestra = new QLabel(window);
    if (!nombreMuestra.isEmpty())
        muestra->setObjectName(nombreMuestra);
    muestra->setFixedSize(16, 16);
    // Without this a label does not paint its own Window colour, and the sample would not show.
    muestra->setAutoFillBackground(true);
    QPalette p = muestra->palette();
    p.setColor(QPalette::Window, kModificable);
    muestra->setPalette(p);
    h->addWidget(muestra);
    auto *leyenda = new QLabel(QStringLiteral("Camp Modificable"), window);
    if (!nombreLeyenda.isEmpty())
        leyenda->setObjectName(nombreLeyenda);
    h->addWidget(leyenda);
    h->addStretch();
    aceptar = new QPushButton(QStringLiteral("Acceptar"), window);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cancelar = new QPushButton(QStringLiteral("Cancel·lar"), window);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    VentanaDialogo::botonPorDefecto(window, aceptar);
    h->addWidget(aceptar);
    h->addWidget(cancelar);
    return h;
}

// The functions are copied into the connections, so whatever they refer to must live as long as
// the window does. With the window as context, Qt drops the connections when it is destroyed.
void ControlesCircuito::conectarPie(QWidget *window, QPushButton *aceptar, QPushButton *cancelar,
                                    std::function<bool()> acepta, std::function<void()> cancela,
                                    std::function<void()> refresca)
{
    QObject::connect(aceptar, &QPushButton::clicked, window, [window, acepta, refresca] {
        if (acepta())
            window->close();
        else
            refresca();
    });
    QObject::connect(cancelar, &QPushButton::clicked, window, [window, cancela] {
        cancela();
        window->close();
    });
}

void ControlesCircuito::ponerTexto(QComboBox *c, const QString &t)
{
    // Signals are blocked only for the write itself; the blocker restores them at the end of the
    // block.
    if (c->currentText() != t) {
        const QSignalBlocker b(c);
        TextoCaja::poner(c, t);
    }
}

void ControlesCircuito::ponerTexto(QLineEdit *e, const QString &t)
{
    if (e->text() != t) {
        const QSignalBlocker b(e);
        TextoCaja::poner(e, t);
    }
}

void ControlesCircuito::ponerMarca(QAbstractButton *b, bool on)
{
    if (b->isChecked() != on) {
        const QSignalBlocker s(b);
        b->setChecked(on);
    }
}

void ControlesCircuito::ponerVisible(QWidget *w, bool on)
{
    // isHidden reports the widget's own flag. isVisible would be false for every control of a
    // window not yet shown, so a control could not be hidden before the window opens.
    if (w->isHidden() == on)
        w->setVisible(on);
}

void ControlesCircuito::vaciar(QComboBox *c)
{
    const QSignalBlocker b(c);
    // If nothing was selected, this changes nothing and typed text would remain, so the text is
    // cleared separately.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

void ControlesCircuito::desconectarControles(QWidget *window)
{
    // The search covers nested children too, and the cut includes lambdas connected with the
    // window as context, such as those of conectarPie. Call it while the window's members still
    // exist.
    const auto hijos = window->findChildren<QObject *>();
    for (QObject *o : hijos)
        o->disconnect(window);
}

QWidget *ControlesCircuito::ventanaNueva(const QString &nombre, QWidget *opener)
{
    // The earlier window goes first, so that the registry builds a new one. It is destroyed at
    // once: pointers still held to it are invalid afterwards.
    delete WindowRegistry::existing(nombre);
    return WindowRegistry::instance(nombre, opener);
}

void ControlesCircuito::mostrarModal(QWidget *w)
{
    // Modality must be set before show, as Qt does not apply it to a window already visible.
    // Unlike a dialog's exec, show returns at once, so the caller carries on while the window is
    // open.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}
