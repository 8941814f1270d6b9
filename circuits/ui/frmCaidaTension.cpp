/*
 * Builds a fixed-text window with a heading, a table of limits and two boxed notes, and shows it
 * application-modal. Callers go through mostrar(), which takes the window the registry gives or
 * creates one, then brings it to the front. The constructor lays out the table from kLimites, one
 * entry a row, with rules drawn between rows and between groups. Its last step measures the
 * finished layout, so whatever adds content has to come before it.
 */
#include "circuits/ui/frmCaidaTension.h"

#include "kit/ui/WindowRegistry.h"
#include "platform/ui/WindowPlacement.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// One table row. A group's first entry carries its title and the count of its rows; the entries
// that follow have a null grupo and belong to the same group.
struct Limite
{
    const char *grupo; // beside the group's first row, down to its last
    int filasGrupo;
    const char *per;
    const char *limite;
};

// filasGrupo must equal the number of entries from a titled one up to the next titled one, because
// the title's row span is computed from it. Adding a row to a group means raising that count too.
// The texts hold accented characters and are read as UTF-8.
const Limite kLimites[] = {
    {"ZUD:\n(Línia General d'Alimentació)", 3, "Subministres d'un únic usuari", "No existeix ZUD"},
    {nullptr, 0, "Comptadors totalment concentrats", "0,5 %"},
    {nullptr, 0, "Centralitzacions parcials de comptadors", "1 %"},
    {"DI:\n(Derivació Individual)", 3, "Subministres d'un únic usuari", "1,5 %"},
    {nullptr, 0, "Comptadors totalment concentrats", "1 %"},
    {nullptr, 0, "Centralitzacions parcials de comptadors", "0,5 %"},
    {"Circuits interiors", 3, "Circuits interiors en vivendes", "3 %"},
    {nullptr, 0, "Circuits d'enllumenat que no siguin vivendes", "3 %"},
    {nullptr, 0, "Circuits de força que no siguin vivendes", "5 %"},
    {"Instal·lacions industrials (trafo AT/BT)", 2, "Circuits d'enllumenat", "4,5 %"},
    {nullptr, 0, "Altres usos", "6,5 %"},
};

// Wrapping is on unless ajustar is false; the table's cells pass false so that their rows keep the
// height of their unwrapped text.
QLabel *etiqueta(const QString &text, QWidget *parent, bool ajustar = true)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(ajustar);
    return l;
}

QFrame *regla(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    return f;
}

QLabel *nota(const QString &text, QWidget *parent)
{
    QLabel *l = etiqueta(text, parent);
    l->setFrameShape(QFrame::Box);
    l->setMargin(6);
    return l;
}

} // namespace

// Qt::Window gives it a window of its own although opener stays its parent and owner.
frmCaidaTension::frmCaidaTension(QWidget *opener) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("frmCaidaTension"));
    setWindowTitle(QStringLiteral("Info"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::centreOverOpener(this);
    auto *layout = new QVBoxLayout(this);

    auto *titular = new QLabel(QStringLiteral("ATENCIÓ, S'HA SUPERAT LA CAIGUDA DE TENSIÓ"), this);
    titular->setObjectName(QStringLiteral("lblTitular"));
    QFont gran = titular->font();
    gran.setPointSizeF(gran.pointSizeF() * 1.5);
    gran.setBold(true);
    titular->setFont(gran);
    titular->setStyleSheet(QStringLiteral("color: red"));
    layout->addWidget(titular);
    layout->addWidget(etiqueta(QStringLiteral("Límits reglamentaris de les caigudes de tensió en les instal·lacions"), this));
    layout->addWidget(etiqueta(
        QStringLiteral("Els límits de les caigudes de tensió venen detallats en les ITC-BT-14, ITC-BT-15, ITC-BT-19, ITC-BT-25"),
        this));

    auto *taula = new QFrame(this);
    taula->setFrameShape(QFrame::Box);
    auto *g = new QGridLayout(taula);
    g->addWidget(etiqueta(QStringLiteral("Part de la instal·lació"), taula, false), 0, 0);
    g->addWidget(etiqueta(QStringLiteral("Per alimentar a:"), taula, false), 0, 1);
    // Its two lines broken by hand: a wrapped label's row in a grid gets the
    // height of the lines the label expects, not of those its column's width
    // then gives it, and the rule below would cross the text.
    auto *limite = etiqueta(QStringLiteral("Caiguda de tensió màxima en %\nde la tensió de subministrament"), taula,
                            false);
    limite->setObjectName(QStringLiteral("lblCaidaMaxima"));
    // Keeps the grid from squeezing the two-line heading below its full height.
    limite->setMinimumHeight(limite->sizeHint().height());
    g->addWidget(limite, 0, 2);
    int fila = 1;
    // Each entry takes two grid rows, its rule and then its text. The first group has its rule in
    // row 1, its texts in rows 2, 4 and 6 and short rules in rows 3 and 5; the next group's rule
    // falls in row 7.
    for (const Limite &l : kLimites) {
        // a full-width rule before each group, a shorter one between its rows
        if (l.grupo)
            g->addWidget(regla(taula), fila++, 0, 1, 3);
        else
            g->addWidget(regla(taula), fila++, 1, 1, 2);
        // The title spans the group's texts and the short rules between them: n texts and n - 1
        // rules, so 3 rows give 2 * 3 - 1 = 5 grid rows. The short rules start at column 1 to
        // leave this cell uncrossed.
        if (l.grupo)
            g->addWidget(etiqueta(QString::fromUtf8(l.grupo), taula, false), fila, 0, 2 * l.filasGrupo - 1, 1,
                         Qt::AlignTop);
        g->addWidget(etiqueta(QString::fromUtf8(l.per), taula, false), fila, 1);
        g->addWidget(etiqueta(QString::fromUtf8(l.limite), taula, false), fila, 2);
        ++fila;
    }
    layout->addWidget(taula);
    layout->addWidget(nota(QStringLiteral(
        "El valor de la caiguda de tensió es pot compensar entre la de la instal·lació interior i la de les derivacions "
        "individuals, de manera que la caiguda de tensió total sigui inferior a la suma dels valors límits especificats "
        "per a ambdues, segons el tipus d'esquema que s'hagi utilitzat."), this));
    layout->addWidget(nota(QStringLiteral(
        "Per a instal·lacions industrials que s'alimentin directament d'alta tensió mitjançant un transformador de "
        "distribució propi, es considera que la instal·lació interior de baixa tensió té el seu origen a la sortida del "
        "transformador. En aquest cas, les caigudes de tensió màximes admissibles poden ser del 4,5% per a enllumenat i "
        "del 6,5% per als altres usos."), this));
    setMinimumWidth(760);
    // The wrapped notes' height depends on the width: the window takes the
    // height its contents need at its width, every row of the table whole.
    layout->activate();
    // The width measured is the minimum width set above. Height for width applies only when some
    // item in the layout depends on its width, as wrapped labels do; otherwise the plain size hint
    // serves.
    resize(760, layout->hasHeightForWidth() ? layout->totalHeightForWidth(760) : layout->totalSizeHint().height());
}

// No pointer is kept here, since the window deletes itself when closed.
void frmCaidaTension::mostrar(QWidget *opener)
{
    QWidget *w = WindowRegistry::instance(QStringLiteral("frmCaidaTension"), opener);
    if (!w)
        w = new frmCaidaTension(opener);
    // Modality is set before show(), because Qt does not apply a change of it to a window already
    // visible. raise() and activateWindow() matter when the instance was open behind others.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
}
