/*
 * Holds the one set of dialogs in use: a console version, which writes to the error output and
 * declines questions, until setDialogs swaps in another.
 */
#include "platform/Dialogs.h"

#include <QTextStream>

namespace {

class ConsoleDialogs : public Dialogs
{
public:
    void showMessage(const QString &text) override { QTextStream(stderr) << text << Qt::endl; }
    bool askYesNo(const QString &text) override
    {
        showMessage(text);
        return false;
    }
    bool askWarningYesNo(const QString &text) override { return askYesNo(text); }
};

std::unique_ptr<Dialogs> &current()
{
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<ConsoleDialogs>();
    return dialogs;
}

} // namespace

Dialogs &dialogs()
{
    return *current();
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement)
{
    // Null brings the console version back, so dialogs() always has an object to refer to.
    if (!replacement)
        replacement = std::make_unique<ConsoleDialogs>();
    // After the swap `replacement` holds the former dialogs.
    current().swap(replacement);
    return replacement;
}
