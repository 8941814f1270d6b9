#pragma once

#include "platform/Prompts.h"

#include <QList>
#include <QStringList>
#include <functional>

// Prompts for tests: installs itself while alive, records every box shown
// and answers questions, folder and file choosers, print dialogs and
// password boxes from a script.
// A question, chooser, print dialog or password box with no scripted answer
// fails the running test and is answered No (or Cancel, no folder, no file,
// nothing printed, no password);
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
    QString chooseSaveFile(const QString &title, const QString &proposed, const QString &filter) override;
    bool choosePrinter(QPrinter &printer, const QString &title) override;
    std::optional<QString> askPassword(const QString &title, const QString &label) override;
    void endProgram() override { ++m_programEnds; }

    // Queues the answer to the next question (a box with more than OK).
    void answer(PromptAnswer a) { m_answers.append(a); }
    void answerYes() { answer(PromptAnswer::Yes); }
    void answerNo() { answer(PromptAnswer::No); }
    // Queues the folder the next folder chooser returns ("" for Cancel).
    void answerFolder(const QString &path) { m_folders.append(path); }
    // Queues the file the next save chooser returns ("" for Cancel).
    void answerSaveFile(const QString &path) { m_files.append(path); }
    // Queues the answer to the next print dialog: `choice` is what the user
    // sets in it (say, printing into a PDF file); an empty function is
    // Cancel.
    void answerPrint(std::function<void(QPrinter &)> choice) { m_prints.append(std::move(choice)); }
    // Queues the next password box's answer (no value for Cancel).
    void answerPassword(std::optional<QString> password) { m_passwords.append(std::move(password)); }

    const QList<Prompt> &shown() const { return m_shown; }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.back().text; }
    int pendingAnswers() const
    {
        return int(m_answers.size() + m_folders.size() + m_files.size() + m_prints.size() + m_passwords.size());
    }
    // The title of each password box shown (never what was answered).
    const QStringList &passwordsAsked() const { return m_passwordsAsked; }
    // Each folder chooser shown: its title and its starting folder.
    const QList<QPair<QString, QString>> &foldersAsked() const { return m_foldersAsked; }
    // Each save chooser shown: its title and the path it proposed.
    const QList<QPair<QString, QString>> &filesAsked() const { return m_filesAsked; }
    // The title of each print dialog shown.
    const QStringList &printsAsked() const { return m_printsAsked; }
    int programEnds() const { return m_programEnds; }
    void clear();

private:
    QList<Prompt> m_shown;
    QList<PromptAnswer> m_answers;
    QStringList m_folders;
    QList<QPair<QString, QString>> m_foldersAsked;
    QStringList m_files;
    QList<QPair<QString, QString>> m_filesAsked;
    QList<std::function<void(QPrinter &)>> m_prints;
    QStringList m_printsAsked;
    QList<std::optional<QString>> m_passwords;
    QStringList m_passwordsAsked;
    int m_programEnds = 0;
};
