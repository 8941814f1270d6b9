#include "platform/CatalanText.h"

namespace CatalanText {

namespace {

QChar foldChar(QChar c)
{
    const ushort u = c.unicode();
    if (u < 128)
        return (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    QChar base = decomposed.isEmpty() ? c : decomposed.at(0);
    return base.toCaseFolded();
}

bool isAsciiOnly(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 128)
            return false;
    return true;
}

} // namespace

QString fold(const QString &text)
{
    QString out;
    out.reserve(text.size());
    if (isAsciiOnly(text)) {
        for (QChar c : text)
            out.append(foldChar(c));
        return out;
    }
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
            continue;
        out.append(c.toCaseFolded());
    }
    return out;
}

int compare(const QString &a, const QString &b)
{
    const int r = QString::compare(fold(a), fold(b), Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

namespace {

bool match(const QString &p, qsizetype pi, const QString &t, qsizetype ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar pc = p[pi];
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t[ti] != p[pi + 1])
                return false;
            pi += 2;
            ++ti;
        } else if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%'))
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (match(p, pi, t, k, escape))
                    return true;
            return false;
        } else if (pc == QLatin1Char('_')) {
            if (ti >= t.size())
                return false;
            ++pi;
            ++ti;
        } else {
            if (ti >= t.size() || t[ti] != pc)
                return false;
            ++pi;
            ++ti;
        }
    }
    return ti == t.size();
}

} // namespace

bool like(const QString &pattern, const QString &text, QChar escape)
{
    // Fold both sides; the escape character itself is never a letter that
    // folding would change ('\\' in practice).
    return match(fold(pattern), 0, fold(text), 0, escape);
}

namespace {
QString escapeLike(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (QChar c : typed) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    return out;
}
} // namespace

QString containsPattern(const QString &typed)
{
    return QLatin1Char('%') + escapeLike(typed) + QLatin1Char('%');
}

QString startsWithPattern(const QString &typed)
{
    return escapeLike(typed) + QLatin1Char('%');
}

} // namespace CatalanText
