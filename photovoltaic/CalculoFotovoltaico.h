#pragma once

#include <QString>
#include <QtGlobal>

// The photovoltaic calculator's record: the last sizing of the program's run,
// kept in memory only and never cleared. The map writes CoeficientZona; the
// inputs window every other field; the results window the two panel counts
// it derives at its loading.
struct CalculoFotovoltaico
{
    double EnergiaPonderada = 0; // Wh: energy over the installation's efficiency factor
    double CapBateriaWh = 0;     // Wh; 0 without battery
    double CapBateriaAh = 0;     // Ah: capacity over the system voltage
    double CoeficientZona = 0;   // solar-zone coefficient
    double FactorPanel = 0;
    double CalcPanelsEstiu = 0;  // panels for summer, unrounded
    double CalcPanelsHivern = 0; // panels for the whole year, unrounded
    double ReguCarNomEstiu = 0;  // A: charge-regulator current for the summer count
    double ReguCarNomHivern = 0; // A: ... for the whole-year count
    qint32 NomPanelsEstiu = 0;
    qint32 NomPanelsHivern = 0;
    QString TitularFV;
    QString DataProjecteFV; // the date exactly as typed
};

// The one record of the run.
CalculoFotovoltaico &calculoFotovoltaico();

// Its argument plus one; throws KarvoError 6 beyond the 32-bit range.
qint32 ArrodonirPerExces(qint32 n);

// A panel count or regulator size: the value converted to a 32-bit whole
// number (to the nearest, halves to even) plus one, so 2,5 gives 3 and 3
// gives 4. Throws KarvoError 6 beyond the 32-bit range.
qint32 NombrePerExces(double valor);
