#pragma once

#include <QObject>

class QComboBox;
class QWidget;

// Combo boxes that take a value only from their list. The text of an
// editable one refuses every edit (Listas::soloLista), and in addition:
// - Descartar: every typed character is dropped, so that it neither edits
//   nor searches the list; the arrow keys still move through it;
// - Vaciar: every key empties the box's text, so that only a choice made
//   with the mouse gives a value.
class FiltroSoloLista : public QObject
{
public:
    enum class Modo { Descartar, Vaciar };
    static void instalar(QComboBox *combo, Modo modo);
    // Drops every character typed on any control (a button).
    static void descartarTeclas(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FiltroSoloLista(QObject *padre, QComboBox *combo, Modo modo);
    QComboBox *m_combo;
    Modo m_modo;
};
