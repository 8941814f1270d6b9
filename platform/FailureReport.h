#pragma once

#include "platform/KarvoError.h"

#include <QString>
#include <optional>
#include <utility>

// The program's way with run-time failures: a failing statement is skipped,
// the procedure goes on, and at its end the last failure is shown in one box
// ("Se ha producido el siguiente error:", a line break, "number, description").
//
//   FailureReport report(QStringLiteral("Funciones - CargarDatosProyecto"));
//   report.attempt([&] { ... one statement ... });
//   ...
//   report.showIfFailed();
//
// A procedure of one step is written in one line:
//
//   FailureReport::run(title, [&] { ... });
class FailureReport
{
public:
    explicit FailureReport(QString title);

    // Runs one step; a KarvoError it throws is kept as the last failure.
    template<typename Step>
    bool attempt(Step &&step)
    {
        try {
            std::forward<Step>(step)();
            return true;
        } catch (const KarvoError &e) {
            m_last = e;
            return false;
        }
    }

    void record(const KarvoError &error) { m_last = error; }
    bool failed() const { return m_last.has_value(); }
    const std::optional<KarvoError> &last() const { return m_last; }
    void clear() { m_last.reset(); }
    const QString &title() const { return m_title; }

    // Shows the last failure, if any, through the prompts service.
    void showIfFailed() const;

    // Runs one step and shows its failure, if any, under `title`; tells
    // whether the step went through.
    template<typename Step>
    static bool run(const QString &title, Step &&step)
    {
        FailureReport report(title);
        const bool ok = report.attempt(std::forward<Step>(step));
        report.showIfFailed();
        return ok;
    }

    static QString message(const KarvoError &error);
    static void show(const KarvoError &error, const QString &title);

private:
    QString m_title;
    std::optional<KarvoError> m_last;
};
