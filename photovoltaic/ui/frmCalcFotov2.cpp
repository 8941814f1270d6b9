#include "photovoltaic/ui/frmCalcFotov2.h"

#include "documents/GeneracionDocumentos.h"
#include "kit/ui/SeleccionarCarpeta.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "photovoltaic/CalculoFotovoltaico.h"
#include "photovoltaic/ResultatsFotovoltaics.h"
#include "photovoltaic/ui/frmCalcFotov.h"
#include "photovoltaic/ui/frmRptImprimirEsquemaFV.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *etiqueta(const QString &nom, QWidget *pare)
{
    auto *l = new QLabel(pare);
    l->setObjectName(nom);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QGroupBox *marc(const QString &titol, QLabel *etiqueta, QWidget *pare)
{
    auto *g = new QGroupBox(titol, pare);
    auto *l = new QVBoxLayout(g);
    l->addWidget(etiqueta);
    return g;
}

// The desktop theme's first icon of those names; the style's own where the
// theme has none.
QToolButton *botoImatge(const QString &nom, const QStringList &tema, QStyle::StandardPixmap icona,
                        const QString &ajuda, QWidget *pare)
{
    auto *b = new QToolButton(pare);
    b->setObjectName(nom);
    QIcon imatge = pare->style()->standardIcon(icona);
    for (auto n = tema.crbegin(); n != tema.crend(); ++n)
        imatge = QIcon::fromTheme(*n, imatge);
    b->setIcon(imatge);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(ajuda);
    return b;
}

frmRptImprimirEsquemaFV *esquema(QWidget *opener)
{
    return qobject_cast<frmRptImprimirEsquemaFV *>(
        WindowRegistry::instance(QStringLiteral("frmRptImprimirEsquemaFV"), opener));
}

} // namespace

frmCalcFotov2::frmCalcFotov2(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmCalcFotov2"));
    setWindowTitle(QStringLiteral("Resultats"));
    setAttribute(Qt::WA_DeleteOnClose);

    EnergiaPonderada = etiqueta(QStringLiteral("EnergiaPonderada"), this);
    CapacitatBatWh = etiqueta(QStringLiteral("CapacitatBatWh"), this);
    CapacitatBatAh = etiqueta(QStringLiteral("CapacitatBatAh"), this);
    FactorPanel = etiqueta(QStringLiteral("FactorPanel"), this);
    NPEstiu = etiqueta(QStringLiteral("NPEstiu"), this);
    NPHivern = etiqueta(QStringLiteral("NPHivern"), this);
    ReguladorCarregaAproxEstiu = etiqueta(QStringLiteral("ReguladorCarregaAproxEstiu"), this);
    ReguladorCarregaAproxHivern = etiqueta(QStringLiteral("ReguladorCarregaAproxHivern"), this);
    btnVisualitzarEsquema = botoImatge(QStringLiteral("btnVisualitzarEsquema"), {}, QStyle::SP_FileDialogContentsView,
                                       QStringLiteral("Visualitzar l'esquema"), this);
    btnImprimirCalcFotov = botoImatge(QStringLiteral("btnImprimirCalcFotov"), {QStringLiteral("document-print")},
                                      QStyle::SP_FileDialogDetailedView,
                                      QStringLiteral("Imprimir l'esquema"), this);
    btnGenerarPDF = botoImatge(QStringLiteral("btnGenerarPDF"),
                               {QStringLiteral("document-export"), QStringLiteral("document-save-as")},
                               QStyle::SP_ArrowForward,
                               QStringLiteral("Generar el PDF de l'esquema"), this);
    cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto *titol = new QLabel(QStringLiteral("Resultats"), this);
    titol->setObjectName(QStringLiteral("Label1"));
    QFont f = titol->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    titol->setFont(f);

    auto *g = new QGridLayout;
    g->addWidget(marc(QStringLiteral("Energia Ponderada"), EnergiaPonderada, this), 0, 0);
    g->addWidget(marc(QStringLiteral("Capacitat de Bateria (Wh)"), CapacitatBatWh, this), 0, 1);
    g->addWidget(marc(QStringLiteral("Capacitat de Bateria (Ah)"), CapacitatBatAh, this), 0, 2);
    g->addWidget(marc(QStringLiteral("Factor Panels"), FactorPanel, this), 1, 0);
    g->addWidget(marc(QStringLiteral("Nombre panels (Estiu)"), NPEstiu, this), 1, 1);
    g->addWidget(marc(QStringLiteral("Nombre panels (tot l'any)"), NPHivern, this), 1, 2);
    g->addWidget(marc(QStringLiteral("Regulador de Càrrega aprox. (Estiu)"), ReguladorCarregaAproxEstiu, this), 2, 0);
    g->addWidget(marc(QStringLiteral("Regulador de Càrrega aprox. (tot l'any)"), ReguladorCarregaAproxHivern, this), 2, 1);
    auto *botons = new QHBoxLayout;
    botons->addWidget(btnVisualitzarEsquema);
    botons->addWidget(btnImprimirCalcFotov);
    botons->addWidget(btnGenerarPDF);
    botons->addStretch();
    botons->addWidget(cmdAcceptar);
    botons->addWidget(cmdCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titol);
    layout->addLayout(g);
    layout->addLayout(botons);

    connect(btnVisualitzarEsquema, &QToolButton::clicked, this, &frmCalcFotov2::visualitzar);
    connect(btnImprimirCalcFotov, &QToolButton::clicked, this, &frmCalcFotov2::imprimir);
    connect(btnGenerarPDF, &QToolButton::clicked, this, &frmCalcFotov2::generarPdf);
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmCalcFotov2::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmCalcFotov2::cancelar);
    VentanaDialogo::botonPorDefecto(this, cmdAcceptar);
    WindowPlacement::centreOverOpener(this);
    carregar();
}

