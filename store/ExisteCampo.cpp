/*
 * Answers from the connection's column list once the names pass, turning exceptions into false.
 */
#include "store/ExisteCampo.h"

#include "platform/Database.h"

namespace {

// Accented letters pass too: "Sección_1" is accepted, "1Pia" and "Pia 1" are not.
bool isPlainIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 128 || name.front().isDigit())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

bool ExisteCampo(Database &db, const QString &table, const QString &column)
{
    if (!isPlainIdentifier(table) || column.isEmpty() || !db.isOpen())
        return false;
    try {
        return db.tableColumns(table).contains(column, Qt::CaseInsensitive);
    } catch (...) {
        return false;
    }
}
