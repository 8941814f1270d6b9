#pragma once

#include <QRect>

class QTemporaryDir;

// One screen of a common laptop's size for the offscreen platform, so that
// the window tests see where a desktop user meets the windows.
//
//   int main(int argc, char **argv)
//   {
//       QTemporaryDir carpeta;
//       if (!PantallaPortatil::preparar(carpeta))
//           return 1;
//       QApplication app(argc, argv);
//       ...
namespace PantallaPortatil {

inline const QRect Area(0, 0, 1366, 768);

// Points the offscreen platform at a screen of Area (with window frames);
// call before the application object is made. False when the settings file
// cannot be written into `carpeta`.
bool preparar(const QTemporaryDir &carpeta);

} // namespace PantallaPortatil
