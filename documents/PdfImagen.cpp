#include "documents/PdfImagen.h"

#include "documents/EscrituraArchivo.h"
#include "documents/SelloFirma.h"
#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The blank between the picture and the stamp's band, in points.
constexpr double kSeparacioSello = 8;

QString noLlegible(const QString &imagen, const QString &motiu)
{
    return QStringLiteral("No es pot llegir la imatge %1: %2").arg(imagen, motiu);
}

KarvoError noLlegible(const QString &imagen, int error)
{
    return KarvoError(481, noLlegible(imagen, QString::fromLocal8Bit(std::strerror(error))));
}

// The picture's bytes, read through one open file and never further than
// PdfImagenMaximo: the picture may lie in a shared folder, where another
// account can make it any length, so the size it shows sizes nothing.
QByteArray leerImagen(const QString &imagen)
{
    // O_NONBLOCK: a pipe put at the picture's name does not hold the run up.
    const FileOwnership::Handle f(
        ::open(QFile::encodeName(imagen).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!f.valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            throw KarvoError(53, QStringLiteral("No s'ha trobat la imatge ") + imagen);
        throw noLlegible(imagen, errno);
    }
    struct stat st{};
    if (::fstat(f.fd(), &st) != 0)
        throw noLlegible(imagen, errno);
    if (!S_ISREG(st.st_mode))
        throw KarvoError(481, noLlegible(imagen, QStringLiteral("no és un fitxer")));
    QByteArray bytes;
    if (const int error = EscrituraArchivo::leerHasta(f.fd(), PdfImagenMaximo + 1, bytes))
        throw noLlegible(imagen, error);
    if (bytes.size() > PdfImagenMaximo)
        throw KarvoError(481, QStringLiteral("La imatge %1 fa més de %2 MB; no se'n fa el PDF")
                                  .arg(imagen)
                                  .arg(PdfImagenMaximo / (1024 * 1024)));
    return bytes;
}

} // namespace

QByteArray PdfImagen(const QString &imagen)
{
    // Decoded from the bytes read, its format told by them, within Qt's own
    // limit on the memory a picture may take once decoded
    // (QImageReader::allocationLimit).
    QByteArray contingut = leerImagen(imagen);
    QBuffer dades(&contingut);
    dades.open(QIODevice::ReadOnly);
    QImageReader reader(&dades);
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull())
        throw KarvoError(481, noLlegible(imagen, reader.errorString()));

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
