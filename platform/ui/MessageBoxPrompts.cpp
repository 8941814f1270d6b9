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

// The window a prompt or a file dialog belongs to, so that the window
// manager keeps it above that window: the active one, or, when the
// program's windows have lost the focus meanwhile (a long search, the user
// in another program), the modal window on top. A box without an owner
// could open behind that modal window, which holds the keyboard and the
// mouse until the box is answered.
QWidget *ownerOfPrompt()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

} // namespace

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
