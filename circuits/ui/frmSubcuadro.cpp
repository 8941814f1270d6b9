/*
 * Shows one sub-board for editing and keeps its data in an EditorSubcuadro, so the controls hold
 * only a copy. The constructor builds the controls, loads the editor, fills the lists, connects
 * the signals and paints the first view, in that order. After that a user action goes to the
 * editor through a handler from conectar(), and refrescar() copies the editor's state back where
 * the action can affect other controls. A "DIF" button opens the differential editor of its level,
 * which answers through diferencialAceptado() or diferencialCancelado(). The feeder row's controls
 * run parallel to the table ColumnasLinea::subcuadro(), so an index into one is valid for the
 * other.
 */
#include "circuits/ui/frmSubcuadro.h"

#include "circuits/OrigenSubcuadro.h"
#include "circuits/ui/BannerEnlace.h"
#include "circuits/ui/ColumnasLinea.h"
#include "circuits/ui/ControlesCircuito.h"
#include "circuits/ui/frmCaidaTension.h"
#include "kit/ui/Controles.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/Listas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlesCircuito;

// conectar() comes after the lists are filled: filling a combo box changes its current text, and a
// connected currentTextChanged handler would write that text over the loaded value. The closing
// refrescar() then shows what cargar() left in the editor.
frmSubcuadro::frmSubcuadro(bool iga, QWidget *opener) : QWidget(opener, Qt::Window), m_iga(iga)
{
    setObjectName(iga ? QStringLiteral("frmSubcuadro") : QStringLiteral("frmSubcuadroPia"));
    // An accepted close deletes the window, so it must be created with new, and a pointer to it
    // must not be used once cerrada has been handled.
    setAttribute(Qt::WA_DeleteOnClose);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);
    // The cast yields null when there is no opener or the opener is not an OrigenSubcuadro; the
    // editor then has nobody to report to.
    m_editor = std::make_unique<EditorSubcuadro>(proyectoActual(), sesion(), estadoSecciones(), Database::shared(), iga,
                                                 dynamic_cast<OrigenSubcuadro *>(opener));
    m_editor->avisoCaida = [this] { frmCaidaTension::mostrar(this); };
    setWindowTitle(m_editor->caption());
    construir();
    m_editor->cargar();
    cboDisjuntor->addItems(m_editor->disjuntores());
    cboIntSub->addItems(m_editor->disjuntores());
    // Qt makes the first entry current when items go into an empty combo box, which nobody has
    // chosen.
    vaciar(cboDisjuntor);
    vaciar(cboIntSub);
    conectar();
    refrescar();
}

frmSubcuadro::~frmSubcuadro()
{
    // Members are destroyed before the QWidget base deletes the child controls. A control that
    // still emitted then, such as a line edit finishing its edit as it loses focus, would reach an
    // editor already gone.
    desconectarControles(this);
}

