#include "platform/IniFile.h"

#include "platform/TextFile.h"

namespace {

constexpr int MaxValueLength = 254;

QString sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']')))
        return t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return QString();
}

bool isSection(const QString &line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'));
}

// The key of a "key=value" line, or a null text.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return QString();
    return line.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

} // namespace

QString LeerIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    QString text;
    if (!TextFile::read(file, &text))
        return defaultValue;
    bool inSection = false;
    for (const QString &line : TextFile::splitLines(text)) {
        if (isSection(line)) {
            inSection = sectionName(line).compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const QString k = keyOf(line);
        if (!k.isNull() && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            const QString v = valueOf(line).left(MaxValueLength);
            return v.isEmpty() ? defaultValue : v;
        }
    }
    return defaultValue;
}

bool EscribirIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QString text;
    TextFile::read(file, &text);
    QStringList lines = TextFile::splitLines(text);
    const QString newLine = key + QLatin1Char('=') + value;
    int sectionLine = -1;
    int lastInSection = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i])) {
            if (sectionLine >= 0)
                break;
            if (sectionName(lines[i]).compare(section.trimmed(), Qt::CaseInsensitive) == 0) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (sectionLine < 0)
            continue;
        if (!lines[i].trimmed().isEmpty())
            lastInSection = i;
        const QString k = keyOf(lines[i]);
        if (!k.isNull() && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            lines[i] = k + QLatin1Char('=') + value;
            return TextFile::write(file, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        }
    }
    if (sectionLine >= 0) {
        lines.insert(lastInSection + 1, newLine);
    } else {
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(newLine);
    }
    return TextFile::write(file, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
