/*
 * Finds the main window by searching Qt's top-level widgets afresh on each call, and converts
 * twips to pixels.
 */
#include "catalogues/ui/VentanaPrincipal.h"

#include <QApplication>
#include <QMainWindow>

QWidget *VentanaPrincipal()
{
    QWidget *primera = nullptr;
    const auto ventanas = QApplication::topLevelWidgets();
    for (QWidget *w : ventanas) {
        if (!qobject_cast<QMainWindow *>(w))
            continue;
        if (w->objectName() == QLatin1String("MDIfrmMain"))
            return w;
        if (!primera)
            primera = w;
    }
    return primera;
}

int TwipsAPixeles(int twips)
{
    // Whole division drops the remainder: 100 twips give 6 pixels.
    return twips / 15;
}
