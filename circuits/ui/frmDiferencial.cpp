/*
 * Edits one differential and its line rows in a window whose values live in an EditorDiferencial,
 * not in the controls. The rows are built, filled, connected and refreshed from one column table,
 * ColumnasLinea::diferencial(), so a cell's index is also its column's index. A change in a row
 * goes to the editor, and refrescar() then copies the editor's whole state back, which shows what
 * the editor changed in other fields as well. Construction runs in a fixed order: editor,
 * controls, lists, connections, load, refresh. At the main-board level a button placed over a
 * receiver cell opens the sub-board, which reports back through the two subcuadro methods.
 */
#include "circuits/ui/frmDiferencial.h"

#include "circuits/OrigenDiferencial.h"
#include "circuits/ui/BannerEnlace.h"
#include "circuits/ui/ColumnasLinea.h"
#include "circuits/ui/Combos.h"
#include "circuits/ui/ControlesCircuito.h"
#include "circuits/ui/frmCaidaTension.h"
#include "circuits/ui/frmSubcuadro.h"
#include "kit/ProtocoloSeccion.h"
#include "kit/ui/Controles.h"
#include "kit/ui/EstiloBoton.h"
#include "kit/ui/Listas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoSecciones.h"
#include "store/ProyectoActual.h"
#include "store/Sesion.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace ControlesCircuito;

namespace {

using Campo = EditorDiferencial::Campo;
using ColumnasLinea::Columna;
using ColumnasLinea::Control;

// The project form as the opener of a main-board differential.
class OrigenFormulario : public OrigenDiferencial
{
public:
    // Holds no state: the three reports go straight on to protocoloSeccion(), so the editor can
    // treat the project form like an opener that implements the interface itself.
    void diferencialAceptado(int d) override { protocoloSeccion().diferencialAceptado(d); }
    void diferencialCancelado(int d) override { protocoloSeccion().diferencialCancelado(d); }
    void configurarDiferenciales() override { protocoloSeccion().ConfigurarDiferenciales(); }
};

// Takes the texts only; item data and popup settings are not part of the copy.
QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out.append(c->itemText(i));
    return out;
}

// The main-board level falls under default.
QString nombreVentana(NivelDiferencial n)
{
    switch (n) {
    case NivelDiferencial::SubcuadroIga:
        return QStringLiteral("frmDiferencialSub");
    case NivelDiferencial::SubcuadroPia:
        return QStringLiteral("frmDiferencialSubPia");
    default:
        return QStringLiteral("frmDiferencial");
    }
}

} // namespace

// The title comes from the editor and is set before construir(), because llenarListas() heads its
// failure report with it. cargar() runs after the controls exist, and refrescar() then shows what
// was loaded.
frmDiferencial::frmDiferencial(NivelDiferencial nivel, QWidget *opener)
    : QWidget(opener, Qt::Window), m_nivel(nivel), m_opener(opener)
{
    setObjectName(nombreVentana(nivel));
    setAttribute(Qt::WA_DeleteOnClose);
    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    WindowPlacement::centreOverOpener(this);

    // The cast gives null for a null opener or for one that does not implement the interface. Only
    // the main-board level then gets a substitute; at the other levels the editor receives the
    // null pointer.
    OrigenDiferencial *origen = dynamic_cast<OrigenDiferencial *>(opener);
    if (!origen && nivel == NivelDiferencial::Principal) {
        m_origenPropio = std::make_unique<OrigenFormulario>();
        origen = m_origenPropio.get();
    }
    // m_origenPropio is declared before m_editor, so it is destroyed after it and the pointer
    // given here stays valid for the editor's whole life.
    m_editor = std::make_unique<EditorDiferencial>(proyectoActual(), sesion(), estadoSecciones(), Database::shared(),
                                                   nivel, origen);
    // Set before cargar(), so the callback is already in place when the editor loads.
    m_editor->avisoCaida = [this] { frmCaidaTension::mostrar(this); };
    setWindowTitle(m_editor->caption());
    construir();
    m_editor->cargar();
    refrescar();
}

