#include "platform/ui/TextFit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>

void TextFit::widenColumns(QTableWidget *grid)
{
    if (!grid)
        return;
    QHeaderView *header = grid->horizontalHeader();
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        // The view answers for the rows it can see; public through its base.
        const int needed = qMax(header->isHidden() ? 0 : header->sectionSizeHint(c), static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(c));
        if (grid->columnWidth(c) < needed)
            grid->setColumnWidth(c, needed);
    }
}

void TextFit::fitMaxLength(QLineEdit *box, int most)
{
    if (box)
        fitLength(box, box->maxLength(), most);
}

void TextFit::fitLength(QLineEdit *box, int length, int most)
{
    if (!box || length <= 0 || length >= 32767)
        return;
    const QFontMetrics fm = box->fontMetrics();
    // The box's own padding (frame, margins) as its size hint counts it
    // around seventeen small x's.
    const int padding = qMax(0, box->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')));
    // Upper-case letters and digits are what these boxes mostly hold.
    const int text = fm.horizontalAdvance(QString(qMin(length, most), QLatin1Char('X')));
    box->setMinimumWidth(qMax(box->minimumWidth(), text + padding));
}
