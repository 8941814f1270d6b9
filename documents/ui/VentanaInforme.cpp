#include "documents/ui/VentanaInforme.h"

#include "documents/EscritorDocumentos.h"
#include "documents/GeneracionDocumentos.h"
#include "documents/VisualizacionDocumentos.h"
#include "documents/print/EscritorImpresora.h"
#include "kit/ui/SeleccionarCarpeta.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoImpresion.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The print run's writer, drawing onto the printer chosen in the dialog.
class EscritorVisor : public EscritorImpresora
{
public:
    using EscritorImpresora::EscritorImpresora;
    using EscritorImpresora::imprimirEn;
};

// The file name proposed for an export: the document's own, or its caption
// for the sheet that belongs to no project.
QString nombrePropuesto(const DocumentoInforme &documento)
{
    if (documento.miembro().sufijo.isEmpty())
        return documento.miembro().titulo.simplified().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".pdf");
    return documento.nombreArchivo();
}

QToolButton *boton(const QString &texto, const QString &nombre, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(texto);
    b->setObjectName(nombre);
    return b;
}

} // namespace

VentanaInforme::VentanaInforme(Informe informe, QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_informeBase(informe)
{
    m_documento.informe = informe;
    setObjectName(Miembro(informe).ventana);
    setWindowTitle(Miembro(informe).titulo);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 1000); // shrunk to the screen when shown
    WindowPlacement::centreOverOpener(this);

    m_pdf = new QPdfDocument(this);
    m_visor = new QPdfView(this);
    m_visor->setObjectName(QStringLiteral("CRViewer1"));
    m_visor->setPageMode(QPdfView::PageMode::MultiPage);
    m_visor->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_visor->setDocument(m_pdf);

    auto *anterior = boton(QStringLiteral("◀"), QStringLiteral("cmdAnterior"), this);
    auto *siguiente = boton(QStringLiteral("▶"), QStringLiteral("cmdSiguiente"), this);
    auto *menos = boton(QStringLiteral("−"), QStringLiteral("cmdReducir"), this);
    auto *mas = boton(QStringLiteral("+"), QStringLiteral("cmdAmpliar"), this);
    auto *ajustar = boton(QStringLiteral("Ajustar"), QStringLiteral("cmdAjustar"), this);
    auto *cmdImprimir = boton(QStringLiteral("Imprimir"), QStringLiteral("cmdImprimir"), this);
    auto *cmdExportar = boton(QStringLiteral("Exportar PDF"), QStringLiteral("cmdExportar"), this);
    m_pagina = new QLabel(this);
    auto *barra = new QHBoxLayout;
    barra->addWidget(cmdImprimir);
    barra->addWidget(cmdExportar);
    barra->addSpacing(16);
    barra->addWidget(anterior);
    barra->addWidget(m_pagina);
    barra->addWidget(siguiente);
    barra->addSpacing(16);
    barra->addWidget(menos);
    barra->addWidget(mas);
    barra->addWidget(ajustar);
    barra->addStretch();
    m_error = new QLabel(this);
    m_error->setWordWrap(true);
    m_error->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(barra);
    layout->addWidget(m_error);
    layout->addWidget(m_visor, 1);

    connect(anterior, &QToolButton::clicked, this, &VentanaInforme::paginaAnterior);
    connect(siguiente, &QToolButton::clicked, this, &VentanaInforme::paginaSiguiente);
    connect(menos, &QToolButton::clicked, this, &VentanaInforme::reducir);
    connect(mas, &QToolButton::clicked, this, &VentanaInforme::ampliar);
    connect(ajustar, &QToolButton::clicked, this, &VentanaInforme::ajustarAmplada);
    connect(cmdImprimir, &QToolButton::clicked, this, &VentanaInforme::imprimir);
    connect(cmdExportar, &QToolButton::clicked, this, &VentanaInforme::exportarPdf);
    connect(m_visor->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &VentanaInforme::actualizarPagina);
    actualizarPagina();
}

VentanaInforme::~VentanaInforme()
{
    // The viewer and its document are children destroyed after this part of
    // the window: closing the document moves the viewer's page, whose signal
    // must no longer reach this window.
    if (m_visor)
        disconnect(m_visor->pageNavigator(), nullptr, this, nullptr);
    delete m_visor;
    m_visor = nullptr;
}

void VentanaInforme::Cargar_Report()
{
    cargar({m_informeBase, 0, 0, false});
}

void VentanaInforme::Cargar_Report(qint16 idProyecto)
{
    cargar({m_informeBase, idProyecto, 0, false});
}

void VentanaInforme::Cargar_Report(qint16 idProyecto, qint16 indiceSubcuadro)
{
    cargar({m_informeBase, idProyecto, indiceSubcuadro, false});
}

