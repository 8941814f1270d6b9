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
    m_passwords.clear();
    m_passwordsAsked.clear();
    m_programEnds = 0;
}
