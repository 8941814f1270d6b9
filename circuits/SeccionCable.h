#pragma once

#include <QString>

// Sections read from a cable designation such as "2x2,5+2,5TT" (conductor
// count, "x", phase section, "+", protective-conductor section, "TT").
// The digits run to the mark that ends them or to the end of the text, so
// "3x2,5" reads 2,5. A window that reads a section shows a failure as the
// standard error report titled "Funciones - ObtenerSeccion" (or
// "Funciones - ObtenerProteccion") and goes on with 0 (the two functions
// below ending in "Informando"); the savers let it reach their own report.

// Phase-conductor section: the digits and commas after the first "x" or "X"
// and before the next "+" (or the end), read with the decimal comma.
// "" gives 0; a text without "x"/"X" or without a digit there throws
// KarvoError 13.
double ObtenerSeccion(const QString &designacion);

// Protective-conductor section: the digits and commas after the first "+"
// and before the next upper-case "T" (or the end). "" gives 0; a text
// without "+" or without a digit there throws KarvoError 13.
double ObtenerProteccion(const QString &designacion);

// True when a designation is complete: conductor count, "x", phase section,
// "+", protective-conductor section and "TT", as "2x2,5+2,5TT" (blanks
// around the parts allowed). A designation typed key by key passes through
// "2", "2x", "2x2," ...: the rules of the windows that read it wait for a
// complete one, or for the box to be left, before they read it.
bool DesignacionCompleta(const QString &designacion);

// As the two above for the windows: a text that cannot be read shows the
// standard error report titled "Funciones - ObtenerSeccion" (or
// "Funciones - ObtenerProteccion") and gives 0.
double ObtenerSeccionInformando(const QString &designacion);
double ObtenerProteccionInformando(const QString &designacion);
