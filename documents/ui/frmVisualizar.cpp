#include "documents/ui/frmVisualizar.h"

#include "documents/VisualizacionDocumentos.h"
#include "documents/ui/VentanaInforme.h"
#include "kit/Programas.h"
#include "kit/ui/ListaProyectos.h"
#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"
#include "store/EstadoImpresion.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmVisualizar::frmVisualizar(QWidget *opener)
    : QWidget(opener, Qt::Window)
    , m_opener(opener)
{
    setObjectName(QStringLiteral("frmVisualizar"));
    setWindowTitle(QStringLiteral("Visualització"));
    setAttribute(Qt::WA_DeleteOnClose);
    cmdAceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    lista = new ListaProyectos(cmdAceptar, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lista, 1);
    layout->addWidget(new QLabel(QStringLiteral("Seleccioni els documents que vol visualitzar :"), this));
    const QList<QPair<QCheckBox **, QPair<const char *, const char *>>> casillas{
        {&chkElec1, {"chkElec1", "Model Baixa Tensió"}},
        {&chkElec2, {"chkElec2", "Model Esquema Unifilar"}},
        {&chkElec3, {"chkElec3", "Model Memòria Tècnica"}},
        {&chkCerti, {"chkCerti", "Certificat d'Instal·lació"}},
        {&chkSolicitud, {"chkSolicitud", "Sol·licitud de Tramitació"}},
        {&chkMante, {"chkMante", "Contracte Manteniment"}},
    };
    for (const auto &[casilla, nombres] : casillas) {
        *casilla = new QCheckBox(QString::fromUtf8(nombres.second), this);
        (*casilla)->setObjectName(QString::fromUtf8(nombres.first));
        layout->addWidget(*casilla);
    }
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    layout->addLayout(botones);

    connect(lista, &ListaProyectos::textoCambiado, this, [this] { lista->buscar(windowTitle()); });
    connect(cmdAceptar, &QPushButton::clicked, this, &frmVisualizar::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmVisualizar::cancelar);

    VentanaDialogo::quitarCerrar(this);
    VentanaDialogo::desactivarMientrasVisible(this, opener);
    VentanaDialogo::botonPorDefecto(this, cmdAceptar);
    WindowPlacement::centreOverOpener(this);
    lista->buscar(windowTitle());
}

void frmVisualizar::aceptar()
{
    const QString linea = lista->seleccion();
    if (linea.isEmpty()) {
        Prompts::error(QStringLiteral("Seleccioni un projecte..."));
        return;
    }
    const qint16 p = ObtenerNumProyecto(linea);
    const auto marca = [](QCheckBox *c) { return c->isChecked() ? 1 : 0; };
    const CopiasDocumentos marcados{marca(chkElec1), marca(chkElec2), marca(chkElec3),
                                    marca(chkCerti), marca(chkSolicitud), marca(chkMante)};
    // A document that fails is left out; the others still open, and the
    // last failure is shown at the end.
    FailureReport report(windowTitle());
    const QList<DocumentoInforme> documentos = PrepararVisualizacion(Database::shared(), p, marcados, report);

    m_abiertas.clear();
    QPointer<VentanaInforme> anterior;
    for (const DocumentoInforme &d : documentos) {
        report.attempt([&] {
            // The main documents have one window each; every sub-board sheet
            // opens in a new one beside those still open.
            VentanaInforme *w = nullptr;
            if (d.miembro().conIndice)
                w = new VentanaInforme(d.informe, m_opener);
            else
                w = qobject_cast<VentanaInforme *>(WindowRegistry::instance(d.miembro().ventana, m_opener));
            if (!w)
                return;
            // Each one a step down and to the right of the one before, so
            // that every title bar can be seen.
            WindowPlacement::cascadeAfter(w, anterior);
            w->cargar(d);
            w->show();
            m_abiertas << w;
            anterior = w;
        });
    }
    estadoImpresion().ModoDocumentos = false;
    report.showIfFailed();
    Prompts::instance().show({QStringLiteral("Fi de la visualització. Premi ACEPTAR per continuar"),
                              QStringLiteral("Visualitzar"), PromptIcon::Information});
    close();
}

void frmVisualizar::cancelar()
{
    estadoImpresion().ModoDocumentos = false;
    close();
}

void registerFrmVisualizar()
{
    WindowRegistry::add(QStringLiteral("frmVisualizar"), [](QWidget *opener) { return new frmVisualizar(opener); });
}
