#pragma once

#include <QDialog>

class QLabel;

// The version window: the program's version and release date. It has no
// buttons; it is closed through its title bar.
class frmVersion : public QDialog
{
    Q_OBJECT

public:
    explicit frmVersion(QWidget *parent = nullptr);

    QLabel *lbVersio = nullptr;
    QLabel *lbData = nullptr;
};
