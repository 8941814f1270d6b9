#pragma once

#include <QWidget>

class QPushButton;

// "Càlcul Fotovoltaic": the hub of the calculator. Its two step buttons open
// the inputs window (modal, from its defaults each time) and the results
// window (modeless, beside the hub, and left open when the hub closes);
// each turns light green when its step is accepted.
class frmCalcFotov : public QWidget
{
    Q_OBJECT
public:
    explicit frmCalcFotov(QWidget *opener = nullptr);

    QPushButton *CalclFotov1 = nullptr; // "Dades principals"
    QPushButton *CalclFotov2 = nullptr; // "Resultats"
    QPushButton *Command3 = nullptr;    // "En construcció..", no action
    QPushButton *cmdAcceptar = nullptr;
    QPushButton *cmdCancelar = nullptr;

    void dadesPrincipals();
    void resultats();

    // Paints a step's button (1 or 2) light green; whether it is.
    void marcarPas(int pas);
    bool pasMarcat(int pas) const;

    // The hub when it is open.
    static frmCalcFotov *obert();

private:
    QPushButton *boto(int pas) const;
};
