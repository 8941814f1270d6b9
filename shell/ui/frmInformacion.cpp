/*
 * Builds a read-only reference window entirely in the constructor: a table of inspection intervals
 * on top and, below it, a stack of two power tables that Command2 switches between. One power
 * table is calculated cell by cell with PotenciaContratar, the other holds fixed texts. Each table
 * is made in the same order: created with its final number of rows, filled, given its spans and
 * column widths, and then passed to ajustar, which measures the finished result.
 */
#include "shell/ui/frmInformacion.h"

#include "platform/ui/WindowPlacement.h"
#include "shell/PotenciaContratar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Makes a bare grid without headers, editing, selection or focus; headings are ordinary cells
// written by cel. Both scroll bars are off, so whatever does not fit would be cut off without a
// way to reach it. That is why each table has to go through ajustar after it is filled. The parent
// owns the table.
QTableWidget *taula(int files, int columnes, QWidget *parent)
{
    auto *t = new QTableWidget(files, columnes, parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setWordWrap(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return t;
}

// Writes one centred cell, in bold on grey when it is a heading. The table takes ownership of the
// item and deletes one that was already in that place.
void cel(QTableWidget *t, int fila, int columna, const QString &text, bool capcalera = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (capcalera) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        item->setBackground(QColor(0xE0, 0xE0, 0xE0));
    }
    t->setItem(fila, columna, item);
}

// Fits the table to its rows and columns so that it needs no scrolling.
void ajustar(QTableWidget *t)
{
    // Row heights follow from the text as wrapped at the current column widths, so the widths must
    // be set before this function is called. Widening a column afterwards would leave the fixed
    // size wrong.
    t->resizeRowsToContents();
    int h = 2 * t->frameWidth();
    for (int r = 0; r < t->rowCount(); ++r)
        h += t->rowHeight(r);
    // The frame counts once for each side. The inspections table, for example, comes to 420 + 130
    // + 110 = 660 pixels plus twice the frame width.
    int w = 2 * t->frameWidth();
    for (int c = 0; c < t->columnCount(); ++c)
        w += t->columnWidth(c);
    t->setFixedSize(w, h);
}

QLabel *titol(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

frmInformacion::frmInformacion(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformacion"));
    setWindowTitle(QStringLiteral("Informació"));
    auto *layout = new QVBoxLayout(this);

    // Periodic inspections.
    layout->addWidget(titol(QStringLiteral("INSPECCIÓ PERIÒDICA REGLAMENTÀRIA"), this));
    // Six rows: one for the headings and five for the installations listed below.
    inspecciones = taula(6, 3, this);
    cel(inspecciones, 0, 0, QStringLiteral("INSTAL·LACIÓ ELÈCTRICA"), true);
    cel(inspecciones, 0, 1, QStringLiteral("REGLAMENTACIÓ"), true);
    cel(inspecciones, 0, 2, QStringLiteral("PERIODICITAT"), true);
    const QStringList installacions = {
        QStringLiteral("Centrals elèctriques, subestacions i centres de transformació"),
        QStringLiteral("Instal·lacions industrials de potència superior a 100 kW, instal·lacions amb risc "
                       "d'incendi o explosió, instal·lacions de característiques especials e instal·lacions "
                       "de locals de pública concurrència"),
        QStringLiteral("Instal·lacions d'enllaç i comuns d'edificis de potència superior a 100 kW"),
        QStringLiteral("Instal·lacions d'allumenat exterior de més de 5 kW de potència"),
        QStringLiteral("Línies elèctriques d'alta tensió"),
    };
    // The three lists run in parallel, with one index for one row, so an entry added to one has to
    // be added to all. The empty third entry marks a row that shares the regulation of the row
    // above it.
    const QStringList reglaments = {QStringLiteral("R.D. 3275 / 82"), QStringLiteral("R.D. 842 / 2002"), QString(),
                                    QStringLiteral("R.D. 1890 / 2008"), QStringLiteral("R.D. 223 / 2008")};
    const QStringList periodes = {QStringLiteral("Cada 3 anys"), QStringLiteral("Cada 5 anys"),
                                  QStringLiteral("Cada 10 anys"), QStringLiteral("Cada 5 anys"),
                                  QStringLiteral("Cada 3 anys")};
    // Entry i goes to row i + 1, below the headings. Entry 2 lands in row 3 and writes no
    // regulation cell, since the span set after the loop covers that place.
    for (int i = 0; i < installacions.size(); ++i) {
        cel(inspecciones, i + 1, 0, installacions[i]);
        if (!reglaments[i].isEmpty())
            cel(inspecciones, i + 1, 1, reglaments[i]);
        cel(inspecciones, i + 1, 2, periodes[i]);
    }
    // Starting at row 2, column 1, the cell takes two rows and one column. "R.D. 842 / 2002" thus
    // stands beside both the 5-year row and the 10-year row.
    inspecciones->setSpan(2, 1, 2, 1); // one regulation for two rows
    inspecciones->setColumnWidth(0, 420);
    inspecciones->setColumnWidth(1, 130);
    inspecciones->setColumnWidth(2, 110);
    ajustar(inspecciones);
    layout->addWidget(inspecciones, 0, Qt::AlignHCenter);

    // Powers to contract by power-control switch rating; the indirect
    // measurement supplies in the same place.
    m_potencies = new QStackedWidget(this);
    // Both frames are pages of the stack, which asks for room for its largest page; switching
    // between them therefore does not move the buttons below.
    frmPotenciesTensions = new QFrame(m_potencies);
    frmPotenciesTensions->setObjectName(QStringLiteral("frmPotenciesTensions"));
    {
        auto *v = new QVBoxLayout(frmPotenciesTensions);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(titol(QStringLiteral("NOVES POTÈNCIES I TENSIONS"), frmPotenciesTensions));
        const QList<int> ratings = {10, 15, 20, 25, 30, 35, 40, 45, 50, 63};
        // Two heading rows plus ten ratings make twelve rows.
        potenciesTensions = taula(2 + int(ratings.size()), 5, frmPotenciesTensions);
        cel(potenciesTensions, 0, 0, QStringLiteral("INTENSITAT NOMINAL"), true);
        cel(potenciesTensions, 1, 0, QStringLiteral("ICPM (A)"), true);
        cel(potenciesTensions, 0, 1, QStringLiteral("POTÈNCIA A CONTRACTAR (kW)"), true);
        // The power heading stretches over the four voltage columns, 1 to 4, which the next row
        // names one by one.
        potenciesTensions->setSpan(0, 1, 1, 4);
        // The order of these headings must match the four PotenciaContratar calls in the loop
        // below, as nothing else ties a column to its voltage.
        const QStringList heads = {QStringLiteral("133"), QStringLiteral("230"), QStringLiteral("133/230 (3X)"),
                                   QStringLiteral("230/400 (3X)")};
        for (int c = 0; c < heads.size(); ++c)
            cel(potenciesTensions, 1, c + 1, heads[c], true);
        for (int r = 0; r < ratings.size(); ++r) {
            // Rating r goes to row r + 2: for r = 3 that is 25 A in row 5.
            const int i = ratings[r];
            cel(potenciesTensions, r + 2, 0, QString::number(i), true);
            // The last argument is true for the two "(3X)" columns, which pass the higher voltage
            // of their pair: 230 for "133/230" and 400 for "230/400". The 230 column and the
            // "133/230 (3X)" column therefore differ only in that flag.
            cel(potenciesTensions, r + 2, 1, PotenciaContratar(i, 133, false));
            cel(potenciesTensions, r + 2, 2, PotenciaContratar(i, 230, false));
            cel(potenciesTensions, r + 2, 3, PotenciaContratar(i, 230, true));
            cel(potenciesTensions, r + 2, 4, PotenciaContratar(i, 400, true));
        }
        // Set before ajustar, giving 160 + 4 * 120 = 640 pixels of columns.
        potenciesTensions->setColumnWidth(0, 160);
        for (int c = 1; c < 5; ++c)
            potenciesTensions->setColumnWidth(c, 120);
        ajustar(potenciesTensions);
        v->addWidget(potenciesTensions, 0, Qt::AlignHCenter);
    }
    m_potencies->addWidget(frmPotenciesTensions);

    frmPotenciesIndirectes = new QFrame(m_potencies);
    frmPotenciesIndirectes->setObjectName(QStringLiteral("frmPotenciesIndirectes"));
    {
        auto *v = new QVBoxLayout(frmPotenciesIndirectes);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(titol(QStringLiteral("NOVES POTÈNCIES SUMINISTRAMENTS MESURES INDIRECTES"), frmPotenciesIndirectes));
        // Each pair is the rating and its power, written as text with a decimal comma. These
        // values are shown as they stand and do not pass through PotenciaContratar.
        const QList<QPair<QString, QString>> files = {
            {QStringLiteral("160/80"), QStringLiteral("55,42")},   {QStringLiteral("160/100"), QStringLiteral("69,28")},
            {QStringLiteral("160/125"), QStringLiteral("86,60")},  {QStringLiteral("160/160"), QStringLiteral("110,84")},
            {QStringLiteral("400/200"), QStringLiteral("138,56")}, {QStringLiteral("400/250"), QStringLiteral("173,20")},
            {QStringLiteral("400/320"), QStringLiteral("218,23")}, {QStringLiteral("400/400"), QStringLiteral("277,12")},
        };
        // Three heading rows plus eight supplies make eleven rows.
        potenciesIndirectes = taula(3 + int(files.size()), 2, frmPotenciesIndirectes);
        cel(potenciesIndirectes, 0, 0, QStringLiteral("INTENSITAT NOMINAL"), true);
        cel(potenciesIndirectes, 1, 0, QStringLiteral("ICPM (A)"), true);
        // The headings are staggered over three rows. On the left, one row is followed by a cell
        // of two; on the right, a cell of two rows is followed by the voltage in row 2. Both
        // columns therefore start their data in row 3.
        potenciesIndirectes->setSpan(1, 0, 2, 1);
        cel(potenciesIndirectes, 0, 1, QStringLiteral("POTÈNCIA A CONTRACTAR (kW)"), true);
        potenciesIndirectes->setSpan(0, 1, 2, 1);
        cel(potenciesIndirectes, 2, 1, QStringLiteral("230/400 (3X)"), true);
        // Row r + 3 comes after the headings, so the first pair, "160/80" with "55,42", stands in
        // row 3.
        for (int r = 0; r < files.size(); ++r) {
            cel(potenciesIndirectes, r + 3, 0, files[r].first, true);
            cel(potenciesIndirectes, r + 3, 1, files[r].second);
        }
        potenciesIndirectes->setColumnWidth(0, 160);
        potenciesIndirectes->setColumnWidth(1, 240);
        ajustar(potenciesIndirectes);
        v->addWidget(potenciesIndirectes, 0, Qt::AlignHCenter);
    }
    m_potencies->addWidget(frmPotenciesIndirectes);
    m_potencies->setCurrentWidget(frmPotenciesTensions);
    layout->addWidget(m_potencies);

    auto *botons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Mes Potències"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Acceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    // Buttons in a dialog are auto-default, so this one would take over Enter when it has the
    // focus. Switched off, Enter stays with Command1.
    Command2->setAutoDefault(false);
    botons->addStretch();
    botons->addWidget(Command2);
    botons->addWidget(Command1);
    layout->addLayout(botons);
    layout->addStretch();

    connect(Command2, &QPushButton::clicked, this, &frmInformacion::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
    WindowPlacement::centreOverOpener(this);
}

void frmInformacion::Command2_Click()
{
    // The stack itself tells which page is showing, so no separate flag has to be kept in step.
    // From the first table it goes to the indirect one, and from there back.
    m_potencies->setCurrentWidget(m_potencies->currentWidget() == frmPotenciesTensions
                                      ? static_cast<QWidget *>(frmPotenciesIndirectes)
                                      : frmPotenciesTensions);
}