// The child controls are deleted by the QWidget base, after m_editor has gone. A signal sent by
// one of them at that point would run a handler that uses the destroyed editor, so the connections
// are cut first.
frmDiferencial::~frmDiferencial()
{
    desconectarControles(this);
}

// The lists are filled before conectar(), so that adding items and clearing the selection do not
// reach the editor as if the user had chosen something.
void frmDiferencial::construir()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(construirCabecera());
    layout->addWidget(construirFilas());
    layout->addLayout(pie(this, cmdAceptar, cmdCancelar));
    llenarListas();
    conectar();
}

QWidget *frmDiferencial::construirCabecera()
{
    auto *cabecera = new QWidget(this);
    auto *h = new QHBoxLayout(cabecera);
    auto *tension = new QGroupBox(QStringLiteral("TENSIÓ CIRCUIT DIFERENCIAL"), cabecera);
    tension->setObjectName(QStringLiteral("fraTension"));
    auto *ht = new QHBoxLayout(tension);
    // Takes the member pointer by reference and sets it, so each call both creates a button and
    // fills its field.
    auto opcion = [&](QRadioButton *&b, const char *nombre, const QString &texto) {
        b = new QRadioButton(texto, tension);
        b->setObjectName(QString::fromLatin1(nombre));
        // Exclusivity is off because the editor decides which option is marked. Qt would otherwise
        // refuse to unmark the last marked button of the group, and a state with none marked could
        // not be shown.
        b->setAutoExclusive(false);
        ht->addWidget(b);
    };
    opcion(opt230IV, "opt230IV", QStringLiteral("230 IV"));
    opcion(opt230III, "opt230III", QStringLiteral("230 III"));
    opcion(opt230, "opt230", QStringLiteral("230"));
    opcion(opt400, "opt400", QStringLiteral("400"));
    h->addWidget(tension);
    chkSenseDif = new QCheckBox(QStringLiteral("Sense Diferencial"), cabecera);
    chkSenseDif->setObjectName(QStringLiteral("chkSenseDif"));
    h->addWidget(chkSenseDif);
    // The class box's object name depends on the level, though the member is cboClasse in all
    // three.
    const char *nombreClasse = m_nivel == NivelDiferencial::Principal      ? "cboClasseDif"
                               : m_nivel == NivelDiferencial::SubcuadroIga ? "cboClasseDifSub"
                                                                           : "cboDifClasseSubPia";
    auto titulada = [&](const QString &titulo, QWidget *w) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(titulo, cabecera));
        v->addWidget(w);
        h->addLayout(v);
    };
    cboClasse = Controles::combo(cabecera, QString::fromLatin1(nombreClasse));
    titulada(QStringLiteral("Classe"), cboClasse);
    cboIntensidad = Controles::combo(cabecera, QStringLiteral("cboIntensidad"));
    titulada(QStringLiteral("Intensitat"), cboIntensidad);
    cboSensibilidad = Controles::combo(cabecera, QStringLiteral("cboSensibilidad"));
    titulada(QStringLiteral("Sensibilitat"), cboSensibilidad);
    h->addStretch();
    h->addWidget(new BannerEnlace(1, cabecera));
    return cabecera;
}

