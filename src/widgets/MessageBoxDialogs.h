#pragma once

#include "platform/Dialogs.h"

// The dialogs of the running program: plain message boxes and Yes/No questions.
class MessageBoxDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text) override;
};
