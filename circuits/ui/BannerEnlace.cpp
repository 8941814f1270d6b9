/*
 * Shows a picture that opens a web address when clicked. Both settings are read once, in the
 * constructor, so a change in config.ini reaches only banners built afterwards.
 */
#include "circuits/ui/BannerEnlace.h"

#include "kit/ui/AbrirDocumento.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "store/Sesion.h"

#include <QMouseEvent>
#include <QPixmap>

BannerEnlace::BannerEnlace(int entrada, QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Image1"));
    const QString config = ProgramFolder::resolve(QStringLiteral("\\config.ini"));
    m_url = LeerIni(config, QStringLiteral("LINKS"), QStringLiteral("Link%1").arg(entrada));
    const QString logo = LeerIni(config, QStringLiteral("LOGOS"), QStringLiteral("Logo%1").arg(entrada));
    QPixmap imagen;
    // Without a loadable picture the label stays blank, but its link still works.
    if (!logo.isEmpty() && imagen.load(ProgramFolder::resolve(logo)))
        setPixmap(imagen.scaledToHeight(40, Qt::SmoothTransformation));
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_url);
}

void BannerEnlace::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_url.isEmpty())
        return;
    // The session receives the address before the document is opened.
    sesion().UrlBanner = m_url;
    AbrirDocumento(m_url);
}
