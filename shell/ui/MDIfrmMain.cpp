/*
 * Builds the main frame and routes its commands. The constructor fills the menus and the toolbar
 * and records their actions by name; cargar must follow to set the final caption and decide
 * whether the ZUD command is visible. Toolbar clicks arrive in Toolbar1_ButtonClick by key and
 * mostly go on to the menu slots. Those slots open registered windows through abrir, which
 * prepares the shared run state and hands the window to mostrar, or start companion programs; the
 * version and information windows are made here and go straight to mostrar.
 */
#include "shell/ui/MDIfrmMain.h"

#include "kit/ui/WindowRegistry.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "shell/CargarPrincipal.h"
#include "shell/ConfiguracionActualizacion.h"
#include "shell/ProgramaAuxiliar.h"
#include "shell/net/ConexionInternet.h"
#include "shell/ui/frmInformacion.h"
#include "shell/ui/frmVersion.h"
#include "store/EstadoImpresion.h"
#include "store/Sesion.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>

// The title from construction until cargar, which passes it to CaptionPrincipal to get the final
// caption.
const QString MDIfrmMain::CaptionDisseny = QStringLiteral("Karvo Ostral");

namespace {

// One toolbar button, with its texts in UTF-8. The key in clave serves as icon file name, object
// name suffix, map key and the value compared in Toolbar1_ButtonClick, so changing it here means
// changing it in all those places.
struct Boton
{
    const char *caption;
    const char *clave;
    const char *ayuda;
    QStyle::StandardPixmap reserva; // when the program carries no icon of its own
};

// The order here is the order on the toolbar and in clavesBotones(). A new row also needs its
// branch in Toolbar1_ButtonClick, or the button does nothing.
const Boton Botones[] = {
    {"Clients", "GestioClients", "Clients", QStyle::SP_DirHomeIcon},
    {"Nou MTD", "CrearProjecte", "Crear Memòria Tècnica", QStyle::SP_FileIcon},
    {"Nou ZUD", "CrearZud", "Crear Nou ZUD", QStyle::SP_FileDialogNewFolder},
    {"Veure", "VisualitzarProjecte", "Visualitzar Projecte", QStyle::SP_FileDialogContentsView},
    {"Imprimir", "ImprimirProjecte", "Imprimir Projecte", QStyle::SP_DialogSaveButton},
    {"Croquis", "Croquis", "E-Traxel", QStyle::SP_FileDialogDetailedView},
    {"Remota", "Remoto", "A.Remota", QStyle::SP_DriveNetIcon},
    {"Actualitzar", "Actualitzar", "Comprovar Actualitzacions", QStyle::SP_BrowserReload},
    {"Consells", "Instrucc", "Consells Elèctrics", QStyle::SP_MessageBoxInformation},
    {"Càlcul Fotovoltaic", "CalcFotov", "Càlcul Fotovoltaic", QStyle::SP_ComputerIcon},
    {"Sortir", "Sortir", "Sortir", QStyle::SP_DialogCloseButton},
};

// Looks for the program's own icon by the button's key: "Croquis" gives ":/icones/Croquis.png".
// The file is tested first because an icon built from a missing file would leave the button
// without a picture instead of falling back to the style's.
QIcon icono(const QString &clave, QStyle::StandardPixmap reserva, QStyle *style)
{
    const QString recurso = QStringLiteral(":/icones/%1.png").arg(clave);
    if (QFile::exists(recurso))
        return QIcon(recurso);
    return style->standardIcon(reserva);
}

} // namespace

MDIfrmMain::MDIfrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIfrmMain"));
    setWindowTitle(CaptionDisseny);
    m_mdi = new QMdiArea(this);
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    crearMenus();
    crearBarra();
    resize(1024, 720);
    // Comes after resize, since a centred position depends on the window's size.
    WindowPlacement::centreOverOpener(this);
}

// Creates an entry and records it under its name. With a null menu the entry goes directly on the
// menu bar, as "version" does; with a null slot it is left unconnected. Names must be unique and
// are case sensitive: a repeated one would replace the earlier entry in m_entradas.
QAction *MDIfrmMain::nuevaEntrada(QMenu *menu, const QString &caption, const QString &nombre, void (MDIfrmMain::*slot)())
{
    QAction *a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    a->setObjectName(nombre);
    m_entradas.insert(nombre, a);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    return a;
}

