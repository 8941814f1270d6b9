#include "documents/PdfImagen.h"

#include "documents/SelloFirma.h"
#include "platform/KarvoError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// The blank between the picture and the stamp's band, in points.
constexpr double kSeparacioSello = 8;

} // namespace

QByteArray PdfImagen(const QString &imagen)
{
    if (!QFileInfo(imagen).isFile())
        throw KarvoError(53, QStringLiteral("No s'ha trobat la imatge ") + imagen);
    QImageReader reader(imagen);
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull())
        throw KarvoError(481, QStringLiteral("No es pot llegir la imatge %1: %2").arg(imagen, reader.errorString()));

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        QPainter painter;
        if (!painter.begin(&writer))
            throw KarvoError(75, QStringLiteral("No es pot fer el PDF de la imatge ") + imagen);
        // The area inside the margins and above the signature stamp's band, in
        // points from the margins' corner, where the painter starts.
        const QPageLayout disposicio = writer.pageLayout();
        QRectF area = disposicio.paintRectPoints();
        area.setBottom(
            std::min(area.bottom(), disposicio.fullRectPoints().bottom() - SelloFirma::Alto - kSeparacioSello));
        area.translate(-disposicio.paintRectPoints().topLeft());
        const double escala = writer.resolution() / 72.0;
        const QRectF pagina(area.topLeft() * escala, area.size() * escala);
        const QSizeF mida = QSizeF(img.size()).scaled(pagina.size(), Qt::KeepAspectRatio);
        const QRectF destino(pagina.x() + (pagina.width() - mida.width()) / 2, pagina.y(), mida.width(), mida.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(destino, img);
        if (!painter.end())
            throw KarvoError(75, QStringLiteral("No es pot fer el PDF de la imatge ") + imagen);
    }
    return bytes;
}