void frmSubcuadro::construir()
{
    auto *layout = new QVBoxLayout(this);
    auto *cabecera = new QGridLayout;
    auto *cmdDisjuntor = new QPushButton(QStringLiteral("DISJUNTOR"), this);
    cmdDisjuntor->setObjectName(QStringLiteral("cmdDisjuntor"));
    cmdDisjuntor->setToolTip(QStringLiteral("Pots posar un subcuadre opcionalment"));
    cboDisjuntor = Controles::combo(this, QStringLiteral("cboDisjuntor"));
    Listas::soloLista(cboDisjuntor);
    auto *cmdInterruptorSub = new QPushButton(QStringLiteral("INTERRUPTOR SUB"), this);
    cmdInterruptorSub->setObjectName(QStringLiteral("cmdInterruptorSub"));
    cboIntSub = Controles::combo(this, QStringLiteral("cboIntSub"));
    Listas::soloLista(cboIntSub);
    chkSinInterruptor = new QCheckBox(QStringLiteral("Sense Interruptor"), this);
    chkSinInterruptor->setObjectName(QStringLiteral("chkSinInterruptor"));
    txtDescripcio = Controles::caja(this, m_iga ? QStringLiteral("txtDescripcioIga") : QStringLiteral("txtDescripcioPia"));
    // The two title buttons do nothing: Tab passes them by.
    cmdDisjuntor->setFocusPolicy(Qt::NoFocus);
    cmdInterruptorSub->setFocusPolicy(Qt::NoFocus);
    cabecera->addWidget(cmdDisjuntor, 0, 0);
    cabecera->addWidget(cboDisjuntor, 1, 0);
    cabecera->addWidget(cmdInterruptorSub, 0, 1);
    cabecera->addWidget(cboIntSub, 1, 1);
    cabecera->addWidget(chkSinInterruptor, 2, 1);
    auto *lblDescripcio = new QLabel(QStringLiteral("Descripció"), this);
    lblDescripcio->setObjectName(m_iga ? QStringLiteral("lblDescripcioIga") : QStringLiteral("lblDescripcioPia"));
    cabecera->addWidget(lblDescripcio, 0, 2);
    cabecera->addWidget(txtDescripcio, 1, 2);
    // In the hung variant this pointer stays null, hence the tests in conectar() and refrescar().
    if (m_iga) {
        chkDirectoReceptor = new QCheckBox(QStringLiteral("Directe a Receptor"), this);
        chkDirectoReceptor->setObjectName(QStringLiteral("chkDirectoReceptor"));
        cabecera->addWidget(chkDirectoReceptor, 1, 3);
    }
    cabecera->setColumnStretch(4, 1);
    cabecera->addWidget(new BannerEnlace(3, this), 0, 5, 2, 1);
    layout->addLayout(cabecera);

    auto *fila = new QGridLayout;
    const auto &columnas = ColumnasLinea::subcuadro();
    ColumnasLinea::titulos(fila, this, columnas);
    // Column k of the table becomes grid column k and m_celdas[k]; the order of insertion is what
    // celdaDe(), conectar() and refrescar() depend on.
    for (int k = 0; k < int(columnas.size()); ++k) {
        QWidget *w = ColumnasLinea::control(*columnas[k], this, QString::fromLatin1(columnas[k]->nombre));
        fila->addWidget(w, 1, k);
        m_celdas.push_back(w);
    }
    fila->setColumnStretch(int(columnas.size()), 1);
    // These lookups need m_celdas complete. celda() casts without checking, so the type asked for
    // must be the one ColumnasLinea::control() creates for that column.
    cboTension = celda<QComboBox>("cboTension");
    cboSeccion = celda<QComboBox>("cboSeccion");
    txtKw = celda<QLineEdit>("txtKw");
    cboTipo = celda<QComboBox>("cboTipo");
    cboTensioNominal = celda<QComboBox>("cboTensioNominal");
    cboAillament = celda<QComboBox>("cboAillament");
    txtLong = celda<QLineEdit>("txtLong");
    cboTuboProtector = celda<QComboBox>("cboTuboProtector");
    txtEncastado = celda<QLineEdit>("txtEncastado");
    txtSinEncastar = celda<QLineEdit>("txtSinEncastar");
    txtConductoEnterrado = celda<QLineEdit>("txtConductoEnterrado");
    lbCparcial = celda<QLabel>("lbCparcial");
    if (!m_iga) {
        marcarModificable(cboDisjuntor);
        marcarModificable(cboTension);
    }
    layout->addLayout(fila);

    auto *difs = new QGridLayout;
    const char *nombresLinea[] = {"Line1", "Line11", "Line10", "Line13"};
    for (int j = 0; j < 4; ++j) {
        lineas[j] = new QFrame(this);
        lineas[j]->setObjectName(QString::fromLatin1(nombresLinea[j]));
        lineas[j]->setFrameShape(QFrame::HLine);
        lineas[j]->setFixedWidth(40);
        cmdDif[j] = new QPushButton(QStringLiteral("DIF"), this);
        cmdDif[j]->setObjectName((m_iga ? QStringLiteral("cmdDifSub_") : QStringLiteral("cmdDifSubPia_")) +
                                 QString::number(j));
        cmdEliminarDif[j] = new QPushButton(this);
        cmdEliminarDif[j]->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
        cmdEliminarDif[j]->setObjectName((m_iga ? QStringLiteral("cmdEliminarDifSub_")
                                                : QStringLiteral("cmdEliminarDifSubPia_")) +
                                         QString::number(j));
        difs->addWidget(lineas[j], j, 1);
        difs->addWidget(cmdDif[j], j, 2);
        difs->addWidget(cmdEliminarDif[j], j, 3);
    }
    // The common line that joins the four buttons to the feeder.
    linea6 = new QFrame(this);
    linea6->setObjectName(QStringLiteral("Line6"));
    linea6->setFrameShape(QFrame::VLine);
    difs->addWidget(linea6, 0, 0, 4, 1);
    difs->setColumnStretch(4, 1);
    layout->addLayout(difs);

    layout->addLayout(pie(this, cmdAceptar, cmdCancelar, QStringLiteral("Label19"), QStringLiteral("Label18")));

    // A column that has a llenar function must have a combo box as its control, since the cast is
    // unchecked.
    for (int k = 0; k < int(columnas.size()); ++k) {
        if (columnas[k]->llenar) {
            auto *c = static_cast<QComboBox *>(m_celdas[k]);
            columnas[k]->llenar(c);
            vaciar(c);
        }
    }
}