void MDIfrmMain::crearMenus()
{
    // "&" marks the letter that opens a menu with Alt, or picks an entry of
    // an open menu.
    QMenu *gestion = menuBar()->addMenu(QStringLiteral("&Gestió"));
    gestion->setObjectName(QStringLiteral("gestion"));
    nuevaEntrada(gestion, QStringLiteral("&Empresa"), QStringLiteral("empresa"), &MDIfrmMain::empresa_Click);
    nuevaEntrada(gestion, QStringLiteral("&Clients"), QStringLiteral("clientes"), &MDIfrmMain::clientes_Click);

    QMenu *proyectos = menuBar()->addMenu(QStringLiteral("&Projectes"));
    proyectos->setObjectName(QStringLiteral("proyectos"));
    QMenu *crear = proyectos->addMenu(QStringLiteral("&Crear"));
    crear->setObjectName(QStringLiteral("crearprojecte"));
    // A submenu is not made by nuevaEntrada, so its action is recorded by hand; without this
    // entrada("crearprojecte") would return null.
    m_entradas.insert(QStringLiteral("crearprojecte"), crear->menuAction());
    nuevaEntrada(crear, QStringLiteral("Projecte &MTD"), QStringLiteral("crear"), &MDIfrmMain::crear_Click);
    nuevaEntrada(crear, QStringLiteral("Projecte &ZUD"), QStringLiteral("crearZud"), &MDIfrmMain::crearZud_Click);
    nuevaEntrada(proyectos, QStringLiteral("&Modificar"), QStringLiteral("modificar"), &MDIfrmMain::modificar_Click);
    nuevaEntrada(proyectos, QStringLiteral("&Eliminar"), QStringLiteral("eliminar"), &MDIfrmMain::eliminar_Click);
    nuevaEntrada(proyectos, QStringLiteral("&Visualitzar"), QStringLiteral("visualizar"), &MDIfrmMain::visualizar_Click);
    nuevaEntrada(proyectos, QStringLiteral("&Imprimir"), QStringLiteral("imprimir"), &MDIfrmMain::imprimir_Click);
    QAction *sep = proyectos->addSeparator();
    sep->setObjectName(QStringLiteral("separador"));
    nuevaEntrada(proyectos, QStringLiteral("C&opiar Projecte"), QStringLiteral("copiar"), &MDIfrmMain::copiar_Click);
    sep = proyectos->addSeparator();
    sep->setObjectName(QStringLiteral("separador2"));
    nuevaEntrada(proyectos, QStringLiteral("&Disseny Croquis"), QStringLiteral("Croquis"), &MDIfrmMain::Croquis_Click);

    QMenu *tablas = menuBar()->addMenu(QStringLiteral("&Taules"));
    tablas->setObjectName(QStringLiteral("Tablas"));
    nuevaEntrada(tablas, QStringLiteral("&Activitats"), QStringLiteral("UsoDestino"), &MDIfrmMain::UsoDestino_Click);
    nuevaEntrada(tablas, QStringLiteral("&Iga"), QStringLiteral("Iga"), &MDIfrmMain::Iga_Click);
    nuevaEntrada(tablas, QStringLiteral("&Línies Interiors"), QStringLiteral("LineasInteriores"),
                 &MDIfrmMain::LineasInteriores_Click);
    nuevaEntrada(tablas, QStringLiteral("&Receptors"), QStringLiteral("Receptores"), &MDIfrmMain::Receptores_Click);

    nuevaEntrada(nullptr, QStringLiteral("&Versió"), QStringLiteral("version"), &MDIfrmMain::version_Click);
    nuevaEntrada(nullptr, QStringLiteral("&Info"), QStringLiteral("info"), &MDIfrmMain::info_Click);
    nuevaEntrada(nullptr, QStringLiteral("&Sortir"), QStringLiteral("Sortir"), &MDIfrmMain::Sortir_Click);
}

void MDIfrmMain::crearBarra()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    for (const Boton &b : Botones) {
        const QString clave = QString::fromUtf8(b.clave);
        QAction *a = m_toolbar->addAction(icono(clave, b.reserva, style()), QString::fromUtf8(b.caption));
        a->setObjectName(QStringLiteral("Toolbar1_") + clave);
        a->setData(clave);
        a->setToolTip(QString::fromUtf8(b.ayuda));
        // The key is captured by value because the lambda outlives this turn of the loop.
        connect(a, &QAction::triggered, this, [this, clave] { Toolbar1_ButtonClick(clave); });
        m_botones.insert(clave, a);
        m_ordenBotones.append(clave);
    }
}

