#pragma once

#include "platform/Prompts.h"

// The prompts service of every test run while no ScriptedPrompts is
// installed (it is made the fallback as the test program starts): a
// question, a folder or file chooser, a print dialog, a password box or the
// end of the program fails the running test, since nobody answered it on
// purpose. Boxes with only OK are printed and accepted, as the console
// service does.
class StrictPrompts : public Prompts
{
public:
    PromptAnswer show(const Prompt &prompt) override;
    QString chooseFolder(const QString &title, const QString &start) override;
    QString chooseSaveFile(const QString &title, const QString &proposed, const QString &filter) override;
    bool choosePrinter(QPrinter &printer, const QString &title) override;
    std::optional<QString> askPassword(const QString &title, const QString &label) override;
    void endProgram() override;

    // The fallback every test program starts with.
    static StrictPrompts &runFallback();
};
