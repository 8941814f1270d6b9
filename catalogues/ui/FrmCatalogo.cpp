#include "catalogues/ui/FrmCatalogo.h"

#include "catalogues/ui/VentanaPrincipal.h"
#include "kit/ui/Listas.h"
#include "kit/ui/VentanaDialogo.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Numbers to the right, texts to the left, both centred on the row so that
// they stand on one baseline.
Qt::Alignment alineacionCampo(const CampoCatalogo &campo)
{
    return (campo.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
} // namespace

FrmCatalogo::FrmCatalogo(Database &db, const DefinicionCatalogo &definicion, QWidget *opener)
    : QDialog(opener ? opener : VentanaPrincipal()), m_editor(db, definicion)
{
    setObjectName(definicion.formulario);
    setWindowTitle(definicion.titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(definicion.modal);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    QFont negrita = m_grid->horizontalHeader()->font();
    negrita.setBold(true);
    m_grid->horizontalHeader()->setFont(negrita);

    m_id = new QLineEdit(this);
    m_id->setObjectName(definicion.cajaClave);
    m_id->setReadOnly(true);
    m_id->hide();

    auto *cajas = new QGridLayout;
    for (int i = 0; i < definicion.campos.size(); ++i) {
        const CampoCatalogo &c = definicion.campos[i];
        auto *etiqueta = new QLabel(c.etiqueta, this);
        QWidget *caja;
        if (c.opciones.isEmpty()) {
            caja = new QLineEdit(this);
        } else {
            auto *lista = new QComboBox(this);
            Listas::editable(lista);
            lista->addItems(c.opciones);
            lista->setCurrentIndex(-1);
            caja = lista;
        }
        caja->setObjectName(c.caja);
        // Each box is as wide as its grid column, so a typed value can be read.
        caja->setMinimumWidth(TwipsAPixeles(c.ancho));
        etiqueta->setBuddy(caja);
        cajas->addWidget(etiqueta, 0, i);
        cajas->addWidget(caja, 1, i);
        m_cajas.append(caja);
    }

    auto *afegir = new QPushButton(QStringLiteral("Afegir"), this);
    afegir->setObjectName(QStringLiteral("cmdAgregar"));
    auto *modificar = new QPushButton(QStringLiteral("Modificar"), this);
    modificar->setObjectName(QStringLiteral("cmdModificar"));
    auto *eliminar = new QPushButton(QStringLiteral("Eliminar"), this);
    eliminar->setObjectName(QStringLiteral("cmdEliminar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton *b : {afegir, modificar, eliminar, cancelar})
        b->setAutoDefault(false);

    auto *botones = new QHBoxLayout;
    botones->addWidget(afegir);
    botones->addWidget(modificar);
    botones->addWidget(eliminar);
    botones->addStretch();
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(cajas);
    layout->addLayout(botones);
    layout->addLayout(pie);
    int ancho = 40;
    for (const CampoCatalogo &c : definicion.campos)
        ancho += TwipsAPixeles(c.ancho);
    resize(qMax(ancho, 420), 460);

    connect(m_grid, &QTableWidget::cellClicked, this, [this](int fila, int) { seleccionarFila(fila); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) { seleccionarFila(fila); });
    connect(afegir, &QPushButton::clicked, this, [this] { ejecutar(&EditorCatalogo::afegir); });
    connect(modificar, &QPushButton::clicked, this, [this] { ejecutar(&EditorCatalogo::modificar); });
    connect(eliminar, &QPushButton::clicked, this, [this] { ejecutar(&EditorCatalogo::eliminar); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::close);

    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, VentanaPrincipal());
    WindowPlacement::centreOverOpener(this);

    m_editor.cargar();
    llenarGrid();
}

void FrmCatalogo::llenarGrid()
{
    const DefinicionCatalogo &def = m_editor.definicion();
    const QSignalBlocker bloqueo(m_grid);
    m_grid->setUpdatesEnabled(false);
    m_grid->clear();
    m_grid->setColumnCount(int(m_editor.cabecera().size()));
    m_grid->setHorizontalHeaderLabels(m_editor.cabecera());
    m_grid->setRowCount(m_editor.numRegistros());
    m_grid->setColumnHidden(0, true);
    for (int c = 0; c < def.campos.size() && c + 1 < m_grid->columnCount(); ++c) {
        const Qt::Alignment alineacion = alineacionCampo(def.campos[c]);
        m_grid->setColumnWidth(c + 1, TwipsAPixeles(def.campos[c].ancho));
        if (QTableWidgetItem *cabecera = m_grid->horizontalHeaderItem(c + 1))
            cabecera->setTextAlignment(alineacion);
    }
    for (int r = 0; r < m_editor.numRegistros(); ++r) {
        const QStringList &fila = m_editor.filas()[r];
        for (int c = 0; c < fila.size(); ++c) {
            auto *item = new QTableWidgetItem(fila[c]);
            if (c > 0 && c - 1 < def.campos.size())
                item->setTextAlignment(alineacionCampo(def.campos[c - 1]));
            m_grid->setItem(r, c, item);
        }
    }
    TextFit::widenColumns(m_grid);
    // No row is chosen after a load: a change acts only on a row the user picks.
    m_grid->setCurrentCell(-1, -1);
    m_grid->clearSelection();
    m_grid->setUpdatesEnabled(true);
}

void FrmCatalogo::mostrarCajas()
{
    m_id->setText(m_editor.idSeleccionado());
    for (int i = 0; i < m_cajas.size(); ++i) {
        const QString texto = m_editor.caja(i);
        if (auto *linea = qobject_cast<QLineEdit *>(m_cajas[i])) {
            linea->setText(texto);
        } else if (auto *lista = qobject_cast<QComboBox *>(m_cajas[i])) {
            lista->setCurrentIndex(lista->findText(texto));
            lista->setEditText(texto);
        }
    }
}

void FrmCatalogo::leerCajas()
{
    for (int i = 0; i < m_cajas.size(); ++i) {
        if (auto *linea = qobject_cast<QLineEdit *>(m_cajas[i]))
            m_editor.setCaja(i, linea->text());
        else if (auto *lista = qobject_cast<QComboBox *>(m_cajas[i]))
            m_editor.setCaja(i, lista->currentText());
    }
}

void FrmCatalogo::seleccionarFila(int fila)
{
    if (fila < 0)
        return;
    m_editor.seleccionar(fila);
    mostrarCajas();
}

void FrmCatalogo::ejecutar(bool (EditorCatalogo::*operacion)())
{
    leerCajas();
    const bool recargar = (m_editor.*operacion)();
    if (recargar)
        llenarGrid();
    mostrarCajas();
}
