/*
 * Builds the work tables by assembling, for each one, a list of "name type" column definitions and
 * handing it to CrearTablaBase with the table name and, where there is one, a list of key columns.
 * The id columns are written at each call; the long runs of line columns come from two shared
 * lists, diagramLines for the tempEsquema tables and calculationLines for the two sub-board
 * calculation tables. A change to a shared list therefore changes each table that appends it.
 * tempDetalleProyecto has its own list, built step by step.
 */
#include "platform/Database.h"
#include "store/EsquemaBase.h"

// The report work tables as they ship. The upgrade adds SubCuadro, the
// description, class and without-device columns and DirectoReceptor, sets
// the keys of tempEsquemaSubIga and tempSubcuadroIga, and creates
// tempCalcFotovoltaica.

namespace {

// The leading space separates type from name: "PiaSub" + T gives "PiaSub TEXT(255)". Without it
// the two would run together into one word.
const QString T = QStringLiteral(" TEXT(255)");

// Pia1..7, Seccion1..7, Receptor1..7, Potencia1..7, TipoCable1..7.
QStringList diagramLines()
{
    // T is joined to the pattern before the numbers go in, so the first group runs from "Pia1
    // TEXT(255)" to "Pia7 TEXT(255)". The columns lie group by group, not line by line: Pia7 is
    // followed by Seccion1.
    return ColumnasNumeradas(QStringLiteral("Pia%1") + T, 1, 7)
           + ColumnasNumeradas(QStringLiteral("Seccion%1") + T, 1, 7)
           + ColumnasNumeradas(QStringLiteral("Receptor%1") + T, 1, 7)
           + ColumnasNumeradas(QStringLiteral("Potencia%1 DOUBLE"), 1, 7)
           + ColumnasNumeradas(QStringLiteral("TipoCable%1 TEXT(100)"), 1, 7);
}

// The line columns of the two sub-board calculation tables, after InterruptorSub.
QStringList calculationLines()
{
    QStringList c;
    // + binds tighter than <<, so a name takes its type before it is appended as one entry.
    c << QStringLiteral("TensionDiferencialSub SHORT") << QStringLiteral("D133a230TriSub LOGICAL")
      << QStringLiteral("D230a230TriSub LOGICAL") << QStringLiteral("MonoA400Sub LOGICAL")
      << QStringLiteral("PiaSub") + T << QStringLiteral("SeccionSub") + T << QStringLiteral("CosSub DOUBLE")
      << QStringLiteral("ReceptorSub") + T << QStringLiteral("KwLineaSub DOUBLE")
      << QStringLiteral("TipoCableSub TEXT(100)") << QStringLiteral("TensionNominalSub") + T
      << QStringLiteral("AislamientoSub") + T << QStringLiteral("LongitudSub SHORT")
      << QStringLiteral("TuboProtectorSub") + T << QStringLiteral("EncastadoSub") + T
      << QStringLiteral("SinEncastarSub") + T << QStringLiteral("ConductoEnterradoSub SHORT")
      << QStringLiteral("CaidaParcialSub DOUBLE") << QStringLiteral("CaidaTotalSub DOUBLE")
      << QStringLiteral("EstadoDifSub") + T << QStringLiteral("ConductoNeutroSub") + T
      << QStringLiteral("ConductoProteccionSub") + T;
    return c;
}

} // namespace

void CrearTablasTrabajo(Database &db)
{
    CrearTablaBase(db, QStringLiteral("tempEsquema"),
                   QStringList{QStringLiteral("IdDif SHORT"), QStringLiteral("IdProyecto SHORT"),
                               QStringLiteral("Intensidad SHORT"), QStringLiteral("Sensibilidad SHORT")}
                       + diagramLines());
    // No key is passed here or for tempEsquema, so rows repeating the same ids are not refused by
    // a key.
    CrearTablaBase(db, QStringLiteral("tempEsquemaSub"),
                   QStringList{QStringLiteral("IdDif SHORT"), QStringLiteral("IdDifSub SHORT"),
                               QStringLiteral("IdProyecto SHORT"), QStringLiteral("Intensidad SHORT"),
                               QStringLiteral("Sensibilidad SHORT"), QStringLiteral("Disjuntor SHORT"),
                               QStringLiteral("IntSub SHORT")}
                       + diagramLines());
    // One optional sub-board until the upgrade numbers them: keyed by IdDif.
    CrearTablaBase(db, QStringLiteral("tempEsquemaSubIga"),
                   QStringList{QStringLiteral("IdDif SHORT"), QStringLiteral("IdProyecto SHORT"),
                               QStringLiteral("Intensidad SHORT"), QStringLiteral("Sensibilidad SHORT"),
                               QStringLiteral("Disjuntor SHORT"), QStringLiteral("intdifsubcuadro SHORT")}
                       + diagramLines(),
                   {QStringLiteral("IdDif")});

    QStringList detalle;
    detalle << QStringLiteral("IdDiferencial SHORT") << QStringLiteral("IdPia SHORT") << QStringLiteral("IdProyecto SHORT")
            << QStringLiteral("ValorPia") + T << QStringLiteral("SeccionPia") + T << QStringLiteral("ReceptorPia") + T
            << QStringLiteral("TensionDif SHORT") << QStringLiteral("TipoTensionPia") + T
            << QStringLiteral("PotenciaPia DOUBLE") << QStringLiteral("CosPia DOUBLE") << QStringLiteral("LongitudPia SHORT")
            << QStringLiteral("MomentPia DOUBLE") << QStringLiteral("CparcialPia DOUBLE") << QStringLiteral("CtotalPia DOUBLE")
            << QStringLiteral("TipoConductoPia TEXT(100)");
    // These share the type T, so only the names are listed. ConductoEnterradoPia is text here,
    // while ConductoEnterradoSub in calculationLines is SHORT: a value copied between them changes
    // type.
    for (const char *c : {"TensionNominalAillPia", "AislamientoPia", "ConTuboPia", "EncastadoPia", "SinEncastarPia",
                          "ConductoEnterradoPia", "ConductoProteccionPia", "ConductoNeutroPia"})
        detalle << QLatin1String(c) + T;
    detalle << QStringLiteral("D133a230Tri LOGICAL") << QStringLiteral("D230a230Tri LOGICAL")
            << QStringLiteral("MonoA400 LOGICAL");
    CrearTablaBase(db, QStringLiteral("tempDetalleProyecto"), detalle);

    // The key is the pair: IdPia may repeat under another IdDiferencial, but not under the same
    // one.
    CrearTablaBase(db, QStringLiteral("tempSubcuadroIga"),
                   QStringList{QStringLiteral("IdDiferencial SHORT"), QStringLiteral("IdPia SHORT"),
                               QStringLiteral("IdProyecto SHORT"), QStringLiteral("Disjuntor SHORT"),
                               QStringLiteral("InterruptorSub SHORT")}
                       + calculationLines(),
                   {QStringLiteral("IdDiferencial"), QStringLiteral("IdPia")});
    // IdDiferencialSub adds a further id to the pair used in tempSubcuadroIga, and no key is
    // passed.
    CrearTablaBase(db, QStringLiteral("tempSubcuadro"),
                   QStringList{QStringLiteral("IdDiferencialSub SHORT"), QStringLiteral("IdDiferencial SHORT"),
                               QStringLiteral("IdPia SHORT"), QStringLiteral("IdProyecto SHORT"),
                               QStringLiteral("Disjuntor SHORT"), QStringLiteral("InterruptorSub SHORT")}
                       + calculationLines());
}
