#include "support/ScriptedPrompts.h"

#include <QtTest>

ScriptedPrompts::ScriptedPrompts()
{
    Prompts::install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::install(nullptr);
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
}
