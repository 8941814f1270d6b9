#include "kit/ui/CargarDatos.h"

#include "platform/Conversions.h"
#include "platform/Database.h"
#include "platform/FailureReport.h"
#include "platform/ui/TextFit.h"

#include <QHeaderView>
#include <QTableWidget>

#include <array>

namespace {

// Widths of the customer list's columns in twips (15 twips to a pixel).
constexpr std::array<int, 9> kAnchosTwips = {500, 1400, 2940, 2900, 500, 400, 600, 1500, 1100};
constexpr int kTwipsPorPixel = 15;

QTableWidgetItem *celda(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

} // namespace

void CargarDatos(Database &db, const QString &sql, const QVariantList &params, QTableWidget *grid)
{
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(0);

    RecordSet rs;
    if (!FailureReport::run(QStringLiteral("CargarDatos"), [&] { rs = db.query(sql, params); }))
        return;

    const int n = rs.count();
    const int f = int(rs.columns().size());
    grid->setColumnCount(f);
    grid->setRowCount(n + 1);
    grid->setHorizontalHeaderLabels(rs.columns());
    QFont negrita = grid->horizontalHeader()->font();
    negrita.setBold(true);
    grid->horizontalHeader()->setFont(negrita);
    for (int i = 0; i < f; ++i) {
        if (QTableWidgetItem *header = grid->horizontalHeaderItem(i))
            header->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int i = 0; i < f && i < int(kAnchosTwips.size()); ++i)
        grid->setColumnWidth(i, (kAnchosTwips[size_t(i)] + kTwipsPorPixel / 2) / kTwipsPorPixel);

    grid->setUpdatesEnabled(false);
    for (int r = 0; r < n; ++r) {
        for (int j = 0; j < f; ++j)
            grid->setItem(r, j, celda(Conversions::valueToText(rs.value(r, j))));
    }
    for (int j = 0; j < f; ++j)
        grid->setItem(n, j, celda(j == 0 ? QStringLiteral("0") : QString()));
    TextFit::widenColumns(grid);
    grid->setUpdatesEnabled(true);
}
