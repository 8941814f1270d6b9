#pragma once

#include "photovoltaic/CalculoFotovoltaico.h"

#include <QString>

class Database;
class FailureReport;

// What the results window shows of the record and writes to the diagram's
// work table, derived again at every loading.
struct ResultatsFotovoltaics
{
    // Texts of the labels.
    QString energiaPonderada; // written as a number: "1562,5"
    QString capacitatBatWh;
    QString capacitatBatAh;   // two decimals: "625,00"
    QString factorPanel;      // two decimals
    QString panelsEstiu;
    QString panelsHivern;
    QString reguladorEstiu;   // the current, " --> ", the regulator size: "12,5 --> 13"
    QString reguladorHivern;

    // Values of the work table.
    double capBateriaAh = 0;  // the two-decimal text read back
    double factor = 0;
    qint32 nomPanelsEstiu = 1;
    qint32 nomPanelsHivern = 1;
    qint32 midaReguladorEstiu = 1;
    qint32 midaReguladorHivern = 1;
};

// The loading of the results window over the record: fills the texts, stores
// the two panel counts in the record and rewrites tempCalcFotovoltaica with
// its one row. A failing step (a date the program does not read, a count out
// of range, the database) is kept in `informe` and the next step runs; the
// row is stored without the values that failed.
ResultatsFotovoltaics CarregarResultatsFotovoltaics(CalculoFotovoltaico &calculo, Database &db, FailureReport &informe);

// The regulator text of a current: "20 --> 21".
QString TextRegulador(double intensitat, qint32 mida);
