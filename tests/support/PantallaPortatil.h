#pragma once

#include <QRect>

class QTemporaryDir;

// One screen of a common laptop's size for the offscreen platform, so that
// the window tests see where a desktop user meets the windows.
//
// A test program whose windows meet that screen ends with
//
//   PANTALLA_PORTATIL_MAIN(TestVentanas)
//
// in place of QTEST_MAIN (the file includes <QApplication>,
// <QTemporaryDir> and <QtTest>).
namespace PantallaPortatil {

inline const QRect Area(0, 0, 1366, 768);

// Points the offscreen platform at a screen of Area (with window frames);
// call before the application object is made. False when the settings file
// cannot be written into `carpeta`.
bool preparar(const QTemporaryDir &carpeta);

} // namespace PantallaPortatil

// The main function of a window test under the laptop screen.
#define PANTALLA_PORTATIL_MAIN(TestObject)                                                                   \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QTemporaryDir carpeta;                                                                               \
        if (!PantallaPortatil::preparar(carpeta))                                                            \
            return 1;                                                                                        \
        QApplication app(argc, argv);                                                                        \
        TestObject test;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
