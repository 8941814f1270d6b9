#pragma once

#include "photovoltaic/CalculoFotovoltaico.h"

#include <QString>
#include <optional>

// The data of a stand-alone installation as typed in the inputs window
// (numbers with the decimal comma).
struct DadesFotovoltaiques
{
    QString energia;               // E, Wh
    QString tensio;                // U, the chosen entry ("12", "24", "48"); empty: none chosen
    QString coeficientPerdua;      // required, read by no formula
    bool bateria = true;
    QString diesAutonomia;         // D; without battery 0
    QString profunditatDescarrega; // Pd, percent; without battery 50
    QString factorRendiment;       // R
    QString potenciaPanel;         // P
    QString intensitatPanel;       // I, A
    QString variableFp;            // F
    QString titular;               // the chosen holder, empty when none
    QString data;                  // taken as typed
};

// A required box left empty: its control and the message that asks for it.
struct DadaQueFalta
{
    QString control; // "txtEnergia"
    QString missatge;
};

// The first required box that is empty, in the window's order (the battery
// boxes only with battery); none when all are filled.
std::optional<DadaQueFalta> ComprovarDadesFotovoltaiques(const DadesFotovoltaiques &d);

// The filter of the numeric boxes after each change: a text that is not a
// number becomes empty; the empty text and numbers (signed too) stay.
QString FiltreNumeric(const QString &text);

// The sizing, in double precision without intermediate rounding:
//   EnergiaPonderada = E / R
//   CapBateriaWh     = D * EnergiaPonderada / (Pd / 100)
//   CapBateriaAh     = CapBateriaWh / U
//   FactorPanel      = F * (2 * EnergiaPonderada / P)
//   CalcPanelsEstiu  = FactorPanel / (7,5 / CoeficientZona), whole year the same with 4
//   NomPanels...     = NombrePerExces of the unrounded counts
//   ReguCarNom...    = I * NomPanels...
// The result carries the zone's coefficient, the holder and the date. A zero
// divisor (efficiency factor, depth of discharge with battery, panel power,
// voltage, zone coefficient) throws KarvoError 11 naming the value, a count
// beyond the 32-bit range or a battery capacity or regulator current beyond
// the range of a double KarvoError 6; the required boxes must be filled
// (ComprovarDadesFotovoltaiques), an unreadable number throws 13.
CalculoFotovoltaico DimensionarFotovoltaica(const DadesFotovoltaiques &d, double coeficientZona);
