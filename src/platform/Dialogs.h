#pragma once

#include <QString>
#include <memory>

// Every message box and Yes/No question of the program goes through this
// interface, so that tests can read the messages and answer the questions.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button.
    virtual void showMessage(const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString &text) = 0;
    // A Yes/No question that warns before something that cannot be undone
    // (a deletion, a reset, an overwrite); true for Yes.
    virtual bool askWarningYesNo(const QString &text) = 0;
};

// The dialogs in use. Without windows (tools, the first moments of start-up)
// messages go to the error output and every question is answered No.
Dialogs &dialogs();
// Installs other dialogs (the message boxes of the windows, or a test's) and
// gives back the ones they replace.
std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement);
