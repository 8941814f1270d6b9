/*
 * Stamps a PDF by drawing the text once as a small PDF of its own with Qt, then having qpdf import
 * that page as a form and place it on each page of the document. The bytes pass from paginaSello
 * to estampar in memory, and no file is written. The font is looked up by rutaFuente and loaded
 * through familia, whose cache is the only state kept between calls. Font loading and painting
 * need a running Qt GUI application.
 */
#include "documents/SelloFirma.h"

#include "platform/Conversions.h"
#include "platform/KarvoError.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

// Only the library's standard smart pointers are used here.
#ifndef POINTERHOLDER_TRANSITION
#define POINTERHOLDER_TRANSITION 4
#endif
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace {

const QString FuenteLibre = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The family of a font file, loaded once per run; empty when it cannot be
// loaded.
QString familia(const QString &ruta)
{
    // A font that failed to load is stored too, with an empty name, so it is not tried again on
    // later calls.
    static QHash<QString, QString> cargadas;
    if (ruta.isEmpty())
        return QString();
    auto it = cargadas.constFind(ruta);
    if (it != cargadas.constEnd())
        return it.value();
    QString nombre;
    const int id = QFontDatabase::addApplicationFont(ruta);
    if (id >= 0) {
        const QStringList familias = QFontDatabase::applicationFontFamilies(id);
        if (!familias.isEmpty())
            nombre = familias.first();
    }
    cargadas.insert(ruta, nombre);
    return nombre;
}

KarvoError errorPdf(const char *detalle)
{
    return KarvoError(75, QStringLiteral("No es pot segellar el PDF: %1").arg(QString::fromLocal8Bit(detalle)));
}

} // namespace

// The line feeds matter: paginaSello draws the text without word wrap, so each one starts a new
// line of the stamp.
QString SelloFirma::texto(const QString &sujeto, const QString &empresa, const QString &poblacion,
                          const QDate &fecha)
{
    return QStringLiteral("Signat Digitalment per ") + sujeto.trimmed() + QLatin1Char('\n')
        + QStringLiteral("Empresa: ") + empresa.trimmed() + QLatin1Char('\n') + QStringLiteral("Població: ")
        + poblacion.trimmed() + QLatin1Char('\n') + QStringLiteral("Data: ") + Conversions::dateToText(fecha);
}

QString SelloFirma::rutaFuente()
{
    const QString tahoma = QDir(ProgramFolder::path()).filePath(QStringLiteral("Tahoma.ttf"));
    if (QFileInfo::exists(tahoma))
        return tahoma;
    if (QFileInfo::exists(FuenteLibre))
        return FuenteLibre;
    // With an empty path familia gives an empty name, and paginaSello then keeps Qt's default
    // font.
    return QString();
}

QByteArray SelloFirma::paginaSello(const QString &texto)
{
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    {
        // The PDF is completed when the writer is destroyed, so this block must end before the
        // buffer is closed and its bytes returned. The painter is declared after the writer and
        // therefore finishes first.
        QPdfWriter escritor(&buffer);
        escritor.setResolution(72); // one unit, one point
        // ExactMatch keeps Qt from swapping the size for a similar standard one; estampar relies
        // on the page being exactly Ancho by Alto.
        escritor.setPageSize(QPageSize(QSizeF(Ancho, Alto), QPageSize::Point, QString(), QPageSize::ExactMatch));
        escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        escritor.setCreator(QStringLiteral("Karvo Ostral"));
        QPainter pintor(&escritor);
        QFont fuente;
        const QString nombre = familia(rutaFuente());
        if (!nombre.isEmpty())
            fuente.setFamily(nombre);
        fuente.setPointSizeF(10);
        pintor.setFont(fuente);
        pintor.setPen(Qt::black);
        // The text keeps the printers' margin from the sheet's left and
        // bottom edges, which are the stamp's: a box 55 high whose lines
        // start at its top.
        pintor.drawText(QRectF(Margen, Alto - Margen - 55, Ancho - 2 * Margen, 55), Qt::AlignLeft | Qt::AlignTop, texto);
    }
    buffer.close();
    return datos;
}

