#pragma once

#include <QString>

// How a cleaned tax identifier fares: the customer register and the company
// window ask a question for each case but the first and the last.
enum class JuicioIdentificador {
    Vacio,        // nothing left after cleaning
    Longitud,     // not nine characters
    NifIncorrecto, // nine characters, a digit first, refused as a DNI/NIF
    CifIncorrecto, // nine characters, a letter first, refused as a CIF or NIE
    Correcto,
};

JuicioIdentificador JuzgarIdentificador(const QString &limpio);

// Telephone, fax and mobile numbers: trimmed, without blanks, "-" and ".".
QString LimpiarTelefono(const QString &texto);
