#pragma once

#include <QString>

// A one-page A4 PDF of a picture (the sketch or the site plan): the picture
// scaled to fit the page with its aspect kept, centred. Throws KarvoError
// when the picture is missing or cannot be read, or the file not written.
void EscribirPdfImagen(const QString &imagen, const QString &ruta);