// Builds the grid by row and column, then looks up the typed pointers by column name. Titles take
// grid row 0, so line i sits in grid row i + 1.
QWidget *frmDiferencial::construirFilas()
{
    m_filas = new QWidget(this);
    auto *g = new QGridLayout(m_filas);
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(2);
    const auto &columnas = ColumnasLinea::diferencial();
    // The first title is kept because refrescar() shows or hides it on its own.
    lb230 = ColumnasLinea::titulos(g, m_filas, columnas).first();
    lb230->setObjectName(QStringLiteral("lb230"));
    // One picture for every row's delete button.
    const QIcon papelera = style()->standardIcon(QStyle::SP_TrashIcon);
    for (int i = 0; i < kFilas; ++i) {
        const int fila = i + 1;
        m_celdas[i].clear();
        for (int k = 0; k < int(columnas.size()); ++k) {
            const Columna &c = *columnas[k];
            QWidget *w = nullptr;
            // Marks and delete buttons are made here; the other kinds of control come from
            // ColumnasLinea.
            switch (c.control) {
            case Control::Marcas:
                w = construirMarcas(i);
                break;
            case Control::Boton: {
                auto *b = new QPushButton(m_filas);
                b->setIcon(papelera);
                b->setObjectName(c.nombreFila(i));
                b->setToolTip(c.titulado());
                anchoFijo(b, c.ancho);
                w = b;
                break;
            }
            default:
                w = ColumnasLinea::control(c, m_filas, c.nombreFila(i));
                break;
            }
            g->addWidget(w, fila, k);
            // Pushed once for each column and in column order, so that m_celdas[i][k] is the
            // control of columnas[k]. The later loops rely on this match.
            m_celdas[i].push_back(w);
        }
        // celda() casts without a check: the type named here must be the one the column really
        // creates.
        cboPia[i] = celda<QComboBox>(i, "cboPia");
        cboSeccion[i] = celda<QComboBox>(i, "cboSeccion");
        cboReceptor[i] = celda<QComboBox>(i, "cboReceptor");
        txtKw[i] = celda<QLineEdit>(i, "txtKw");
        cboTipo[i] = celda<QComboBox>(i, "cboTipo");
        cboTensioNominal[i] = celda<QComboBox>(i, "cboTensioNominal");
        cboAillament[i] = celda<QComboBox>(i, "cboAillament");
        txtLong[i] = celda<QLineEdit>(i, "txtLong");
        cboTuboProtector[i] = celda<QComboBox>(i, "cboTuboProtector");
        txtEncastado[i] = celda<QLineEdit>(i, "txtEncastado");
        txtSinEncastar[i] = celda<QLineEdit>(i, "txtSinEncastar");
        txtConductoEnterrado[i] = celda<QLineEdit>(i, "txtConductoEnterrado");
        lbCparcial[i] = celda<QLabel>(i, "lbCparcial");
        cmdEliminarLineas[i] = celda<QPushButton>(i, "cmdEliminarLineas");
    }
    // At the other levels cmdSubcuadro1 stays null, which is what the guards in conectar(),
    // refrescar() and colocarSubcuadro() test.
    if (m_nivel == NivelDiferencial::Principal) {
        const int receptor = columna("cboReceptor");
        cmdSubcuadro1 = new QPushButton(QStringLiteral("Subquadre"), m_filas);
        cmdSubcuadro1->setObjectName(QStringLiteral("cmdSubcuadro1"));
        cmdSubcuadro1->setFixedWidth(columnas[receptor]->ancho);
        cmdSubcuadro1->hide();
        g->addWidget(cmdSubcuadro1, 1, receptor);
    }
    return m_filas;
}

// One grid cell holds a check box and a frame with two radio buttons, which refrescar() shows or
// hides one by one.
QWidget *frmDiferencial::construirMarcas(int i)
{
    const QString n = QString::number(i);
    auto *celda = new QWidget(m_filas);
    auto *hc = new QHBoxLayout(celda);
    hc->setContentsMargins(0, 0, 0, 0);
    chk230[i] = new QCheckBox(celda);
    chk230[i]->setObjectName(QStringLiteral("chk230_") + n);
    frames[i] = new QGroupBox(celda);
    // Frame numbers start at 2: row 0 has Frame2 and row 6 has Frame8.
    frames[i]->setObjectName(QStringLiteral("Frame%1").arg(i + 2));
    auto *hf = new QHBoxLayout(frames[i]);
    hf->setContentsMargins(1, 1, 1, 1);
    opt133[i] = new QRadioButton(QStringLiteral("133"), frames[i]);
    opt133[i]->setObjectName(QStringLiteral("opt133_") + n);
    // As in the header, the marks follow the editor's state and not Qt's own exclusivity.
    opt133[i]->setAutoExclusive(false);
    opt230Mono[i] = new QRadioButton(QStringLiteral("230"), frames[i]);
    opt230Mono[i]->setObjectName(QStringLiteral("opt230Mono_") + n);
    opt230Mono[i]->setAutoExclusive(false);
    hf->addWidget(opt133[i]);
    hf->addWidget(opt230Mono[i]);
    hc->addWidget(chk230[i]);
    hc->addWidget(frames[i]);
    return celda;
}

