#pragma once

#include "platform/Prompts.h"

// The prompts service of the program: a modal QMessageBox per prompt.
class MessageBoxPrompts : public Prompts
{
public:
    PromptAnswer show(const Prompt &prompt) override;
};
