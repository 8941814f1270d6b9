#pragma once

#include <QString>

struct Cabecera;

// The individual derivation line: its partial voltage drop and the
// insulation text stored for it.
namespace DerivacionIndividual {

// Conductivity of the cable type: 35 for aluminium (a type whose first two
// letters, after blanks, are "AL", or whose last word is "AL", as every
// aluminium type of the list), 56 for copper.
double conductividad(const QString &tipoCable);

// The drop in percent of a line of `longitud` m carrying the maximum
// admissible power, by the section designation of the installation data:
// "2" single-phase 230 V, "3" three-phase 230 V, "4" three-phase 400 V;
// 0 for any other conductor count.
double caida(const Cabecera &c, const QString &tipoCable, qint16 longitud);

// The stored insulation: the list value followed by ".000" (kΩ written in
// ohms), unchanged when it already ends so.
QString aislamiento(const QString &texto);

} // namespace DerivacionIndividual