// The name must be in the table. The end of the function is declared unreachable, so an unknown
// name is undefined behaviour, not an error value.
int frmDiferencial::columna(const char *nombre)
{
    const auto &columnas = ColumnasLinea::diferencial();
    for (int k = 0; k < int(columnas.size()); ++k)
        if (qstrcmp(columnas[k]->nombre, nombre) == 0)
            return k;
    Q_UNREACHABLE();
}

// Fills row 0 first and uses it as the model for the other rows. The failures gathered on the way
// are shown once, at the end.
void frmDiferencial::llenarListas()
{
    FailureReport report(windowTitle());
    LlenarComboIntensidades(cboIntensidad);
    LlenarComboSensibilidades(cboSensibilidad);
    cboClasse->addItems({QString(), QStringLiteral("Classe A"), QStringLiteral("Classe F"), QStringLiteral("Classe B")});
    // Each list is filled once and copied to the other rows.
    if (m_nivel == NivelDiferencial::Principal)
        cboReceptor[0]->addItem(QStringLiteral("SUBQUADRE"));
    // The receivers are added after the SUBQUADRE entry, which therefore stays first in the list
    // at the main-board level.
    report.attempt([&] { LlenarComboReceptores(Database::shared(), cboReceptor[0]); });
    report.attempt([&] { LlenarComboPias(Database::shared(), cboPia[0]); });
    const auto &columnas = ColumnasLinea::diferencial();
    for (int k = 0; k < int(columnas.size()); ++k) {
        if (columnas[k]->control != Control::Lista)
            continue;
        auto *primera = static_cast<QComboBox *>(m_celdas[0][k]);
        // A column without a fill function is copied with whatever its first box already holds,
        // such as the lists filled above.
        if (columnas[k]->llenar)
            columnas[k]->llenar(primera);
        const QStringList lista = items(primera);
        for (int i = 1; i < kFilas; ++i) {
            auto *c = static_cast<QComboBox *>(m_celdas[i][k]);
            c->addItems(lista);
            // The popup's minimum width does not travel with the texts, so it is copied
            // separately.
            c->view()->setMinimumWidth(primera->view()->minimumWidth());
        }
        // Starts at row 0, unlike the copy loop, because the model box has to be emptied too.
        for (int i = 0; i < kFilas; ++i)
            vaciar(static_cast<QComboBox *>(m_celdas[i][k]));
    }
    // QComboBox selects the first item added to an empty list. Index -1 removes that choice, and
    // the edit text is cleared so that the boxes start blank.
    for (QComboBox *c : {cboIntensidad, cboSensibilidad, cboClasse}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    report.showIfFailed();
}

// The handlers capture the row number and reach the editor by reference, so they depend on
// m_editor not being replaced while the window lives.
void frmDiferencial::conectar()
{
    EditorDiferencial &e = *m_editor;
    // The editor's codes for the options: 230 III is 232 and 230 IV is 231. refrescar() compares
    // opcion() with the same four numbers, so both places must change together.
    const std::pair<QRadioButton *, int> opciones[] = {
        {opt230, 230}, {opt400, 400}, {opt230III, 232}, {opt230IV, 231}};
    // codigo is copied into the capture under its own name because C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto &[boton, codigo] : opciones)
        connect(boton, &QRadioButton::clicked, this, [this, codigo = codigo] {
            m_editor->elegirOpcion(codigo);
            despues();
        });
    // These header fields are written straight into the editor with no refresh afterwards, unlike
    // the row controls.
    connect(cboIntensidad, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.intensidad = t; });
    connect(cboSensibilidad, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.sensibilidad = t; });
    connect(cboClasse, &QComboBox::currentTextChanged, this, [&e](const QString &t) { e.classe = t; });
    connect(chkSenseDif, &QCheckBox::toggled, this, [&e](bool on) { e.senseDif = on; });

    const auto &columnas = ColumnasLinea::diferencial();
    for (int i = 0; i < kFilas; ++i) {
        // Wraps a row handler so that it gets the signal's arguments and despues() follows it.
        // Handlers added without this wrapper leave the other controls showing old values.
        auto cambio = [this](auto &&f) {
            return [this, f](const auto &...args) {
                f(args...);
                despues();
            };
        };
        Listas::alElegir(cboPia[i], this, cambio([&e, this, i](int k) { e.elegirPia(i, cboPia[i]->itemText(k)); }));
        // textEdited is sent for typing only, not when refrescar() sets the text, so the refresh
        // does not come back as a change. The box has to be editable, or lineEdit() would be null.
        connect(cboPia[i]->lineEdit(), &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirPia(i, t); }));
        Listas::alElegir(cboSeccion[i], this,
                         cambio([&e, this, i](int k) { e.escribirSeccion(i, cboSeccion[i]->itemText(k)); }));
        connect(cboSeccion[i]->lineEdit(), &QLineEdit::textEdited, this,
                cambio([&e, i](const QString &t) { e.teclearSeccion(i, t); }));
        // Leaving the box or pressing Enter is a separate step from typing: dejarSeccion() gets
        // the row alone and works on what the editor already holds.
        connect(cboSeccion[i]->lineEdit(), &QLineEdit::editingFinished, this, cambio([&e, i] { e.dejarSeccion(i); }));
        // A true result from elegirReceptor() means the choice asks for a new sub-board, and its
        // window is opened for this row before the refresh.
        Listas::alElegir(cboReceptor[i], this, cambio([&e, this, i](int k) {
                             if (e.elegirReceptor(i, cboReceptor[i]->itemText(k)))
                                 abrirSubcuadro(true, i);
                         }));
        connect(cboReceptor[i]->lineEdit(), &QLineEdit::textEdited, this,
                cambio([&e, i](const QString &t) { e.escribir(i, Campo::Receptor, t); }));
        connect(txtKw[i], &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirKw(i, t); }));
        connect(txtLong[i], &QLineEdit::textEdited, this, cambio([&e, i](const QString &t) { e.escribirLongitud(i, t); }));
        // The columns with no rule of their own write their field.
        for (int k = 0; k < int(columnas.size()); ++k) {
            // Columns with an empty campo are skipped; those with rules, such as cboPia or txtKw,
            // have their own connections above.
            if (!columnas[k]->campo)
                continue;
            const Campo campo = *columnas[k]->campo;
            // The cast finds out whether the cell is a box or a text field; a cell of another kind
            // gets no connection.
            if (auto *c = qobject_cast<QComboBox *>(m_celdas[i][k])) {
                Listas::alElegir(c, this, cambio([&e, c, campo, i](int n) { e.escribir(i, campo, c->itemText(n)); }));
                connect(c->lineEdit(), &QLineEdit::textEdited, this,
                        cambio([&e, campo, i](const QString &t) { e.escribir(i, campo, t); }));
            } else if (auto *t = qobject_cast<QLineEdit *>(m_celdas[i][k])) {
                connect(t, &QLineEdit::textEdited, this,
                        cambio([&e, campo, i](const QString &s) { e.escribir(i, campo, s); }));
            }
        }
        // clicked is sent for the user's clicks and not for setChecked(), so marks set by the
        // refresh do not call the editor again.
        connect(chk230[i], &QCheckBox::clicked, this, cambio([&e, i](bool on) { e.marcarChk230(i, on); }));
        // The wrapper passes on every argument of the signal, so the handler must accept the bool
        // of clicked even though it has no use for it.
        connect(opt133[i], &QRadioButton::clicked, this, cambio([&e, i](bool) { e.elegirOpt133(i); }));
        connect(opt230Mono[i], &QRadioButton::clicked, this, cambio([&e, i](bool) { e.elegirOpt230Mono(i); }));
        connect(cmdEliminarLineas[i], &QPushButton::clicked, this, cambio([&e, i](bool) { e.eliminarLinea(i); }));
    }
    // The row is asked for at the moment of the click, because the sub-board's row can differ from
    // the one at connection time.
    if (cmdSubcuadro1)
        connect(cmdSubcuadro1, &QPushButton::clicked, this, [this] { abrirSubcuadro(false, m_editor->filaSubcuadro()); });
    conectarPie(this, cmdAceptar, cmdCancelar, [this] { return m_editor->aceptar(); }, [this] { m_editor->cancelar(); },
                [this] { refrescar(); });
}