// Finds the control by the position of its column name in the table. The name must be one of the
// table's: there is no result for an unknown one, and reaching the end is undefined behaviour.
QWidget *frmSubcuadro::celdaDe(const char *nombre) const
{
    const auto &columnas = ColumnasLinea::subcuadro();
    for (size_t k = 0; k < columnas.size(); ++k)
        if (qstrcmp(columnas[k]->nombre, nombre) == 0)
            return m_celdas[k];
    Q_UNREACHABLE();
}

void frmSubcuadro::conectar()
{
    EditorSubcuadro &e = *m_editor;
    // Wraps a handler so that the view is repainted after it has changed the editor. It takes
    // whatever arguments the signal brings, including none, as with editingFinished.
    auto cambio = [this](auto &&f) {
        return [this, f](const auto &...args) {
            f(args...);
            refrescar();
        };
    };
    Listas::alElegir(cboDisjuntor, this, cambio([&e, this](int k) { e.elegirDisjuntor(cboDisjuntor->itemText(k)); }));
    Listas::alElegir(cboIntSub, this, cambio([&e, this](int k) { e.intSub = cboIntSub->itemText(k); }));
    Listas::alElegir(cboTension, this, cambio([&e, this](int k) { e.elegirTension(cboTension->itemText(k)); }));
    // Typed text is stored as it stands, without elegirTension() or a repaint; those belong to a
    // pick from the list.
    connect(cboTension->lineEdit(), &QLineEdit::textEdited, this, [&e](const QString &t) { e.tension = t; });
    // The section reaches the editor by three routes: a pick from the list, each keystroke, and
    // the end of the edit (Return or loss of focus). Each has its own editor method.
    Listas::alElegir(cboSeccion, this, cambio([&e, this](int k) { e.escribirSeccion(cboSeccion->itemText(k)); }));
    connect(cboSeccion->lineEdit(), &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.teclearSeccion(t); }));
    connect(cboSeccion->lineEdit(), &QLineEdit::editingFinished, this, cambio([&e] { e.dejarSeccion(); }));
    connect(txtKw, &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.escribirKw(t); }));
    connect(txtLong, &QLineEdit::textEdited, this, cambio([&e](const QString &t) { e.escribirLongitud(t); }));
    connect(txtDescripcio, &QLineEdit::textEdited, this, [&e](const QString &s) { e.descripcion = s; });
    // The columns with no rule of their own write their field.
    const auto &columnas = ColumnasLinea::subcuadro();
    for (size_t k = 0; k < columnas.size(); ++k) {
        // Here campo only tells whether the column is a plain one; columns without it are
        // connected above or, like the label, take no input.
        if (!columnas[k]->campo)
            continue;
        QString EditorSubcuadro::*campo = columnas[k]->alimentacion;
        // currentTextChanged also fires when code changes the combo box, while textEdited fires
        // only for the user's typing.
        if (auto *c = qobject_cast<QComboBox *>(m_celdas[k]))
            connect(c, &QComboBox::currentTextChanged, this, [&e, campo](const QString &t) { e.*campo = t; });
        else if (auto *t = qobject_cast<QLineEdit *>(m_celdas[k]))
            connect(t, &QLineEdit::textEdited, this, [&e, campo](const QString &s) { e.*campo = s; });
    }
    // clicked, unlike toggled, is not emitted when code sets the mark, so refrescar() cannot set
    // off this handler.
    connect(chkSinInterruptor, &QCheckBox::clicked, this, cambio([&e](bool on) { e.marcarSinInterruptor(on); }));
    if (chkDirectoReceptor)
        connect(chkDirectoReceptor, &QCheckBox::clicked, this, cambio([&e](bool on) { e.marcarDirecto(on); }));
    for (int j = 0; j < 4; ++j) {
        connect(cmdDif[j], &QPushButton::clicked, this, [this, j] { abrirDif(j); });
        connect(cmdEliminarDif[j], &QPushButton::clicked, this, cambio([&e, j](bool) { e.eliminarDif(j); }));
    }
    conectarPie(this, cmdAceptar, cmdCancelar, [this] { return m_editor->aceptar(); }, [this] { m_editor->cancelar(); },
                [this] { refrescar(); });
}

