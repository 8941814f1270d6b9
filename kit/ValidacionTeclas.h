#pragma once

#include <QString>

// Key filters of the number and text boxes: each tells whether the
// character code of a typed key is accepted. Backspace is code 8.
bool ValidarDecimal(int codigo);   // digits, the comma, Backspace
bool ValidarEntero(int codigo);    // digits, Backspace
bool ValidarNoNumero(int codigo);  // anything but a digit

// True when the text is a date (dd/mm/yyyy, as typed in the date boxes).
bool ValidarFecha(const QString &texto);
