#include "documents/ui/frmImprimir.h"

#include "documents/ui/FrmSelecCertificado.h"
#include "kit/ui/SeleccionarCarpeta.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

frmImprimir::frmImprimir(QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_escritor(Database::shared())
    , m_dialogo(Database::shared(), m_escritor)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmImprimir"));
    setWindowTitle(DialogoImpresion::titulo());
    setAttribute(Qt::WA_DeleteOnClose);

    txtBusqueda = new QLineEdit(this);
    txtBusqueda->setObjectName(QStringLiteral("txtBusqueda"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nom"), QStringLiteral("Adreça")});
    ListView1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListView1->header()->resizeSection(0, 70);
    ListView1->header()->resizeSection(1, 240);

    auto *documentos = new QFormLayout;
    documentos->addRow(new QLabel(QStringLiteral("Documents"), this), new QLabel(QStringLiteral("Còpies"), this));
    const QList<QPair<QLineEdit **, QPair<const char *, const char *>>> cajas{
        {&txtElec1, {"txtElec1", "Model Baixa Tensió"}},
        {&txtElec2, {"txtElec2", "Model Esquema Unifilar"}},
        {&txtElec3, {"txtElec3", "Model Càlcul Justificatiu"}},
        {&txtCerti, {"txtCerti", "Certificat d'Instal·lació"}},
        {&txtSolicitud, {"txtSolicitud", "Sol·licitud de Tramitació"}},
        {&txtMante, {"txtMante", "Contracte Manteniment"}},
    };
    for (const auto &[caja, nombres] : cajas) {
        *caja = new QLineEdit(QStringLiteral("3"), this);
        (*caja)->setObjectName(QString::fromUtf8(nombres.first));
        (*caja)->setMaxLength(1);
        (*caja)->setMaximumWidth(40);
        (*caja)->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), *caja));
        documentos->addRow(QString::fromUtf8(nombres.second), *caja);
    }

    cmdImprimir = new QPushButton(QStringLiteral("Impressora"), this);
    cmdPDF = new QPushButton(QStringLiteral("PDF"), this);
    cmdFirmar = new QPushButton(QStringLiteral("Firma Digital"), this);
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdPDF->setObjectName(QStringLiteral("cmdPDF"));
    cmdFirmar->setObjectName(QStringLiteral("cmdFirmar"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    lblProgreso = new QLabel(this);
    lblProgreso->setObjectName(QStringLiteral("lblProgreso"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Buscar un Projecte"), this));
    layout->addWidget(txtBusqueda);
    layout->addWidget(ListView1, 1);
    layout->addWidget(new QLabel(QStringLiteral("* Premi la tecla Ctrl ó Shift per seleccionar més d'un projecte"), this));
    layout->addLayout(documentos);
    auto *botones = new QHBoxLayout;
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdPDF);
    botones->addWidget(cmdFirmar);
    botones->addStretch();
    botones->addWidget(cmdCancelar);
    layout->addLayout(botones);
    layout->addWidget(lblProgreso);

    connect(txtBusqueda, &QLineEdit::textChanged, this, &frmImprimir::cargarLista);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmImprimir::imprimir);
    connect(cmdPDF, &QPushButton::clicked, this, &frmImprimir::pdf);
    connect(cmdFirmar, &QPushButton::clicked, this, &frmImprimir::firmar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmImprimir::cancelar);
    m_dialogo.generacion().setProgreso([this](const QString &texto) {
        lblProgreso->setText(texto);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });

    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    VentanaDialogo::botonPorDefecto(this, cmdImprimir);
    WindowPlacement::centreOverOpener(this);
    cargarLista();
}

void frmImprimir::cargarLista()
{
    ListView1->clear();
    for (const DialogoImpresion::Fila &f : m_dialogo.buscar(txtBusqueda->text()))
        ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{f.id, f.nom, f.adreca}));
    ListView1->clearSelection();
}

QStringList frmImprimir::seleccionados() const
{
    QStringList ids;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            ids << ListView1->topLevelItem(i)->text(0);
    return ids;
}

QList<QLineEdit *> frmImprimir::cajasCopias() const
{
    return {txtElec1, txtElec2, txtElec3, txtCerti, txtSolicitud, txtMante};
}

QStringList frmImprimir::textosCopias() const
{
    QStringList t;
    for (QLineEdit *c : cajasCopias())
        t << c->text();
    return t;
}

void frmImprimir::ponerCopias(const QStringList &textos)
{
    const QList<QLineEdit *> cajas = cajasCopias();
    for (int i = 0; i < cajas.size() && i < textos.size(); ++i)
        cajas.at(i)->setText(textos.at(i));
}

void frmImprimir::ejecutar(const std::function<bool(QStringList &)> &boton)
{
    QStringList textos = textosCopias();
    for (QPushButton *b : {cmdImprimir, cmdPDF, cmdFirmar, cmdCancelar})
        b->setEnabled(false);
    const bool cerrar = boton(textos);
    for (QPushButton *b : {cmdImprimir, cmdPDF, cmdFirmar, cmdCancelar})
        b->setEnabled(true);
    ponerCopias(textos);
    if (cerrar)
        close();
}

void frmImprimir::imprimir()
{
    ejecutar([this](QStringList &t) { return m_dialogo.imprimir(seleccionados(), t); });
}

void frmImprimir::pdf()
{
    ejecutar([this](QStringList &t) {
        return m_dialogo.pdf(seleccionados(), t, [this] {
            setEnabled(false);
            const QString carpeta = SeleccionarCarpeta(QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
            setEnabled(true);
            return carpeta;
        });
    });
}

void frmImprimir::firmar()
{
    ejecutar([this](QStringList &t) {
        return m_dialogo.firmar(seleccionados(), t, [this] { return FrmSelecCertificado::elegir(this); }, [this] {
            setEnabled(false);
            const QString carpeta = SeleccionarCarpeta(QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
            setEnabled(true);
            return carpeta;
        });
    });
}

void frmImprimir::cancelar()
{
    DialogoImpresion::terminar();
    close();
}

void registerFrmImprimir()
{
    WindowRegistry::add(QStringLiteral("frmImprimir"), [](QWidget *opener) { return new frmImprimir(opener); });
}
