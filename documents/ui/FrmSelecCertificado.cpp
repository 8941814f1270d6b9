#include "documents/ui/FrmSelecCertificado.h"

#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString Nombre = QStringLiteral("frmSelecCertificado");
const QString Titulo = QStringLiteral("Seleccioni Certificat ...");

// Column widths given in twips, at 15 twips a pixel.
int pixeles(int twips)
{
    return twips / 15;
}

} // namespace

FrmSelecCertificado::FrmSelecCertificado(QWidget *opener)
    : QDialog(opener), m_seleccion(Database::shared())
{
    setObjectName(Nombre);
    setWindowTitle(Titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    auto *Label4 = new QLabel(QStringLiteral("Certificats Digitals Disponibles"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setHeaderLabels({QStringLiteral("Subjecte"), QStringLiteral("Emès per"), QStringLiteral("Identificador")});
    ListView1->setColumnWidth(0, pixeles(4000));
    ListView1->setColumnWidth(1, pixeles(3950));
    ListView1->setColumnHidden(2, true);
    ListView1->setMinimumWidth(pixeles(4000) + pixeles(3950) + 24);
    Label4->setBuddy(ListView1);

    auto *Label1 = new QLabel(QStringLiteral("Empresa"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtAsunto = new QLineEdit(this);
    txtAsunto->setObjectName(QStringLiteral("txtAsunto"));
    Label1->setBuddy(txtAsunto);
    auto *Label2 = new QLabel(QStringLiteral("Població"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtLugar = new QLineEdit(this);
    txtLugar->setObjectName(QStringLiteral("txtLugar"));
    Label2->setBuddy(txtLugar);

    cmdEnviar = new QPushButton(QStringLiteral("Firmar"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setAutoDefault(false);

    auto *cajas = new QGridLayout;
    cajas->addWidget(Label1, 0, 0);
    cajas->addWidget(txtAsunto, 0, 1);
    cajas->addWidget(Label2, 1, 0);
    cajas->addWidget(txtLugar, 1, 1);
    auto *pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(cmdEnviar);
    pie->addWidget(cmdCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label4);
    layout->addWidget(ListView1);
    layout->addLayout(cajas);
    layout->addLayout(pie);

    QWidget::setTabOrder(ListView1, txtAsunto);
    QWidget::setTabOrder(txtAsunto, txtLugar);
    QWidget::setTabOrder(txtLugar, cmdEnviar);
    QWidget::setTabOrder(cmdEnviar, cmdCancelar);

    connect(cmdEnviar, &QPushButton::clicked, this, [this] { firmar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelar_Click(); });

    WindowPlacement::centreOverOpener(this);
}

// The base widget deletes the buttons after this part is gone: they must
// not call into it then.
FrmSelecCertificado::~FrmSelecCertificado()
{
    cmdEnviar->disconnect(this);
    cmdCancelar->disconnect(this);
}

std::optional<QString> FrmSelecCertificado::pedirClave()
{
    return Prompts::instance().askPassword(Titulo, QStringLiteral("Contrasenya del magatzem de certificats:"));
}

bool FrmSelecCertificado::cargar()
{
    ListView1->clear();
    if (!m_seleccion.cargar([this] { return pedirClave(); }))
        return false;
    for (const CertificadoDisponible &c : m_seleccion.certificados())
        new QTreeWidgetItem(ListView1, {c.sujeto, c.emisor, c.identificador});
    // No row is selected when the window opens, even with one certificate.
    ListView1->clearSelection();
    ListView1->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    txtAsunto->setText(m_seleccion.empresa());
    txtLugar->setText(m_seleccion.poblacion());
    return true;
}

void FrmSelecCertificado::firmar_Click()
{
    int fila = -1;
    const QList<QTreeWidgetItem *> elegidas = ListView1->selectedItems();
    if (!elegidas.isEmpty())
        fila = ListView1->indexOfTopLevelItem(elegidas.first());
    if (m_seleccion.firmar(fila, txtAsunto->text(), txtLugar->text()))
        accept();
}

void FrmSelecCertificado::cancelar_Click()
{
    SeleccionCertificado::cancelar();
    reject();
}

bool FrmSelecCertificado::elegir(QWidget *opener)
{
    QPointer<FrmSelecCertificado> w = qobject_cast<FrmSelecCertificado *>(WindowRegistry::instance(Nombre, opener));
    if (!w)
        return true;
    if (!w->cargar()) {
        const bool avisado = w->m_seleccion.avisoMostrado();
        w->close();
        return !avisado;
    }
    w->exec();
    return true;
}

void registerFrmSelecCertificado()
{
    WindowRegistry::add(Nombre, [](QWidget *opener) -> QWidget * { return new FrmSelecCertificado(opener); });
}
