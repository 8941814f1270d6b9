#pragma once

#include <QString>

// The power to contract for a power-control switch rating, as the
// information window shows it: U·I/1000 for a single-phase supply,
// √3·U·I/1000 for a three-phase one (U the line voltage), in kW with three
// decimals and the decimal comma ("1,330", "43,648").
QString PotenciaContratar(int intensidad, int tension, bool trifasica);
