#include "support/ScriptedPrompts.h"

#include <QtTest>

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(nullptr);
    // A test that stopped at an earlier failure leaves its later answers.
    if (pendingAnswers() > 0 && QTest::currentTestFunction() && !QTest::currentTestFailed()) {
        const QByteArray msg = QByteArray::number(pendingAnswers()) + " scripted answer(s) never asked for";
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
    }
}

PromptAnswer ScriptedPrompts::show(const Prompt &prompt)
{
    m_shown.append(prompt);
    if (prompt.buttons == PromptButtons::Ok)
        return PromptAnswer::Ok;
    if (m_answers.isEmpty()) {
        const QByteArray msg = "Unexpected question: [" + prompt.title.toUtf8() + "] " + prompt.text.toUtf8();
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return prompt.buttons == PromptButtons::OkCancel ? PromptAnswer::Cancel : PromptAnswer::No;
    }
    return m_answers.takeFirst();
}

QString ScriptedPrompts::chooseFolder(const QString &title, const QString &start)
{
    m_foldersAsked.append({title, start});
    if (m_folders.isEmpty()) {
        const QByteArray msg = "Unexpected folder chooser: " + title.toUtf8();
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return QString();
    }
    return m_folders.takeFirst();
}

QString ScriptedPrompts::chooseSaveFile(const QString &title, const QString &proposed, const QString &)
{
    m_filesAsked.append({title, proposed});
    if (m_files.isEmpty()) {
        const QByteArray msg = "Unexpected file chooser: " + title.toUtf8();
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return QString();
    }
    return m_files.takeFirst();
}

bool ScriptedPrompts::choosePrinter(QPrinter &printer, const QString &title)
{
    m_printsAsked.append(title);
    if (m_prints.isEmpty()) {
        const QByteArray msg = "Unexpected print dialog: " + title.toUtf8();
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return false;
    }
    const std::function<void(QPrinter &)> choice = m_prints.takeFirst();
    if (!choice)
        return false;
    choice(printer);
    return true;
}

std::optional<QString> ScriptedPrompts::askPassword(const QString &title, const QString &)
{
    m_passwordsAsked.append(title);
    if (m_passwords.isEmpty()) {
        const QByteArray msg = "Unexpected password box: " + title.toUtf8();
        QTest::qFail(msg.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_passwords.takeFirst();
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Prompt &p : m_shown)
        out.append(p.text);
    return out;
}

void ScriptedPrompts::clear()
{
    m_shown.clear();
    m_answers.clear();
    m_folders.clear();
    m_foldersAsked.clear();
    m_files.clear();
    m_filesAsked.clear();
    m_prints.clear();
    m_printsAsked.clear();
    m_passwords.clear();
    m_passwordsAsked.clear();
    m_programEnds = 0;
}
