#pragma once

#include "platform/Dialogs.h"

// The dialogs of the running program: plain message boxes, Yes/No questions and
// warnings (a Yes/No question with the warning icon).
class MessageBoxDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text) override;
    bool askWarningYesNo(const QString &text) override;
};
