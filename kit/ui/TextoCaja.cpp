/*
 * Sets a text and shows its start, unless the user is in the box.
 */
#include "kit/ui/TextoCaja.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

void TextoCaja::poner(QLineEdit *caja, const QString &texto)
{
    caja->setText(texto);
    if (!caja->hasFocus())
        caja->setCursorPosition(0);
}

void TextoCaja::poner(QComboBox *lista, const QString &texto)
{
    lista->setEditText(texto);
    // Either the list or its text box may report the focus.
    if (QLineEdit *caja = lista->lineEdit(); caja && !lista->hasFocus() && !caja->hasFocus())
        caja->setCursorPosition(0);
}
