#pragma once

#include <QChar>
#include <QString>

// Spanish tax identifiers: the identity number with its control letter
// (DNI/NIF), organisations' identifiers (CIF) and foreigners' numbers (NIE).
// The routines show nothing; callers pass texts cleaned with
// LimpiarIdentificador.

// The identifier as it is stored: without blanks, "-" and ".", upper case.
QString LimpiarIdentificador(const QString &identificador);

// Control letter of an identity number: (number mod 23) into
// "TRWAGMYFPDXBNJZSQVHLCKE". A null QChar when the text is shorter than
// seven characters, not a run of digits, or above 2147483647.
QChar LetraNIF(const QString &numero);

// True for an identity number of seven or more digits followed by its
// control letter (upper or lower case).
bool ValidarNIF(const QString &identificador);

// True for a valid organisation identifier or foreigner's number: a type
// letter, seven digits and one control character, nine characters in all.
bool ValidarCIF(const QString &identificador);
