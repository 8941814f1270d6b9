#include "platform/ui/MessageBoxPrompts.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

PromptAnswer MessageBoxPrompts::show(const Prompt &prompt)
{
    QMessageBox box(QApplication::activeWindow());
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
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
}

std::optional<QString> MessageBoxPrompts::askPassword(const QString &title, const QString &label)
{
    bool ok = false;
    const QString clave =
        QInputDialog::getText(QApplication::activeWindow(), title, label, QLineEdit::Password, QString(), &ok);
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
