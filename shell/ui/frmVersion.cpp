#include "shell/ui/frmVersion.h"

#include "platform/ui/WindowPlacement.h"
#include "store/Sesion.h"

#include <QFormLayout>
#include <QLabel>

frmVersion::frmVersion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVersion"));
    setWindowTitle(QStringLiteral("Versió del Karvo Ostral"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QFormLayout(this);
    lbVersio = new QLabel(QStringLiteral("v ") + sesion().Version, this);
    lbVersio->setObjectName(QStringLiteral("lbVersio"));
    lbData = new QLabel(sesion().FechaVersion, this);
    lbData->setObjectName(QStringLiteral("lbData"));
    layout->addRow(QStringLiteral("Versió:"), lbVersio);
    layout->addRow(QStringLiteral("Data:"), lbData);
    setMinimumWidth(260);
    WindowPlacement::centreOverOpener(this);
}
