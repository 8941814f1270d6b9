#pragma once

#include <QWidget>

// "Info": the regulatory limits of voltage drop, shown modally when a
// computed drop is above its limit. Fixed text only; closed from its title
// bar.
class frmCaidaTension : public QWidget
{
    Q_OBJECT
public:
    explicit frmCaidaTension(QWidget *opener = nullptr);

    // Shows the one instance modally over `opener` and returns at once; the
    // caller's rule goes on while the window stays in front.
    static void mostrar(QWidget *opener);
};