void VentanaInforme::Cargar_Report(qint16 idProyecto, qint16 indiceSubcuadro, bool directo)
{
    cargar({m_informeBase, idProyecto, indiceSubcuadro, directo});
}

void VentanaInforme::cargar(const DocumentoInforme &documento)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_documento = documento;
    setWindowTitle(documento.titulo());
    m_error->clear();
    m_error->hide();
    try {
        EscritorPlantillas escritor(Database::shared());
        mostrarPdf(escritor.pdf(documento));
    } catch (const KarvoError &e) {
        mostrarPdf({});
        m_error->setText(QStringLiteral("No s'ha pogut generar el document: ") + e.description());
        m_error->show();
    }
    QApplication::restoreOverrideCursor();
}

void VentanaInforme::mostrarPdf(const QByteArray &bytes)
{
    m_pdf->close();
    m_buffer.close();
    m_bytes = bytes;
    if (!m_bytes.isEmpty()) {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_pdf->load(&m_buffer);
    }
    irA(0);
    actualizarPagina();
}

QString VentanaInforme::ImprimirReport(qint16 idProyecto, qint16 indiceSubcuadro, qint16 copias, bool directo,
                                       const QString &carpeta, const QString &idCertificado)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EscritorImpresora escritor(Database::shared());
    GeneracionDocumentos g(Database::shared(), escritor);
    const QString resultado = g.producir({m_informeBase, idProyecto, indiceSubcuadro, directo}, copias, carpeta,
                                         !idCertificado.trimmed().isEmpty());
    QApplication::restoreOverrideCursor();
    close();
    return resultado;
}

bool VentanaInforme::prepararDatos()
{
    bool correcta = false;
    FailureReport::run(windowTitle(), [&] { correcta = PrepararDocumento(Database::shared(), m_documento); });
    return correcta;
}

void VentanaInforme::imprimir()
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(m_documento.nombre());
    impresora.setPageOrientation(m_documento.miembro().orientacion);
    if (!Prompts::instance().choosePrinter(impresora, QStringLiteral("Imprimir")) || !prepararDatos())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FailureReport informe(windowTitle());
    informe.attempt([&] {
        EscritorVisor escritor(Database::shared());
        escritor.imprimirEn(m_documento, impresora, impresora.copyCount());
        if (impresora.printerState() == QPrinter::Error)
            throw KarvoError(482, QStringLiteral("La impressora %1 no ha acceptat el document").arg(impresora.printerName()));
    });
    QApplication::restoreOverrideCursor();
    informe.showIfFailed();
}

void VentanaInforme::exportarPdf()
{
    const QString propuesta = QDir(CarpetaInicial()).filePath(nombrePropuesto(m_documento));
    const QString ruta =
        Prompts::instance().chooseSaveFile(QStringLiteral("Exportar PDF"), propuesta, QStringLiteral("PDF (*.pdf)"));
    if (ruta.isEmpty())
        return;
    RecordarCarpeta(QFileInfo(ruta).absolutePath());
    if (!prepararDatos())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FailureReport informe(windowTitle());
    informe.attempt([&] {
        EscritorPlantillas escritor(Database::shared());
        const QString motivo = GeneracionDocumentos(Database::shared(), escritor).exportar(m_documento, ruta);
        if (!motivo.isEmpty())
            throw KarvoError(75, motivo);
    });
    QApplication::restoreOverrideCursor();
    informe.showIfFailed();
}

QString VentanaInforme::error() const
{
    return m_error->text();
}

int VentanaInforme::paginaActual() const
{
    return m_visor->pageNavigator()->currentPage();
}

void VentanaInforme::ampliar()
{
    m_visor->setZoomMode(QPdfView::ZoomMode::Custom);
    m_visor->setZoomFactor(qMin(m_visor->zoomFactor() * 1.25, 8.0));
}

void VentanaInforme::reducir()
{
    m_visor->setZoomMode(QPdfView::ZoomMode::Custom);
    m_visor->setZoomFactor(qMax(m_visor->zoomFactor() / 1.25, 0.1));
}

void VentanaInforme::ajustarAmplada()
{
    m_visor->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void VentanaInforme::irA(int pagina)
{
    if (pagina < 0 || pagina >= m_pdf->pageCount())
        return;
    m_visor->pageNavigator()->jump(pagina, QPointF(), m_visor->zoomFactor());
    actualizarPagina();
}

void VentanaInforme::paginaSiguiente()
{
    irA(paginaActual() + 1);
}

void VentanaInforme::paginaAnterior()
{
    irA(paginaActual() - 1);
}

void VentanaInforme::actualizarPagina()
{
    const int total = m_pdf->pageCount();
    m_pagina->setText(total > 0 ? QStringLiteral("Pàgina %1 de %2").arg(paginaActual() + 1).arg(total)
                                : QStringLiteral("Pàgina 0 de 0"));
}
