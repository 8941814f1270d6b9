/*
 * Copies a project picked from a list as many times as the user asks, showing the steps on a bar
 * in the same window. aceptar checks the selection, then the number of copies, and a failed check
 * leaves the window open for another try. After that it runs CopiarProyecto to its end, with
 * ProgresoBarra passing the steps to the bar, and closes the window whether or not the copy
 * succeeded. The session's CopiandoProyecto flag is true just around that call.
 */
#include "shell/ui/frmCopiarProyecto.h"

#include "kit/Programas.h"
#include "kit/ui/FiltroTeclas.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/CopiarProyecto.h"
#include "shell/Progreso.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The copy's steps on the window's own bar.
class ProgresoBarra : public Progreso
{
public:
    // Borrows the bar without owning it; the object lives on the stack of aceptar, within the life
    // of the window.
    explicit ProgresoBarra(QProgressBar *bar) : m_bar(bar) {}
    void abrir(int total, const QString &) override
    {
        // A total of 0 would make the range 0 to 0, which Qt draws as a busy indicator, so the
        // maximum is at least 1. With a total of 4, two steps bring the bar to 50%.
        m_bar->setRange(0, qMax(total, 1));
        m_bar->setValue(0);
    }
    void paso(const QString &) override
    {
        m_bar->setValue(m_bar->value() + 1);
        // Paints at once. The copy does not return to the event loop between steps, so a merely
        // scheduled update would not show until the end.
        m_bar->repaint();
    }
    // Nothing to release: the bar keeps its last position until the window closes.
    void cerrar() override {}

private:
    QProgressBar *m_bar;
};
} // namespace

frmCopiarProyecto::frmCopiarProyecto(QWidget *opener)
    : QDialog(opener)
{
    setObjectName(QStringLiteral("frmCopiarProyecto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Copiar Projecte"));
    cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    cmdAcceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    // The list is given the accept button, so the button has to be created before it.
    lista = new ListaProyectos(cmdAcceptar, this);

    txtCopias = new QLineEdit(QStringLiteral("1"), this);
    txtCopias->setObjectName(QStringLiteral("txtCopias"));
    txtCopias->setAlignment(Qt::AlignCenter);
    // Two characters keep the number at 99 or less, well within the qint16 that aceptar converts
    // it to.
    txtCopias->setMaxLength(2);
    txtCopias->setMaximumWidth(40);
    FiltroTeclas::instalar(txtCopias, FiltroTeclas::Tipo::Entero);
    pgbCopia = new QProgressBar(this);
    pgbCopia->setObjectName(QStringLiteral("pgbCopia"));
    pgbCopia->setTextVisible(false);
    pgbCopia->setValue(pgbCopia->minimum());
    pgbCopia->reset();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lista);
    auto *copias = new QHBoxLayout;
    copias->addWidget(new QLabel(QStringLiteral("Nº Copies : "), this));
    copias->addWidget(txtCopias);
    copias->addStretch();
    layout->addLayout(copias);
    auto *barra = new QGridLayout;
    barra->addWidget(pgbCopia, 0, 0, 1, 3);
    barra->addWidget(new QLabel(QStringLiteral("0%"), this), 1, 0, Qt::AlignLeft);
    barra->addWidget(new QLabel(QStringLiteral("50%"), this), 1, 1, Qt::AlignHCenter);
    barra->addWidget(new QLabel(QStringLiteral("100%"), this), 1, 2, Qt::AlignRight);
    layout->addLayout(barra);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAcceptar);
    botones->addWidget(cmdCancelar);
    layout->addLayout(botones);

    // The window opens on the search; Tab goes on to the list, the number
    // of copies, then to the buttons.
    QWidget::setTabOrder(lista->List1, txtCopias);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    QWidget::setTabOrder(txtCopias, cmdAcceptar);
    QWidget::setTabOrder(cmdAcceptar, cmdCancelar);

    // Each change of the search text runs the search again; the caption goes along as its
    // argument.
    connect(lista, &ListaProyectos::textoCambiado, this, [this] { lista->buscar(windowTitle()); });
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmCopiarProyecto::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    VentanaDialogo::quitarCerrar(this);
    lista->buscar(windowTitle());
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);
    lista->txtBusqueda->setFocus(); // after the window flags, which drop it
}

void frmCopiarProyecto::aceptar()
{
    const QString linea = lista->seleccion();
    if (linea.isEmpty()) {
        Prompts::error(QStringLiteral("Seleccioni un projecte..."));
        return;
    }
    const qint16 n = ObtenerNumProyecto(linea);
    int copias = 0;
    // Fills copias through the reference and returns the error text; an empty text means that the
    // number was accepted.
    const QString fallo = ValidarNumeroCopias(txtCopias->text(), copias);
    if (!fallo.isEmpty()) {
        Prompts::error(fallo);
        return;
    }
    ProgresoBarra progreso(pgbCopia);
    sesion().CopiandoProyecto = true;
    const bool correcto = CopiarProyecto(Database::shared(), proyectoActual(), sesion(), n, qint16(copias), progreso);
    // Cleared before the closing message, so the flag no longer stands while the user reads it.
    sesion().CopiandoProyecto = false;
    MostrarFinCopia(correcto);
    // Closing also deletes the window, because of WA_DeleteOnClose, so this stays the last step.
    close();
}

void registerFrmCopiarProyecto()
{
    WindowRegistry::add(QStringLiteral("frmCopiarProyecto"),
                        [](QWidget *opener) { return new frmCopiarProyecto(opener); });
}