// Uses two reports because the caption changes halfway. The first collects failures of the load
// under the old title and is never shown itself; its last failure is copied into a second one,
// created after the new caption is set, and that one is shown.
void MDIfrmMain::cargar(Database &db)
{
    FailureReport informe(windowTitle());
    CargarPrincipal(db, informe);
    setWindowTitle(CaptionPrincipal(windowTitle()));
    const bool zud = ComandaZudVisible(sesion().RutaZud);
    // Menu entry and button lead to the same command, so they are shown or hidden together. The
    // names differ in case, "crearZud" in one map and "CrearZud" in the other; a name that is not
    // found gives a null pointer, which is not checked before use.
    m_entradas.value(QStringLiteral("crearZud"))->setVisible(zud);
    m_botones.value(QStringLiteral("CrearZud"))->setVisible(zud);
    FailureReport final(windowTitle());
    if (informe.failed())
        final.record(*informe.last());
    final.showIfFailed();
}

void MDIfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends show events again when the window is hidden and shown or restored from minimised,
    // hence the flag. It is set before the signal, so a slot that causes another show event does
    // not trigger a second one.
    if (!m_mostrada) {
        m_mostrada = true;
        Q_EMIT mostrada();
    }
}

// Shows a window and brings it to the front. If the widget sits inside an MDI subwindow, that
// frame is what gets the modality, is raised and becomes active.
void MDIfrmMain::mostrar(QWidget *w, bool modal)
{
    QWidget *ventana = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        ventana = sub;
    // Qt applies a change of modality only when a window is next shown, so it is set just on a
    // hidden one, before show().
    if (modal && !ventana->isVisible())
        ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    // Showing the frame does not bring back a widget that was itself hidden, so the content is
    // shown too.
    if (ventana != w)
        w->show();
    ventana->raise();
    ventana->activateWindow();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ventana))
        m_mdi->setActiveSubWindow(sub);
}

// The order matters: the window is obtained first, then antes runs, then it is shown. So antes can
// set the title and the run state in time for the show event, but a window's constructor can't
// rely on flags that antes sets. If the registry returns null, antes is skipped and the run state
// stays as it was.
void MDIfrmMain::abrir(const QString &ventana, bool modal, const std::function<void(QWidget *)> &antes)
{
    if (!WindowRegistry::has(ventana))
        return;
    FailureReport::run(windowTitle(), [&] {
        QWidget *w = WindowRegistry::instance(ventana, this);
        if (!w)
            return;
        if (antes)
            antes(w);
        mostrar(w, modal);
    });
}

// Buttons with a menu twin call its slot, so both ways behave alike. "Remoto", "Actualitzar",
// "Instrucc" and "CalcFotov" have no menu entry and are carried out here.
void MDIfrmMain::Toolbar1_ButtonClick(const QString &clave)
{
    if (clave == QLatin1String("GestioClients")) {
        clientes_Click();
    } else if (clave == QLatin1String("CrearProjecte")) {
        crear_Click();
    } else if (clave == QLatin1String("CrearZud")) {
        crearZud_Click();
    } else if (clave == QLatin1String("VisualitzarProjecte")) {
        visualizar_Click();
    } else if (clave == QLatin1String("ImprimirProjecte")) {
        imprimir_Click();
    } else if (clave == QLatin1String("Croquis")) {
        Croquis_Click();
    } else if (clave == QLatin1String("Remoto")) {
        FailureReport::run(windowTitle(), [] { ProgramaAuxiliar::iniciarRemota(); });
    } else if (clave == QLatin1String("Actualitzar")) {
        // abrir makes this check too, but here it comes first so that no message about settings or
        // connection appears for a window that can't be opened.
        if (!WindowRegistry::has(QStringLiteral("frmActualizar")))
            return;
        // Settings that are missing or that others can read are refused
        // with their own message, not taken for a missing connection.
        if (!ConfiguracionActualizacion::comprobar())
            return;
        // The test address comes from the settings, so they are read only once comprobar() has
        // accepted them.
        if (!HayConexionInternet(ConfiguracionActualizacion::leer().DireccionPrueba)) {
            Prompts::instance().show({QStringLiteral("Atenció, per poder actualitzar és necessari tenir conexió a "
                                                     "Internet ..."),
                                      QStringLiteral("Info"), PromptIcon::Critical, PromptButtons::Ok});
            return;
        }
        abrir(QStringLiteral("frmActualizar"), true);
    } else if (clave == QLatin1String("Instrucc")) {
        // The method is called by name through Qt's meta-object system, so this code needs no
        // header of that window; the name must match an invokable method there. The direct
        // connection makes it finish before the window is shown. If it isn't found, the window is
        // shown all the same.
        abrir(QStringLiteral("frmRptImprimirInstrucc"), false,
              [](QWidget *w) { QMetaObject::invokeMethod(w, "Cargar_Report", Qt::DirectConnection); });
    } else if (clave == QLatin1String("CalcFotov")) {
        abrir(QStringLiteral("frmMapaSolar"), true); // AbrirCalculoFotovoltaico
    } else if (clave == QLatin1String("Sortir")) {
        Sortir_Click();
    }
}

