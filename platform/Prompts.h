#pragma once

#include <QString>
#include <optional>

class QPrinter;

// Every message box of the program goes through the one Prompts service,
// and so do the other things a user answers or a test must not let happen
// for real: the folder chooser, the file chooser of a save, the print
// dialog, a password asked for, and the end of the program.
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
    // The folder the user chooses, starting at `start`; "" when cancelled.
    virtual QString chooseFolder(const QString &title, const QString &start) = 0;
    // The file the user chooses to save into, proposing `proposed` (a full
    // path) and asking before an existing file is replaced; `filter` as a
    // file dialog takes it ("PDF (*.pdf)"), its first extension added to a
    // name typed without one. "" when cancelled.
    virtual QString chooseSaveFile(const QString &title, const QString &proposed, const QString &filter) = 0;
    // The system's print dialog over `printer`: true when the user chose to
    // print (the printer then holds the printer, paper and copies chosen),
    // false when cancelled.
    virtual bool choosePrinter(QPrinter &printer, const QString &title) = 0;
    // A password typed in a box that hides it; no value when cancelled. The
    // password is never shown, logged or kept by the service.
    virtual std::optional<QString> askPassword(const QString &title, const QString &label) = 0;
    // Closes every window and ends the event loop (the normal way out).
    virtual void endProgram() = 0;

    // The service in use; the fallback until one is installed.
    static Prompts &instance();
    static void install(Prompts *prompts); // not owned; nullptr restores the fallback
    // The service used while none is installed: a console one (prints each
    // box and takes its first button) unless another is set here, as the
    // tests do with one that fails a test on any question. nullptr restores
    // the console one.
    static void setFallback(Prompts *prompts);

    // Shorthands for the usual boxes.
    static void info(const QString &text, const QString &title = QStringLiteral("Info"));
    static void error(const QString &text, const QString &title = QStringLiteral("Error"));
    static bool yesNo(const QString &text, const QString &title = QStringLiteral("Info"),
                      PromptIcon icon = PromptIcon::Question);
};
