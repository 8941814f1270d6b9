#include "photovoltaic/ResultatsFotovoltaics.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/KarvoError.h"
#include "platform/RowWriter.h"

#include <cmath>

namespace {

// A number with two decimals and the decimal comma, as the format "0.00"
// gives it: halves away from zero, on the value's 15-significant-digit form
// (625,625 gives 625,63).
QString dosDecimals(double valor)
{
    const double centesimes = std::round(QString::number(valor * 100, 'g', 15).toDouble());
    QString t = QString::number(centesimes / 100, 'f', 2);
    if (centesimes == 0)
        t = QStringLiteral("0.00"); // no "-0,00"
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

QString TextRegulador(double intensitat, qint32 mida)
{
    return Conversions::numberToText(intensitat) + QStringLiteral(" --> ") + QString::number(mida);
}

ResultatsFotovoltaics CarregarResultatsFotovoltaics(CalculoFotovoltaico &c, Database &db, FailureReport &informe)
{
    ResultatsFotovoltaics r;
    r.energiaPonderada = Conversions::numberToText(c.EnergiaPonderada);
    r.capacitatBatWh = Conversions::numberToText(c.CapBateriaWh);
    r.capacitatBatAh = dosDecimals(c.CapBateriaAh);
    r.capBateriaAh = Conversions::textToNumber(r.capacitatBatAh);
    r.factorPanel = dosDecimals(c.FactorPanel);
    r.factor = Conversions::textToNumber(r.factorPanel);
    informe.attempt([&] {
        r.nomPanelsEstiu = NombrePerExces(c.CalcPanelsEstiu);
        r.panelsEstiu = QString::number(r.nomPanelsEstiu);
    });
    informe.attempt([&] {
        r.nomPanelsHivern = NombrePerExces(c.CalcPanelsHivern);
        r.panelsHivern = QString::number(r.nomPanelsHivern);
    });
    c.NomPanelsEstiu = r.nomPanelsEstiu;
    c.NomPanelsHivern = r.nomPanelsHivern;
    informe.attempt([&] {
        r.midaReguladorEstiu = NombrePerExces(c.ReguCarNomEstiu);
        r.reguladorEstiu = TextRegulador(c.ReguCarNomEstiu, r.midaReguladorEstiu);
    });
    informe.attempt([&] {
        r.midaReguladorHivern = NombrePerExces(c.ReguCarNomHivern);
        r.reguladorHivern = TextRegulador(c.ReguCarNomHivern, r.midaReguladorHivern);
    });

    // The diagram's work table: the old row goes even when the new one
    // cannot be written, so that the diagram never shows a former sizing.
    // The holder is stored whole, however long.
    informe.attempt([&] {
        Transaction t(db);
        informe.attempt([&] { db.execute(QStringLiteral("DELETE FROM tempCalcFotovoltaica")); });
        informe.attempt([&] {
            RowWriter w(db, QStringLiteral("tempCalcFotovoltaica"));
            w.addNew();
            w.set(QStringLiteral("IdProyectoFV"), 1);
            w.set(QStringLiteral("Titular"), c.TitularFV);
            informe.attempt([&] {
                const QDate data = Conversions::textToDate(c.DataProjecteFV);
                if (!data.isValid())
                    throw KarvoError::typeMismatch();
                w.set(QStringLiteral("DataProjecte"), data);
            });
            w.set(QStringLiteral("EnergiaPonderada"), c.EnergiaPonderada);
            w.set(QStringLiteral("CapBateriaWh"), c.CapBateriaWh);
            w.set(QStringLiteral("CapBateriaAh"), r.capBateriaAh);
            w.set(QStringLiteral("CoeficientZona"), c.CoeficientZona);
            w.set(QStringLiteral("FactorPanel"), r.factor);
            w.set(QStringLiteral("ReguCarNomEstiu"), double(r.midaReguladorEstiu));
            w.set(QStringLiteral("ReguCarNomHivern"), double(r.midaReguladorHivern));
            w.set(QStringLiteral("NomPanelsEstiu"), r.nomPanelsEstiu);
            w.set(QStringLiteral("NomPanelsHivern"), r.nomPanelsHivern);
            w.update();
        });
        t.commit();
    });
    return r;
}
