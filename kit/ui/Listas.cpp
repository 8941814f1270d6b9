#include "kit/ui/Listas.h"

#include <QComboBox>
#include <QLineEdit>

void Listas::editable(QComboBox *lista)
{
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    // The completer an editable list gets would finish a typed "40" as the
    // first item that starts with it.
    lista->setCompleter(nullptr);
}

void Listas::soloLista(QComboBox *lista)
{
    if (QLineEdit *texto = lista->lineEdit())
        texto->setReadOnly(true);
}
