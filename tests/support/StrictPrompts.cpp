#include "support/StrictPrompts.h"

#include <QtTest>
#include <cstdio>

namespace {

void fail(const QByteArray &what)
{
    const QByteArray msg = what + " with no ScriptedPrompts installed";
    if (QTest::currentTestFunction())
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", msg.constData());
}

// Made the fallback before main() runs: the support files are linked whole
// into every test program.
const bool g_installed = [] {
    Prompts::setFallback(&StrictPrompts::runFallback());
    return true;
}();

} // namespace

StrictPrompts &StrictPrompts::runFallback()
{
    static StrictPrompts strict;
    return strict;
}

PromptAnswer StrictPrompts::show(const Prompt &prompt)
{
    if (prompt.buttons == PromptButtons::Ok) {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(prompt.title), qUtf8Printable(prompt.text));
        return PromptAnswer::Ok;
    }
    fail("Question [" + prompt.title.toUtf8() + "] " + prompt.text.toUtf8());
    return prompt.buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel : PromptAnswer::No;
}

QString StrictPrompts::chooseFolder(const QString &title, const QString &)
{
    fail("Folder chooser [" + title.toUtf8() + "]");
    return QString();
}

QString StrictPrompts::chooseSaveFile(const QString &title, const QString &, const QString &)
{
    fail("File chooser [" + title.toUtf8() + "]");
    return QString();
}

bool StrictPrompts::choosePrinter(QPrinter &, const QString &title)
{
    fail("Print dialog [" + title.toUtf8() + "]");
    return false;
}

std::optional<QString> StrictPrompts::askPassword(const QString &title, const QString &)
{
    fail("Password asked for [" + title.toUtf8() + "]");
    return std::nullopt;
}

void StrictPrompts::endProgram()
{
    fail("End of the program");
}
