#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// The information window: the periodic inspections and the two tables of
// powers to contract, one shown at a time in the same place, so that the
// window and its buttons keep their size and place.
class frmInformacion : public QDialog
{
    Q_OBJECT

public:
    explicit frmInformacion(QWidget *parent = nullptr);

    QTableWidget *inspecciones = nullptr;
    QFrame *frmPotenciesTensions = nullptr;
    QFrame *frmPotenciesIndirectes = nullptr;
    QTableWidget *potenciesTensions = nullptr;
    QTableWidget *potenciesIndirectes = nullptr;
    QPushButton *Command1 = nullptr; // "Acceptar"
    QPushButton *Command2 = nullptr; // "Mes Potències"

private:
    void Command2_Click();

    QStackedWidget *m_potencies = nullptr;
};