void MDIfrmMain::empresa_Click()
{
    abrir(QStringLiteral("frmEmpresa"), true);
}

void MDIfrmMain::clientes_Click()
{
    abrir(QStringLiteral("frmClientes"), true);
}

// Marks the project as new before the form is shown; modificar_Click clears the same flag.
void MDIfrmMain::crear_Click()
{
    abrir(QStringLiteral("frmPrincipal"), false, [](QWidget *) { sesion().NuevoProyecto = true; });
}

void MDIfrmMain::crearZud_Click()
{
    // The path is read at each click, not kept from the load.
    FailureReport::run(windowTitle(), [] { ProgramaAuxiliar::iniciarZud(sesion().RutaZud); });
}

// Shares the frmModEli window with eliminar_Click. ModoEliminar and the title tell the two uses
// apart, so both are set on each opening and don't depend on which command ran before.
void MDIfrmMain::modificar_Click()
{
    abrir(QStringLiteral("frmModEli"), false, [](QWidget *w) {
        sesion().NuevoProyecto = false;
        sesion().ModoEliminar = false;
        w->setWindowTitle(QStringLiteral("Modificació de Projectes"));
    });
}

void MDIfrmMain::eliminar_Click()
{
    abrir(QStringLiteral("frmModEli"), false, [](QWidget *w) {
        sesion().ModoEliminar = true;
        w->setWindowTitle(QStringLiteral("Eliminació de Projectes"));
    });
}

// Like imprimir_Click, switches the print state to document mode before the window appears.
void MDIfrmMain::visualizar_Click()
{
    abrir(QStringLiteral("frmVisualizar"), false, [](QWidget *) { estadoImpresion().ModoDocumentos = true; });
}

void MDIfrmMain::imprimir_Click()
{
    abrir(QStringLiteral("frmImprimir"), false, [](QWidget *) { estadoImpresion().ModoDocumentos = true; });
}

void MDIfrmMain::copiar_Click()
{
    abrir(QStringLiteral("frmCopiarProyecto"), false);
}

void MDIfrmMain::Croquis_Click()
{
    FailureReport::run(windowTitle(), [] { ProgramaAuxiliar::iniciarCroquis(); });
}

void MDIfrmMain::UsoDestino_Click()
{
    abrir(QStringLiteral("frmDestinos"), false);
}

void MDIfrmMain::Iga_Click()
{
    abrir(QStringLiteral("frmIgas"), true);
}

void MDIfrmMain::LineasInteriores_Click()
{
    abrir(QStringLiteral("frmLineasInteriores"), true);
}

void MDIfrmMain::Receptores_Click()
{
    abrir(QStringLiteral("frmReceptores"), false);
}

// The version window is made on first use and shown again afterwards. m_version is a QPointer, so
// it turns null if the window is deleted and the next click makes a new one.
void MDIfrmMain::version_Click()
{
    if (!m_version)
        m_version = new frmVersion(this);
    mostrar(m_version, false);
}

// Makes a new window each time, which deletes itself when closed. mostrar returns at once even for
// a modal window, so it has to live on the heap.
void MDIfrmMain::info_Click()
{
    auto *info = new frmInformacion(this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    mostrar(info, true);
}

// Closes the window in the ordinary way, which also deletes it when ArrancarPrograma created it.
void MDIfrmMain::Sortir_Click()
{
    close();
}
