#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The text stamp of a signed PDF: four lines (signer, company, town, date)
// drawn into the lower-left 380 x 88 pt of every page as part of the page's
// content, so that viewers, printers and text extraction all see it.
class SelloFirma
{
public:
    static constexpr double Ancho = 380;
    static constexpr double Alto = 88;
    // The text's distance from the stamp's left and bottom edges, which lie
    // on the sheet's: more than the 5 mm that printers may leave blank.
    static constexpr double Margen = 15;

    // The four lines joined by line feeds; each text trimmed, the date as
    // dd/mm/yyyy.
    static QString texto(const QString &sujeto, const QString &empresa, const QString &poblacion,
                         const QDate &fecha);

    // The stamp font: Tahoma.ttf in the program folder when present,
    // otherwise DejaVu Sans; empty when neither exists.
    static QString rutaFuente();

    // A one-page PDF of the stamp's size holding the text.
    static QByteArray paginaSello(const QString &texto);

    // A copy of the PDF's bytes with the stamp on every page, made in
    // memory. Throws KarvoError (75) when the bytes are no PDF it can read.
    static QByteArray estampar(const QByteArray &pdf, const QString &texto);
};
