#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;
class RecordSet;

// The single-line diagram of a board, drawn from the rows of a diagram work
// table: one row per differential with its lines in the numbered columns
// Pia1..7, Seccion1..7, Receptor1..7, Potencia1..7 and TipoCable1..7. From
// the bottom up: the supply (meter, power-control switch and general switch
// of the main board, or the feeder breaker and switch of a sub-board), an
// optional head differential, the differentials, and one column per line
// with its breaker, section and cable type, receiver and power. The level
// names stand on the left as on the official form.
class EsquemaUnifilar
{
public:
    enum class Escomesa { Principal, Subquadre };
    enum class Subquadres { No, Despres, Abans }; // branch to the optional sub-boards

    struct Opcions
    {
        Escomesa escomesa = Escomesa::Principal;
        bool difCapcalera = false;
        Subquadres subquadres = Subquadres::No;
        bool directe = false; // the sub-board feeds one receiver directly
        bool etiquetes = true;
        double mida = 7;      // font size in points
        QString lletra;
        // Field names that differ between the work tables.
        QString campSenseDif = QStringLiteral("DifSinDiferencial");
        QString campClasse = QStringLiteral("DifClasse");
        QString campDisjuntor = QStringLiteral("Disjuntor");
        QString campInterruptor = QStringLiteral("IntSub");
        QString campDescripcio;
        // The sub-board's feeder cable, drawn where the rows hold these fields.
        QString campSeccioAlimentacio = QStringLiteral("SeccionDisjuntor");
        QString campTipusAlimentacio = QStringLiteral("TipoCableDisjuntor");
        QString campLongitudAlimentacio = QStringLiteral("LongitudDisjuntor");
    };

    // Where a sheet stands in a diagram of several sheets.
    struct Full
    {
        int continua = 0; // the sheet it continues; 0 on the first, which draws the supply
        int segueix = 0;  // the sheet that continues it; 0 on the last, where the branch to the
                          // sub-boards fed after the bus leaves
    };

    struct Linia
    {
        int numero = 0; // 1..7
        QString pia, seccio, receptor, potencia, tipusCable;
    };

    struct Grup // one differential and its lines
    {
        int fila = 0;
        QList<Linia> linies;
    };

    // The differentials with at least one line (a breaker rating), in row order.
    static QList<Grup> grups(const RecordSet &files);

    // The groups split into pages of at most `columnesPerPagina` line
    // columns; a group wider than a page is split across pages. At least
    // one (possibly empty) page.
    static QList<QList<Grup>> pagines(const QList<Grup> &grups, int columnesPerPagina);

    // How many line columns fit in a diagram this wide.
    static int columnesQueHiCaben(const QRectF &rect, const Opcions &o);

    // The groups split into the sheets of a diagram drawn in `rect`: as many
    // line columns a sheet as fit, one fewer when the diagram takes several
    // sheets, for the column that carries the bus on to the next sheet.
    static QList<QList<Grup>> fulls(const QList<Grup> &grups, const QRectF &rect, const Opcions &o);

    // Draws one page of the diagram; the supply fields come from row 0. The
    // first sheet draws the supply; a later one starts from a mark naming
    // the sheet it continues, and every sheet but the last ends its bus in
    // a mark naming the sheet that continues it, in a column after its lines.
    static void dibuixar(QPainter &p, const QRectF &rect, const RecordSet &files, const QList<Grup> &pagina,
                         const Opcions &o, const Full &full);

    static constexpr double kColumnaMinima = 15.0;
    static constexpr double kAmpleEtiquetes = 44.0;
};
