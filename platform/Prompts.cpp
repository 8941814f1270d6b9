#include "platform/Prompts.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Used where no window system is present (benchmarks, tools): prints the
// text and takes the first button.
class ConsolePrompts : public Prompts
{
public:
    PromptAnswer show(const Prompt &prompt) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(prompt.title), qUtf8Printable(prompt.text));
        switch (prompt.buttons) {
        case PromptButtons::Ok:
        case PromptButtons::OkCancel:
            return PromptAnswer::Ok;
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            return PromptAnswer::Yes;
        }
        return PromptAnswer::Ok;
    }

    QString chooseFolder(const QString &title, const QString &) override
    {
        std::fprintf(stderr, "[%s] (no folder chosen)\n", qUtf8Printable(title));
        return QString();
    }

    QString chooseSaveFile(const QString &title, const QString &, const QString &) override
    {
        std::fprintf(stderr, "[%s] (no file chosen)\n", qUtf8Printable(title));
        return QString();
    }

    bool choosePrinter(QPrinter &, const QString &title) override
    {
        std::fprintf(stderr, "[%s] (nothing printed)\n", qUtf8Printable(title));
        return false;
    }

    std::optional<QString> askPassword(const QString &title, const QString &) override
    {
        std::fprintf(stderr, "[%s] (no password given)\n", qUtf8Printable(title));
        return std::nullopt;
    }

    void endProgram() override { QCoreApplication::quit(); }
};

ConsolePrompts g_console;
Prompts *g_fallback = &g_console;
Prompts *g_installed = nullptr;

} // namespace

Prompts::~Prompts() = default;

Prompts &Prompts::instance()
{
    return g_installed ? *g_installed : *g_fallback;
}

void Prompts::install(Prompts *prompts)
{
    g_installed = prompts;
}

void Prompts::setFallback(Prompts *prompts)
{
    g_fallback = prompts ? prompts : &g_console;
}

void Prompts::info(const QString &text, const QString &title)
{
    instance().show({text, title, PromptIcon::Information, PromptButtons::Ok});
}

void Prompts::error(const QString &text, const QString &title)
{
    instance().show({text, title, PromptIcon::Critical, PromptButtons::Ok});
}

bool Prompts::yesNo(const QString &text, const QString &title, PromptIcon icon)
{
    return instance().show({text, title, icon, PromptButtons::YesNo}) == PromptAnswer::Yes;
}
