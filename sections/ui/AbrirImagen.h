#pragma once

#include <QString>
#include <functional>

class QFileDialog;
class QWidget;

namespace AbrirImagen {

// The Open dialog of the picture boxes (site plan, sketch): titled
// "Obrir", JPEG files first, then BMP files. It is shown window-modal over
// `ventana` without a nested event loop; `elegido` gets the chosen name,
// untrimmed, unless it is blank. The dialog closes itself.
QFileDialog *mostrar(QWidget *ventana, std::function<void(const QString &)> elegido);

} // namespace AbrirImagen