frmCalcFotov2 *frmCalcFotov2::obert()
{
    return qobject_cast<frmCalcFotov2 *>(WindowRegistry::existing(QStringLiteral("frmCalcFotov2")));
}

void frmCalcFotov2::carregar()
{
    FailureReport informe(windowTitle());
    const ResultatsFotovoltaics r = CarregarResultatsFotovoltaics(calculoFotovoltaico(), Database::shared(), informe);
    EnergiaPonderada->setText(r.energiaPonderada);
    CapacitatBatWh->setText(r.capacitatBatWh);
    CapacitatBatAh->setText(r.capacitatBatAh);
    FactorPanel->setText(r.factorPanel);
    NPEstiu->setText(r.panelsEstiu);
    NPHivern->setText(r.panelsHivern);
    ReguladorCarregaAproxEstiu->setText(r.reguladorEstiu);
    ReguladorCarregaAproxHivern->setText(r.reguladorHivern);
    informe.showIfFailed();
}

void frmCalcFotov2::visualitzar()
{
    frmRptImprimirEsquemaFV *w = esquema(parentWidget());
    if (!w)
        return;
    w->Cargar_Report();
    w->show();
    w->raise();
    w->activateWindow();
}

void frmCalcFotov2::imprimir()
{
    frmRptImprimirEsquemaFV *w = esquema(parentWidget());
    if (!w)
        return;
    // With no printer the print dialog's own message, and nothing is tried.
    if (!w->HayImpresora()) {
        Prompts::instance().show(
            {GeneracionDocumentos::mensajeSinImpresora(), QStringLiteral("Error"), PromptIcon::Critical});
        return;
    }
    if (const std::optional<KarvoError> fallo = w->ImprimirReport())
        FailureReport::show(*fallo, windowTitle());
    else
        Prompts::info(QStringLiteral("Documentació enviada la impresora"));
}

void frmCalcFotov2::generarPdf()
{
    const QString carpeta = SeleccionarCarpeta(QStringLiteral("Seleccioni la carpeta on desar els documents ..."));
    if (carpeta.isEmpty()) {
        Prompts::info(QStringLiteral("Selecciona una carpeta"));
        return;
    }
    frmRptImprimirEsquemaFV *w = esquema(parentWidget());
    if (!w)
        return;
    if (const std::optional<KarvoError> fallo = w->GenerarPDF(carpeta))
        FailureReport::show(*fallo, windowTitle());
    else
        Prompts::info(QStringLiteral("Documentació generada correctament a la carpeta: ") + carpeta);
}

void frmCalcFotov2::aceptar()
{
    close();
    if (frmCalcFotov *hub = frmCalcFotov::obert())
        hub->marcarPas(2);
}

void frmCalcFotov2::cancelar()
{
    if (frmCalcFotov *hub = frmCalcFotov::obert())
        hub->close();
    close();
}
