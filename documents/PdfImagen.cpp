#include "documents/PdfImagen.h"

#include "documents/EscrituraArchivo.h"
#include "documents/SelloFirma.h"
#include "platform/FileOwnership.h"
#include "platform/KarvoError.h"

#include <QBuffer>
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
// account can make it any length, so the size it shows sizes nothing. The
// path is walked with no link of another account's followed: such an
// account could put one at the picture's name, or at a folder's on the way,
// leading to a picture of the user's it cannot read, and read it in the PDF.
QByteArray leerImagen(const QString &imagen)
{
    // O_NONBLOCK: a pipe put at the picture's name does not hold the run up.
    const FileOwnership::Chosen f =
        FileOwnership::openChosenPath(imagen, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (f.anothersLink)
        throw KarvoError(481, noLlegible(imagen, QStringLiteral("el camí passa per un enllaç d'un altre usuari")));
    if (!f.handle.valid()) {
        if (f.error == ENOENT || f.error == ENOTDIR)
            throw KarvoError(53, QStringLiteral("No s'ha trobat la imatge ") + imagen);
        throw noLlegible(imagen, f.error);
    }
    struct stat st{};
    if (::fstat(f.handle.fd(), &st) != 0)
        throw noLlegible(imagen, errno);
    if (!S_ISREG(st.st_mode))
        throw KarvoError(481, noLlegible(imagen, QStringLiteral("no és un fitxer")));
    QByteArray bytes;
    if (const int error = EscrituraArchivo::leerHasta(f.handle.fd(), PdfImagenMaximo + 1, bytes))
        throw noLlegible(imagen, error);
    if (bytes.size() > PdfImagenMaximo)
        throw KarvoError(481, QStringLiteral("La imatge %1 fa més de %2 MB; no se'n fa el PDF")
                                  .arg(imagen)
                                  .arg(PdfImagenMaximo / (1024 * 1024)));
    return bytes;
}

// The scans of a JPEG, counted from marker to marker up to one more than
// PdfImagenMaximoPasadas; 0 for what is no JPEG (it does not start as one).
// Each scan of a progressive JPEG is a whole decoding pass over the
// picture, and one scan may be repeated any number of times: counted
// before decoding, so that a few megabytes never keep the run decoding for
// minutes.
int pasadasJpeg(const QByteArray &bytes)
{
    const auto *d = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 2 || d[0] != 0xFF || d[1] != 0xD8)
        return 0;
    int pasadas = 0;
    qsizetype i = 2;
    while (i + 1 < n && pasadas <= PdfImagenMaximoPasadas) {
        if (d[i] != 0xFF) { // what a broken file holds between segments
            ++i;
            continue;
        }
        const unsigned char marca = d[i + 1];
        i += 2;
        if (marca == 0xFF) { // fill bytes before a marker
            --i;
            continue;
        }
        if (marca == 0xD9) // the end of the picture
            break;
        if (marca == 0x00 || marca == 0x01 || (marca >= 0xD0 && marca <= 0xD8)) // no segment follows
            continue;
        if (i + 1 >= n)
            break;
        i += (qsizetype(d[i]) << 8 | d[i + 1]); // the segment's length counts its own two bytes
        if (marca != 0xDA)
            continue;
        ++pasadas;
        // The scan's coded data, up to the next marker: a 0xFF in it is
        // followed by 0 (the byte itself) or a restart marker.
        while (i + 1 < n) {
            const void *ff = std::memchr(d + i, 0xFF, size_t(n - i - 1));
            if (!ff)
                return pasadas;
            i = static_cast<const unsigned char *>(ff) - d;
            const unsigned char siguiente = d[i + 1];
            if (siguiente != 0x00 && !(siguiente >= 0xD0 && siguiente <= 0xD7) && siguiente != 0xFF)
                break;
            i += siguiente == 0xFF ? 1 : 2;
        }
    }
    return pasadas;
}

} // namespace

QByteArray PdfImagen(const QString &imagen)
{
    // Decoded from the bytes read, its format told by them, within Qt's own
    // limit on the memory a picture may take once decoded
    // (QImageReader::allocationLimit).
    QByteArray contingut = leerImagen(imagen);
    if (pasadasJpeg(contingut) > PdfImagenMaximoPasadas)
        throw KarvoError(481, QStringLiteral("La imatge %1 és un JPEG de més de %2 passades; no se'n fa el PDF")
                                  .arg(imagen)
                                  .arg(PdfImagenMaximoPasadas));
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
