#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QStringList>

// Prompts for tests: installs itself while alive, records every box shown
// and answers questions, folder choosers and password boxes from a script.
// A question, folder chooser or password box with no scripted answer fails
// the running test and is answered No (or Cancel, no folder, no password);
// answers still queued when the
// object is destroyed fail the test too, so every answer is given on
// purpose. The end of the program is counted, never carried out.
class ScriptedPrompts : public Prompts
{
public:
    ScriptedPrompts();
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    PromptAnswer show(const Prompt &prompt) override;
    QString chooseFolder(const QString &title, const QString &start) override;
    std::optional<QString> askPassword(const QString &title, const QString &label) override;
    void endProgram() override { ++m_programEnds; }

    // Queues the answer to the next question (a box with more than OK).
    void answer(PromptAnswer a) { m_answers.append(a); }
    void answerYes() { answer(PromptAnswer::Yes); }
    void answerNo() { answer(PromptAnswer::No); }
    // Queues the folder the next folder chooser returns ("" for Cancel).
    void answerFolder(const QString &path) { m_folders.append(path); }
    // Queues the next password box's answer (no value for Cancel).
    void answerPassword(std::optional<QString> password) { m_passwords.append(std::move(password)); }

    const QList<Prompt> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.back().text; }
    int pendingAnswers() const { return int(m_answers.size() + m_folders.size() + m_passwords.size()); }
    // The title of each password box shown (never what was answered).
    const QStringList &passwordsAsked() const { return m_passwordsAsked; }
    // Each folder chooser shown: its title and its starting folder.
    const QList<QPair<QString, QString>> &foldersAsked() const { return m_foldersAsked; }
    int programEnds() const { return m_programEnds; }
    void clear();

private:
    QList<Prompt> m_shown;
    QList<PromptAnswer> m_answers;
    QStringList m_folders;
    QList<QPair<QString, QString>> m_foldersAsked;
    QList<std::optional<QString>> m_passwords;
    QStringList m_passwordsAsked;
    int m_programEnds = 0;
};
