#pragma once

#include "platform/Prompts.h"

#include <QList>

// Prompts for tests: installs itself while alive, records every box shown
// and answers questions from a script. A question with no scripted answer
// fails the running test and is answered No (or Cancel).
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;

    PromptAnswer show(const Prompt &prompt) override;

    // Queues the answer to the next question (a box with more than OK).
    void answer(PromptAnswer a) { m_answers.append(a); }
    void answerYes() { answer(PromptAnswer::Yes); }
    void answerNo() { answer(PromptAnswer::No); }

    const QList<Prompt> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.back().text; }
    int pendingAnswers() const { return int(m_answers.size()); }
    void clear();

private:
    QList<Prompt> m_shown;
    QList<PromptAnswer> m_answers;
};
