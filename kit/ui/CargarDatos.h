#pragma once

#include <QString>
#include <QVariantList>

class Database;
class QTableWidget;

// Fills a grid with the rows of a query whose values travel as bound
// parameters. The grid's header shows the query's column names (their
// aliases where the query gives them) in bold; row r (from 0) holds record
// r, every cell as text (a Null leaves it empty), left-aligned and
// vertically centred; one last row follows whose first cell is "0". Columns
// 0 to 8 get the widths of the customer list, widened where a header or a
// cell needs more. A query that fails is
// reported under the title "CargarDatos"; the grid is then left empty.
void CargarDatos(Database &db, const QString &sql, const QVariantList &params, QTableWidget *grid);