void frmDiferencial::despues()
{
    refrescar();
}

// Copies in one direction, from editor to controls, and covers every row each time, so it can be
// called after any change without knowing what changed.
void frmDiferencial::refrescar()
{
    const EditorDiferencial &e = *m_editor;
    ponerMarca(opt230, e.opcion() == 230);
    ponerMarca(opt400, e.opcion() == 400);
    ponerMarca(opt230III, e.opcion() == 232);
    ponerMarca(opt230IV, e.opcion() == 231);
    ponerVisible(opt400, e.opt400Visible());
    ponerVisible(lb230, e.lb230Visible());
    ponerTexto(cboIntensidad, e.intensidad);
    ponerTexto(cboSensibilidad, e.sensibilidad);
    ponerTexto(cboClasse, e.classe);
    ponerMarca(chkSenseDif, e.senseDif);
    ponerVisible(chkSenseDif, e.senseDifVisible());
    const auto &columnas = ColumnasLinea::diferencial();
    for (int i = 0; i < kFilas; ++i) {
        const EditorDiferencial::Fila &f = e.fila(i);
        ponerMarca(chk230[i], f.chk230);
        ponerMarca(opt133[i], f.opt133);
        ponerMarca(opt230Mono[i], f.opt230Mono);
        ponerVisible(chk230[i], f.chk230Visible);
        ponerVisible(frames[i], f.frameVisible);
        ponerVisible(opt133[i], f.opt133Visible);
        for (int k = 0; k < int(columnas.size()); ++k) {
            const Columna &c = *columnas[k];
            if (!c.fila)
                continue;
            // c.fila is a pointer to a member of Fila: the column itself says which text of the
            // row it shows.
            const QString &valor = f.*c.fila;
            if (auto *l = qobject_cast<QComboBox *>(m_celdas[i][k]))
                ponerTexto(l, valor);
            else if (auto *t = qobject_cast<QLineEdit *>(m_celdas[i][k]))
                ponerTexto(t, valor);
            else if (auto *r = qobject_cast<QLabel *>(m_celdas[i][k]); r && r->text() != valor)
                r->setText(valor);
        }
        const QString color = f.rojo ? QStringLiteral("color: rgb(255, 0, 0)") : QString();
        // Compared first because setting a style sheet makes Qt recompute the widget's style even
        // when the text is the same, and this runs after every keystroke in a row.
        if (lbCparcial[i]->styleSheet() != color)
            lbCparcial[i]->setStyleSheet(color);
        // The marks cell is left out: its controls were shown or hidden one by one above.
        for (int k = 0; k < int(columnas.size()); ++k)
            if (columnas[k]->control != Control::Marcas)
                ponerVisible(m_celdas[i][k], columnas[k]->visible(f));
    }
    if (cmdSubcuadro1) {
        ponerVisible(cmdSubcuadro1, e.subcuadroVisible());
        const QString estilo = EstiloBoton(e.subcuadroVerde() ? EstadoBoton::Correcte : EstadoBoton::Buit);
        if (cmdSubcuadro1->styleSheet() != estilo)
            cmdSubcuadro1->setStyleSheet(estilo);
        // Comes after the visibility is set, since colocarSubcuadro() raises the button and sets
        // the tab order only when it is to be seen.
        colocarSubcuadro();
    }
}

