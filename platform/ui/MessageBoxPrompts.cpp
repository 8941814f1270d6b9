#include "platform/ui/MessageBoxPrompts.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Whether the modal window keeps the user out of `window`: every other
// window for an application-modal one, the windows of its own family (those
// sharing its outermost owner) for a window-modal one; never the windows it
// owns.
bool blockedBy(const QWidget *window, const QWidget *modal)
{
    if (WindowPlacement::ownedBy(window, modal))
        return false;
    if (modal->windowModality() != Qt::WindowModal)
        return true;
    auto outermost = [](const QWidget *w) {
        while (w->parentWidget())
            w = w->parentWidget();
        return w;
    };
    return outermost(window) == outermost(modal);
}

// The window a prompt or a file dialog belongs to, so that it is centred
// over it and the window manager keeps it above it: the window the user
// works in, the active one, or, when none is active at the moment (a dialog
// or a chooser has just closed and the window manager has not given the
// focus back yet), the last one active that is still shown. A modal window
// on top takes the box when the user cannot reach that window (the
// program's windows lost the focus during a long search, the user in
// another program): a box behind it could not be answered.
QWidget *ownerOfPrompt()
{
    QWidget *modal = QApplication::activeModalWidget();
    const QList<QWidget *> recientes = WindowPlacement::recentWindows();
    for (QWidget *w : recientes)
        if (!modal || !blockedBy(w, modal))
            return w;
    return modal;
}

} // namespace

MessageBoxPrompts::MessageBoxPrompts()
{
    WindowPlacement::followActiveWindows();
}

PromptAnswer MessageBoxPrompts::show(const Prompt &prompt)
{
    QMessageBox box(ownerOfPrompt());
    WindowPlacement::centreOverOpener(&box);
    box.setWindowTitle(prompt.title);
    box.setText(prompt.text);
    switch (prompt.icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (prompt.buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PromptButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(prompt.defaultNo ? QMessageBox::No : QMessageBox::Yes);
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The buttons speak Catalan whatever language Qt's own texts are in.
    const auto botones = box.buttons();
    for (QAbstractButton *b : botones) {
        switch (box.standardButton(b)) {
        case QMessageBox::Ok: b->setText(QStringLiteral("Acceptar")); break;
        case QMessageBox::Cancel: b->setText(QStringLiteral("Cancel·lar")); break;
        case QMessageBox::Yes: b->setText(QStringLiteral("Sí")); break;
        case QMessageBox::No: b->setText(QStringLiteral("No")); break;
        default: break;
        }
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default: return prompt.buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Ok;
    }
}

QString MessageBoxPrompts::chooseFolder(const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(ownerOfPrompt(), title, start);
}

QString MessageBoxPrompts::chooseSaveFile(const QString &title, const QString &proposed, const QString &filter)
{
    QFileDialog dialog(ownerOfPrompt(), title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "PDF (*.pdf)": a name typed without an extension gets ".pdf".
    const QRegularExpressionMatch extension = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (extension.hasMatch())
        dialog.setDefaultSuffix(extension.captured(1));
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool MessageBoxPrompts::choosePrinter(QPrinter &printer, const QString &title)
{
    QPrintDialog dialog(&printer, ownerOfPrompt());
    dialog.setWindowTitle(title);
    // The documents are drawn whole: no range of pages to offer.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> MessageBoxPrompts::askPassword(const QString &title, const QString &label)
{
    bool ok = false;
    const QString clave =
        QInputDialog::getText(ownerOfPrompt(), title, label, QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return clave;
}

void MessageBoxPrompts::endProgram()
{
    // Every window closes and the event loop ends; the shared connection is
    // closed as the program returns.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}
