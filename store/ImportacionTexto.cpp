#include "store/ImportacionTexto.h"

#include "platform/Database.h"
#include "platform/KarvoError.h"
#include "platform/TextFile.h"
#include "store/SchemaEditor.h"

bool LeerRegistrosTexto(const QString &path, QList<QStringList> *records)
{
    QString text;
    if (!TextFile::read(path, &text))
        return false;
    records->clear();
    for (QString line : TextFile::splitLines(text)) {
        line.remove(QLatin1Char('"'));
        records->append(line.split(QLatin1Char(';')));
    }
    return true;
}

int ImportarTexto(Database &db, const QString &table, const QStringList &columns, const QString &path)
{
    QList<QStringList> records;
    if (!LeerRegistrosTexto(path, &records))
        return 0;
    QStringList names;
    QStringList marks;
    for (const QString &c : columns) {
        names.append(SchemaEditor::quoted(c));
        marks.append(QStringLiteral("?"));
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(SchemaEditor::quoted(table), names.join(QLatin1Char(',')),
                                 marks.join(QLatin1Char(',')));
    int added = 0;
    Transaction t(db);
    for (const QStringList &fields : std::as_const(records)) {
        if (fields.value(0).isEmpty())
            continue;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values.append(i < fields.size() ? QVariant(fields.at(i)) : QVariant());
        try {
            db.execute(sql, values);
            ++added;
        } catch (const KarvoError &) {
            // A repeated key: the first row with it stays.
        }
    }
    t.commit();
    return added;
}
