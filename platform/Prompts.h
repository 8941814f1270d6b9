#pragma once

#include <QString>

// Every message box of the program goes through the one Prompts service.
// The program installs a message-box implementation; tests install a
// scripted one that answers questions and records every box shown.
enum class PromptIcon { None, Critical, Question, Exclamation, Information };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct Prompt
{
    QString text;
    QString title;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    bool defaultNo = false; // a question whose default button is No
};

class Prompts
{
public:
    virtual ~Prompts();
    virtual PromptAnswer show(const Prompt &prompt) = 0;

    // The service in use; a console fallback until one is installed.
    static Prompts &instance();
    static void install(Prompts *prompts); // not owned; nullptr restores the fallback

    // Shorthands for the usual boxes.
    static void info(const QString &text, const QString &title = QStringLiteral("Info"));
    static void error(const QString &text, const QString &title = QStringLiteral("Error"));
    static bool yesNo(const QString &text, const QString &title = QStringLiteral("Info"),
                      PromptIcon icon = PromptIcon::Question);
};
