#pragma once

#include <QString>

// Sections read from a cable designation such as "2x2,5+2,5TT" (conductor
// count, "x", phase section, "+", protective-conductor section, "TT").

// Phase-conductor section: the digits and commas after the first "x" or "X"
// and before the next "+" (or the end), read with the decimal comma.
// "" gives 0; a text without "x"/"X" or without a digit there throws
// KarvoError 13.
double ObtenerSeccion(const QString &designacion);

// Protective-conductor section: the digits and commas after the first "+"
// and before the next upper-case "T" (or the end). "" gives 0; a text
// without "+" or without a digit there throws KarvoError 13.
double ObtenerProteccion(const QString &designacion);