QByteArray SelloFirma::estampar(const QByteArray &pdf, const QString &texto)
{
    // Made outside the try block, so only failures of the qpdf work become error 75.
    const QByteArray sello = paginaSello(texto);
    QByteArray escrito;
    try {
        // qpdf reads the bytes where they lie: they outlive it.
        QPDF documento;
        documento.processMemoryFile("documento", pdf.constData(), size_t(pdf.size()));
        QPDF hoja;
        hoja.processMemoryFile("sello", sello.constData(), size_t(sello.size()));
        QPDFObjectHandle forma = QPDFPageDocumentHelper(hoja).getAllPages().at(0).getFormXObjectForPage();
        // An object of one PDF cannot be used directly in another. The form is copied once and all
        // pages refer to that copy, so the stamp is not repeated in the file.
        QPDFObjectHandle propia = documento.copyForeignObject(forma);

        for (QPDFPageObjectHelper pagina : QPDFPageDocumentHelper(documento).getAllPages()) {
            // A turned page is turned in its content first, so that its
            // lower-left corner is the one the reader sees.
            QPDFObjectHandle giro = pagina.getAttribute("/Rotate", false);
            // Whole turns are left alone: 90 is flattened, 0 and 360 are not.
            if (giro.isInteger() && giro.getIntValue() % 360 != 0)
                pagina.flattenRotation();

            const QPDFObjectHandle::Rectangle caja = pagina.getCropBox().getArrayAsRectangle();
            // The crop box need not start at zero: with a corner at (10, 20) the stamp covers (10,
            // 20) to (390, 108).
            const QPDFObjectHandle::Rectangle zona(caja.llx, caja.lly, caja.llx + Ancho, caja.lly + Alto);

            // The true asks for a private copy of inherited or shared resources, so that changes
            // to this dictionary stay on this page.
            QPDFObjectHandle recursos = pagina.getAttribute("/Resources", true);
            if (!recursos.isDictionary()) {
                recursos = QPDFObjectHandle::newDictionary();
                pagina.getObjectHandle().replaceKey("/Resources", recursos);
            }
            QPDFObjectHandle objetos = recursos.getKey("/XObject");
            if (!objetos.isDictionary()) {
                objetos = QPDFObjectHandle::newDictionary();
                recursos.replaceKey("/XObject", objetos);
            }
            int sufijo = 1;
            // Picks a name the page does not use yet, so an existing resource is never replaced;
            // if /KvSello1 is taken, /KvSello2 is tried.
            const std::string nombre = recursos.getUniqueResourceName("/KvSello", sufijo);
            objetos.replaceKey(nombre, propia);
            // This only returns the drawing operators; the stamp shows once they are added to the
            // contents below. It may be shrunk to the zone but not enlarged.
            const std::string dibujo = pagina.placeFormXObject(propia, nombre, zona, true, true, false);
            // The page's own drawing is closed in q/Q so that its graphics
            // state does not reach the stamp.
            pagina.addPageContents(QPDFObjectHandle::newStream(&documento, "q\n"), true);
            // Appended last, so the stamp lies over the page's drawing. The leading line feed
            // keeps Q apart from the page's last operator.
            pagina.addPageContents(QPDFObjectHandle::newStream(&documento, "\nQ\n" + dibujo), false);
        }

        QPDFWriter escritor(documento);
        escritor.setOutputMemory();
        escritor.write();
        const std::shared_ptr<Buffer> buffer = escritor.getBufferSharedPointer();
        // The bytes are copied, since qpdf's buffer is released at the end of this block.
        escrito = QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
    } catch (const std::exception &e) {
        throw errorPdf(e.what());
    }
    return escrito;
}