// Copies from the editor to the controls, never the other way. Input must therefore be stored in
// the editor as it is typed, or the next repaint caused by another control would replace it with
// the old value.
void frmSubcuadro::refrescar()
{
    const EditorSubcuadro &e = *m_editor;
    ponerTexto(cboDisjuntor, e.disjuntor);
    ponerTexto(cboIntSub, e.intSub);
    cboIntSub->setEnabled(e.intSubHabilitado());
    ponerMarca(chkSinInterruptor, e.sinInterruptor());
    if (chkDirectoReceptor)
        ponerMarca(chkDirectoReceptor, e.directo());
    ponerTexto(txtDescripcio, e.descripcion);
    const auto &columnas = ColumnasLinea::subcuadro();
    // The control's class decides how the value is shown.
    for (size_t k = 0; k < columnas.size(); ++k) {
        const QString &valor = e.*columnas[k]->alimentacion;
        if (auto *l = qobject_cast<QComboBox *>(m_celdas[k]))
            ponerTexto(l, valor);
        else if (auto *t = qobject_cast<QLineEdit *>(m_celdas[k]))
            ponerTexto(t, valor);
        else if (auto *r = qobject_cast<QLabel *>(m_celdas[k]))
            r->setText(valor);
    }
    lbCparcial->setStyleSheet(e.rojo() ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
    for (int j = 0; j < 4; ++j) {
        const EditorSubcuadro::BotonDif &b = e.dif(j);
        cmdDif[j]->setStyleSheet(EstiloBoton(b.estado));
        cmdDif[j]->setVisible(b.visible);
        cmdEliminarDif[j]->setVisible(b.eliminarVisible);
        lineas[j]->setVisible(!e.directo() || j == 0);
    }
    linea6->setVisible(!e.directo());
    // Only the first button's caption varies; the other three keep the "DIF" given in construir().
    cmdDif[0]->setText(e.captionDif0());
}

// Sets the field directly, without the elegirDisjuntor() step that a pick from the list goes
// through.
void frmSubcuadro::ponerDisjuntor(const QString &texto)
{
    m_editor->disjuntor = texto;
    refrescar();
}

void frmSubcuadro::abrirDif(int j)
{
    // The editor may refuse the level; then nothing opens and the view stays as it was.
    if (!m_editor->abrirDif(j))
        return;
    // Repaints before the modal window appears, so that the state abrirDif() left is visible
    // behind it.
    refrescar();
    const QString nombre = m_iga ? QStringLiteral("frmDiferencialSub") : QStringLiteral("frmDiferencialSubPia");
    if (QWidget *w = ventanaNueva(nombre, this))
        mostrarModal(w);
}

void frmSubcuadro::diferencialAceptado(int j)
{
    m_editor->diferencialAceptado(j);
    refrescar();
}

void frmSubcuadro::diferencialCancelado(int j)
{
    m_editor->diferencialCancelado(j);
    refrescar();
}

// The base class decides first, and an ignored close emits nothing. The signal goes out before Qt
// deletes the window, so a directly connected receiver can still read editor().
void frmSubcuadro::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT cerrada();
}
