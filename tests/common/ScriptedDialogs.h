#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>

#include <functional>

// Dialogs for tests: keeps every message and question and answers the
// questions from a script (then with the default answer). Installed for the
// lifetime of the object.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askWarningYesNo(const QString &text) override;

    QStringList messages;
    QStringList questions;       // every question, warnings included, in order
    QStringList warnings;        // the questions asked as warnings
    QList<bool> answers;         // answered first to last
    bool defaultAnswer = false;
    // Runs while each message or question is open, to look at the windows then.
    std::function<void()> whileOpen;

private:
    std::unique_ptr<Dialogs> m_previous;
};
