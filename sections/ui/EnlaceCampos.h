#pragma once

#include "sections/CampoSeccion.h"

#include <QStringList>

class FailureReport;
class QWidget;

// Binds the controls of a section window to their header fields through
// the window's entry of sections/TablaSecciones: fills the controls from
// the project and stores them back, each control by its conversion; sets up
// their maximum lengths and key filters. Controls are found by object name:
// text boxes, combo boxes, multi-line boxes, check boxes ("1"/"0") and
// labels.
class EnlaceCampos
{
public:
    EnlaceCampos(QWidget *raiz, CamposSeccion campos);

    void preparar() const;
    // Each control in the table's order; a failing one is kept in `report`
    // and the others go on.
    void llenar(const Cabecera &c, FailureReport &report) const;
    // Stores every control that is not only shown, or only those named.
    void leer(Cabecera &c, FailureReport &report, const QStringList &solo = {}) const;
    // Whether leer() with the same controls can store them all: the first,
    // in the table's order, whose text its conversion cannot read shows its
    // message (title "Info", information icon) and the answer is false.
    // "Acceptar" asks before it stores, so that such a text is refused with
    // the window open instead of failing once it has closed.
    bool comprobar(const QStringList &solo = {}) const;

    static QString texto(const QWidget *control);
    static void poner(QWidget *control, const QString &texto);

private:
    QWidget *control(const CampoSeccion &campo) const;
    static bool seLee(const CampoSeccion &campo, const QStringList &solo);

    QWidget *m_raiz;
    CamposSeccion m_campos;
};
