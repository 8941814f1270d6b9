#pragma once

#include <QByteArray>
#include <QString>

// A one-page A4 PDF of a picture (the sketch or the site plan), made whole
// in memory: the picture scaled with its aspect kept into the page's area
// above the signature stamp's band, centred across it and from its top.
// Throws KarvoError when the picture is missing, cannot be read or decoded,
// is longer than PdfImagenMaximo bytes, is a JPEG of more than
// PdfImagenMaximoPasadas scans, or its path goes through a symbolic link of
// another account's.
QByteArray PdfImagen(const QString &imagen);

// The longest picture file read: a sketch or a site plan is a few MB.
constexpr qsizetype PdfImagenMaximo = qsizetype(64) * 1024 * 1024;

// The most scans of a JPEG decoded: each is a decoding pass over the whole
// picture, and encoders write from a few to a few dozen.
constexpr int PdfImagenMaximoPasadas = 100;