void frmDiferencial::colocarSubcuadro()
{
    if (!cmdSubcuadro1)
        return;
    // The button shares the receiver cell of its host row, so that the grid
    // places it there: the receiver box it covers is hidden, and one hidden
    // from the window's opening was never laid out and has no place of its
    // own to copy.
    auto *g = static_cast<QGridLayout *>(m_filas->layout());
    const int r = m_editor->filaSubcuadro();
    int fila = -1, columna = 0, filas = 0, columnas = 0;
    g->getItemPosition(g->indexOf(cmdSubcuadro1), &fila, &columna, &filas, &columnas);
    // The button is moved only when its row has changed. It leaves its old place first, so that
    // the layout does not hold it twice.
    if (fila != r + 1) {
        g->removeWidget(cmdSubcuadro1);
        g->addWidget(cmdSubcuadro1, r + 1, 3);
    }
    // As high as the box, both at the top of the cell.
    const int alto = cboReceptor[r]->sizeHint().height();
    if (cmdSubcuadro1->minimumHeight() != alto || cmdSubcuadro1->maximumHeight() != alto)
        cmdSubcuadro1->setFixedHeight(alto);
    // In place at once, not at the next layout pass.
    g->activate();
    // isVisibleTo() tells whether the button would show once the window does, so this also works
    // from the constructor, before the window is on screen.
    if (!cmdSubcuadro1->isVisibleTo(this))
        return;
    cmdSubcuadro1->raise();
    // Tab reaches the button where the receiver box would be.
    QWidget::setTabOrder(cboSeccion[r], cmdSubcuadro1);
}

