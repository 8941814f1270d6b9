#pragma once

#include <QByteArray>
#include <QString>

// A one-page A4 PDF of a picture (the sketch or the site plan), made whole
// in memory: the picture scaled with its aspect kept into the page's area
// above the signature stamp's band, centred across it and from its top.
// Throws KarvoError when the picture is missing, cannot be read or decoded,
// or is longer than PdfImagenMaximo bytes.
QByteArray PdfImagen(const QString &imagen);

// The longest picture file read: a sketch or a site plan is a few MB.
constexpr qsizetype PdfImagenMaximo = qsizetype(64) * 1024 * 1024;
