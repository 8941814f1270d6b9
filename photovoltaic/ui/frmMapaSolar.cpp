#include "photovoltaic/ui/frmMapaSolar.h"

#include "kit/ui/VentanaDialogo.h"
#include "kit/ui/WindowRegistry.h"
#include "photovoltaic/CalculoFotovoltaico.h"
#include "photovoltaic/ZonesSolars.h"
#include "photovoltaic/ui/MapaZonesSolars.h"
#include "platform/Prompts.h"
#include "platform/ui/WindowPlacement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmMapaSolar::frmMapaSolar(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmMapaSolar"));
    setWindowTitle(QStringLiteral("Mapa solar"));
    setAttribute(Qt::WA_DeleteOnClose);

    imgMapa = new MapaZonesSolars(this);
    cmbZonesMapa = new QComboBox(this);
    cmbZonesMapa->setObjectName(QStringLiteral("cmbZonesMapa"));
    for (const ZonaSolar &z : ZonesSolars())
        cmbZonesMapa->addItem(z.text);
    cmbZonesMapa->setCurrentIndex(-1);
    cmbZonesMapa->setMinimumContentsLength(8);
    cmdAcceptar = new QPushButton(QStringLiteral("Acceptar"), this);
    cmdAcceptar->setObjectName(QStringLiteral("cmdAcceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("Cancel·lar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto *fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Seleciona la zona"), this));
    fila->addWidget(cmbZonesMapa);
    fila->addStretch();
    fila->addWidget(cmdAcceptar);
    fila->addWidget(cmdCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(imgMapa, 1);
    layout->addLayout(fila);

    connect(imgMapa, &MapaZonesSolars::zonaTriada, cmbZonesMapa, &QComboBox::setCurrentIndex);
    connect(cmdAcceptar, &QPushButton::clicked, this, &frmMapaSolar::aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMapaSolar::cancelar);
    VentanaDialogo::botonPorDefecto(this, cmdAcceptar);
    WindowPlacement::centreOverOpener(this);
}

void frmMapaSolar::aceptar()
{
    const QString zona = cmbZonesMapa->currentIndex() < 0 ? QString() : cmbZonesMapa->currentText();
    const std::optional<double> coeficient = CoeficientZonaSolar(zona);
    if (!coeficient) {
        Prompts::instance().show({QStringLiteral("Marca una zona per continuar"), QStringLiteral("Informació"),
                                  PromptIcon::None, PromptButtons::Ok});
        return;
    }
    QWidget *opener = parentWidget();
    close();
    calculoFotovoltaico().CoeficientZona = *coeficient;
    // The hub is a window of its own beside the main window, for every zone:
    // the results window it opens stays usable and outlives it.
    QWidget *hub = WindowRegistry::instance(QStringLiteral("frmCalcFotov"), opener);
    if (!hub)
        return;
    hub->show();
    hub->raise();
    hub->activateWindow();
}

void frmMapaSolar::cancelar()
{
    close();
    if (QWidget *hub = WindowRegistry::existing(QStringLiteral("frmCalcFotov")))
        hub->close();
}
