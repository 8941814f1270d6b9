#pragma once

#include "platform/Prompts.h"

// The prompts service of the program: a modal QMessageBox per prompt, the
// standard folder and save dialogs, the system's print dialog, and the
// normal way out of the program. Each box and dialog belongs to the window
// the user works in and is centred over it (see ownerOfPrompt).
class MessageBoxPrompts : public Prompts
{
public:
    // Follows the windows activated from now on (WindowPlacement).
    MessageBoxPrompts();
    PromptAnswer show(const Prompt &prompt) override;
    QString chooseFolder(const QString &title, const QString &start) override;
    QString chooseSaveFile(const QString &title, const QString &proposed, const QString &filter) override;
    bool choosePrinter(QPrinter &printer, const QString &title) override;
    std::optional<QString> askPassword(const QString &title, const QString &label) override;
    void endProgram() override;
};
