#include "documents/PdfImagen.h"

#include "documents/EscrituraArchivo.h"
#include "platform/KarvoError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>

void EscribirPdfImagen(const QString &imagen, const QString &ruta)
{
    if (!QFileInfo(imagen).isFile())
        throw KarvoError(53, QStringLiteral("No s'ha trobat la imatge ") + imagen);
    QImageReader reader(imagen);
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull())
        throw KarvoError(481, QStringLiteral("No es pot llegir la imatge %1: %2").arg(imagen, reader.errorString()));

    // Made whole in memory, then written with every write checked: the
    // PDF writer does not tell of a write that failed.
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
            throw KarvoError(75, QStringLiteral("No es pot escriure el fitxer ") + ruta);
        const QRect pagina = painter.viewport();
        const QSize mida = img.size().scaled(pagina.size(), Qt::KeepAspectRatio);
        const QRect destino(pagina.x() + (pagina.width() - mida.width()) / 2,
                            pagina.y() + (pagina.height() - mida.height()) / 2, mida.width(), mida.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(destino, img);
        if (!painter.end())
            throw KarvoError(75, QStringLiteral("No es pot escriure el fitxer ") + ruta);
    }
    EscrituraArchivo::escribir(ruta, bytes);
}
