#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class Database;
class QMdiArea;
class QToolBar;

// The main window: the program's one frame, with its menu bar and toolbar
// from which every top-level window and companion program is reached.
// Windows of other parts of the program are opened by name through the
// window registry; a command whose window is not registered does nothing.
class MDIfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    static const QString CaptionDisseny; // "Karvo Ostral"

    explicit MDIfrmMain(QWidget *parent = nullptr);

    // The load: schema upgrade, banner settings, folders, caption and the
    // supply-line command; a failure is reported at its end, titled with
    // the caption.
    void cargar(Database &db);

    QMdiArea *mdiArea() const { return m_mdi; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    // A menu entry by its name ("crear", "Sortir"...).
    QAction *entrada(const QString &nombre) const { return m_entradas.value(nombre); }
    // A toolbar button by its key ("CrearProjecte"...).
    QAction *boton(const QString &clave) const { return m_botones.value(clave); }
    QStringList clavesBotones() const { return m_ordenBotones; }

    // The menu bar and the toolbar are fixed: no right-click menu to hide
    // the toolbar.
    QMenu *createPopupMenu() override { return nullptr; }

    // A toolbar click: the key is compared exactly; another key does nothing.
    void Toolbar1_ButtonClick(const QString &clave);

    // Menu entries.
    void empresa_Click();
    void clientes_Click();
    void crear_Click();
    void crearZud_Click();
    void modificar_Click();
    void eliminar_Click();
    void visualizar_Click();
    void imprimir_Click();
    void copiar_Click();
    void Croquis_Click();
    void UsoDestino_Click();
    void Iga_Click();
    void LineasInteriores_Click();
    void Receptores_Click();
    void version_Click();
    void info_Click();
    void Sortir_Click();

Q_SIGNALS:
    // Emitted once, when the window is first shown.
    void mostrada();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void crearMenus();
    void crearBarra();
    QAction *nuevaEntrada(QMenu *menu, const QString &caption, const QString &nombre, void (MDIfrmMain::*slot)());
    // Opens a window of the registry when it is registered: runs antes
    // (flags of the run state, caption) and shows the window, modal or not.
    void abrir(const QString &ventana, bool modal, const std::function<void(QWidget *)> &antes = {});
    void mostrar(QWidget *w, bool modal);

    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolbar = nullptr;
    QHash<QString, QAction *> m_entradas;
    QHash<QString, QAction *> m_botones;
    QStringList m_ordenBotones;
    QPointer<QWidget> m_version;
    bool m_mostrada = false;
};
