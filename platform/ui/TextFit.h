#pragma once

class QLineEdit;
class QTableWidget;

// Sizes that let a text be read whole.
class TextFit
{
public:
    // Widens every shown column of a grid that is narrower than its header
    // or than one of its cells; wider columns keep their width.
    static void widenColumns(QTableWidget *grid);

    // Makes a box at least wide enough to show as many characters as its
    // maximum length (capped at `most`, beyond which the text scrolls in the
    // box). Boxes without a maximum length keep their width.
    static void fitMaxLength(QLineEdit *box, int most = 20);
    // The same for a box whose typing is limited to `length` characters
    // some other way (FiltroTeclas::limitar).
    static void fitLength(QLineEdit *box, int length, int most = 20);
};
