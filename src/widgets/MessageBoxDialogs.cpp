/*
 * One helper builds the message box on the stack and blocks in exec() until it is answered; the
 * public methods choose icon and buttons, and the questions turn the pressed button into a bool.
 */
#include "widgets/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// Texts are shown as they are: a name from the database is never read as markup.
QMessageBox::StandardButton run(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    // Without an active window the parent is null and the box stands alone.
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void MessageBoxDialogs::showMessage(const QString &text)
{
    run(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

namespace {

bool askYesNoWith(QMessageBox::Icon icon, const QString &text)
{
    // No is both the default and the button that Escape stands for, so true needs a deliberate
    // Yes.
    return run(icon, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

bool MessageBoxDialogs::askYesNo(const QString &text)
{
    return askYesNoWith(QMessageBox::Question, text);
}

bool MessageBoxDialogs::askWarningYesNo(const QString &text)
{
    return askYesNoWith(QMessageBox::Warning, text);
}
