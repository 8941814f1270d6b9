/*
 * Offers a project list with a search and then, depending on the session's ModoEliminar, deletes
 * the chosen project or loads it into the main form. The caption matters beyond display: it is
 * passed to each search and becomes the title of the failure report. aceptar closes the window
 * first and does its work afterwards from local copies. Closing in another way clears
 * ModoEliminar, so that the mode does not outlast the window.
 */
#include "shell/ui/frmModEli.h"

#include "kit/Programas.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/FormularioProyecto.h"
#include "shell/ModificarProyecto.h"
#include "shell/ui/frmPrincipal.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmModEli::frmModEli(QWidget *opener)
    : QDialog(opener)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmModEli"));
    setAttribute(Qt::WA_DeleteOnClose);
    cmdAceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);
    lista = new ListaProyectos(cmdAceptar, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lista);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    layout->addLayout(botones);

    // The window opens on the search; Tab goes on to the list, then to the
    // buttons.
    QWidget::setTabOrder(lista->List1, cmdAceptar);
    QWidget::setTabOrder(cmdAceptar, cmdCancelar);
    lista->txtBusqueda->setFocus();

    connect(lista, &ListaProyectos::textoCambiado, this, [this] { lista->buscar(windowTitle()); });
    connect(lista, &ListaProyectos::dobleClic, this, &frmModEli::aceptar);
    connect(cmdAceptar, &QPushButton::clicked, this, &frmModEli::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmModEli::cancelar);
    WindowPlacement::centreOverOpener(this);
}

void frmModEli::showEvent(QShowEvent *event)
{
    // The opener has set the caption by now.
    if (!m_buscado) {
        // A window can be shown more than once, for instance after being hidden; the flag keeps
        // the first search from being repeated.
        m_buscado = true;
        lista->buscar(windowTitle());
    }
    QDialog::showEvent(event);
}

void frmModEli::aceptar()
{
    const QString linea = lista->seleccion();
    if (linea.isEmpty()) {
        Prompts::error(QStringLiteral("Seleccioni un projecte..."));
        return;
    }
    // What is needed later is copied before close(), which also sets the deletion of this window
    // going. The QPointer turns null if the opener is destroyed in the meantime.
    const QString titulo = windowTitle();
    const bool eliminar = sesion().ModoEliminar;
    QPointer<QWidget> opener = m_opener;
    const qint16 n = ObtenerNumProyecto(linea);
    // closeEvent runs inside close(), so the flag has to be set first; otherwise closing would
    // clear ModoEliminar as if the user had cancelled.
    m_aceptando = true;
    close();

    Database &db = Database::shared();
    FailureReport report(titulo);
    if (eliminar) {
        EliminarProyectoLista(db, sesion(), n, report);
        report.showIfFailed();
        return;
    }
    // A failed load ends here, before the main form is touched.
    if (!CargarProyectoModificar(db, proyectoActual(), sesion(), n, report)) {
        report.showIfFailed();
        return;
    }
    // Its first use loads the form, which finds the loaded project.
    auto *form = qobject_cast<frmPrincipal *>(WindowRegistry::instance(QStringLiteral("frmPrincipal"), opener));
    // The cast gives null when the registry returns no frmPrincipal; the form's own steps are then
    // left out.
    if (form)
        form->cargar();
    // Painted after cargar and before show, so the form appears with the project's data already in
    // it. Failures collected on the way are reported last, over the visible form.
    formularioProyecto().pintarProyectoGuardado(db, report);
    if (form)
        form->show();
    report.showIfFailed();
}

void frmModEli::cancelar()
{
    sesion().ModoEliminar = false;
    close();
}

void frmModEli::closeEvent(QCloseEvent *event)
{
    // Closed other than by Acceptar: the same as Cancel·lar.
    if (!m_aceptando)
        sesion().ModoEliminar = false;
    QDialog::closeEvent(event);
}

void registerFrmModEli()
{
    WindowRegistry::add(QStringLiteral("frmModEli"), [](QWidget *opener) { return new frmModEli(opener); });
}