// nuevo is true when a receiver choice asked for a new sub-board and false when the button opens
// the existing one.
void frmDiferencial::abrirSubcuadro(bool nuevo, int fila)
{
    const QString nombre = QStringLiteral("frmSubcuadroPia");
    // The flag is raised before the window is created, so it is already set while that window is
    // being built.
    if (!nuevo)
        estadoSecciones().ModificandoSubcuadroPia = true;
    QWidget *w = ventanaNueva(nombre, this);
    // With no window there will be no cerrada signal, so the check that would follow the closing
    // of a new sub-board is made at once. An existing one needs nothing.
    if (!w) {
        if (nuevo)
            m_editor->trasSubcuadro(fila);
        return;
    }
    auto *sub = qobject_cast<frmSubcuadro *>(w);
    if (nuevo && sub) {
        // The new sub-board receives the breaker of the row it hangs on before it is shown.
        sub->ponerDisjuntor(m_editor->fila(fila).pia);
        // Once the sub-board window has closed, the row keeps the sub-board
        // only when it holds something.
        connect(sub, &frmSubcuadro::cerrada, this, [this, fila] {
            m_editor->trasSubcuadro(fila);
            refrescar();
        });
    }
    mostrarModal(w);
}

// The index is ignored: the editor itself knows the row that holds the sub-board, through
// filaSubcuadro().
void frmDiferencial::subcuadroAceptado(int, const AlimentacionSubcuadro &a, bool sumarPotencia)
{
    m_editor->subcuadroAceptado(a, sumarPotencia);
    refrescar();
}

// existia is handed to the editor unchanged; the refresh then shows what the editor made of the
// row.
void frmDiferencial::subcuadroCancelado(int, bool existia)
{
    m_editor->subcuadroCancelado(existia);
    refrescar();
}
