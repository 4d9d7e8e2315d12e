#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>

// Dialogs for tests: keeps every message and question and answers the
// questions from a script (then with the default answer). Installed for the
// lifetime of the object.
class ScriptedDialogs : public Dialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void showMessage(const QString &text) override { messages << text; }
    bool askYesNo(const QString &text) override;
    bool askWarningYesNo(const QString &text) override;

    QStringList messages;
    QStringList questions;       // every question, warnings included, in order
    QStringList warnings;        // the questions asked as warnings
    QList<bool> answers;         // answered first to last
    bool defaultAnswer = false;

private:
    std::unique_ptr<Dialogs> m_previous;
};
