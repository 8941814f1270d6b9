#include "platform/CatalanText.h"

#include <array>
#include <memory>

namespace CatalanText {

namespace {

constexpr char16_t kDropped = 0;

bool isMark(QChar c)
{
    const auto cat = c.category();
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing;
}

// The folded form of one code unit of the Basic Multilingual Plane: its
// canonical decomposition without the combining marks, case folded. A
// combining mark folds to nothing; a character that decomposes into more
// than one letter (Hangul syllables) keeps its own case-folded form, and
// so do surrogates (characters beyond the plane are compared as they are).
char16_t foldUnit(char16_t u)
{
    const QChar c(u);
    if (c.isSurrogate())
        return u;
    if (isMark(c))
        return kDropped;
    const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
    QChar base;
    int letters = 0;
    for (QChar d : decomposed) {
        if (isMark(d))
            continue;
        base = d;
        ++letters;
    }
    if (letters != 1)
        return c.toCaseFolded().unicode();
    return base.toCaseFolded().unicode();
}

// Folding through a table built once, so that each character costs one look-up.
const std::array<char16_t, 0x10000> &table()
{
    static const std::unique_ptr<std::array<char16_t, 0x10000>> t = [] {
        auto a = std::make_unique<std::array<char16_t, 0x10000>>();
        for (int u = 0; u < 0x10000; ++u)
            (*a)[size_t(u)] = u < 128 ? ((u >= 'A' && u <= 'Z') ? char16_t(u + 32) : char16_t(u))
                                      : foldUnit(char16_t(u));
        return a;
    }();
    return *t;
}

} // namespace

QString fold(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    bool ascii = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 128) {
            ascii = false;
            break;
        }
        *o++ = QChar((u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u);
    }
    if (ascii)
        return out;
    const auto &t = table();
    o = out.data();
    for (QChar c : text) {
        const char16_t f = t[c.unicode()];
        if (f != kDropped || c.unicode() == 0)
            *o++ = QChar(f);
    }
    out.truncate(o - out.constData());
    return out;
}

namespace {

// The next folded code unit of a text from position i on; false at its end.
bool nextFolded(const std::array<char16_t, 0x10000> &t, QStringView s, qsizetype &i, char16_t &folded)
{
    while (i < s.size()) {
        const char16_t u = s[i++].unicode();
        folded = t[u];
        if (folded != kDropped || u == 0)
            return true;
    }
    return false;
}

} // namespace

int compare(QStringView a, QStringView b)
{
    // Folded as it goes: sorting compares many pairs, none is copied.
    const auto &t = table();
    qsizetype i = 0, j = 0;
    for (;;) {
        char16_t fa = 0, fb = 0;
        const bool moreA = nextFolded(t, a, i, fa);
        const bool moreB = nextFolded(t, b, j, fb);
        if (!moreA || !moreB)
            return moreA ? 1 : (moreB ? -1 : 0);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
}

bool containsFolded(QStringView text, QStringView foldedNeedle)
{
    if (foldedNeedle.size() > text.size())
        return false;
    return QStringView(fold(text)).contains(foldedNeedle, Qt::CaseSensitive);
}

} // namespace CatalanText
