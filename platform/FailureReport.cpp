#include "platform/FailureReport.h"

#include "platform/Prompts.h"

FailureReport::FailureReport(QString title) : m_title(std::move(title)) {}

void FailureReport::showIfFailed() const
{
    if (m_last)
        show(*m_last, m_title);
}

QString FailureReport::message(const KarvoError &error)
{
    return QStringLiteral("Se ha producido el siguiente error:\n%1, %2")
        .arg(error.number())
        .arg(error.description());
}

void FailureReport::show(const KarvoError &error, const QString &title)
{
    Prompts::instance().show({message(error), title, PromptIcon::None, PromptButtons::Ok});
}
