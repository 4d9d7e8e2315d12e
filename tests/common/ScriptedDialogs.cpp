/*
 * Puts a test's own object behind the program's dialog functions and hands the former dialogs back
 * at the end.
 */
#include "ScriptedDialogs.h"

namespace {

// Forwards to the scripted dialogs without owning them.
class Forwarder : public Dialogs
{
public:
    explicit Forwarder(Dialogs &target) : m_target(target) {}
    void showMessage(const QString &text) override { m_target.showMessage(text); }
    bool askYesNo(const QString &text) override { return m_target.askYesNo(text); }
    bool askWarningYesNo(const QString &text) override { return m_target.askWarningYesNo(text); }

private:
    Dialogs &m_target;
};

} // namespace

// setDialogs takes ownership of what it gets, so it receives a forwarder and the test keeps its
// object.
ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogs(std::make_unique<Forwarder>(*this))) {}

ScriptedDialogs::~ScriptedDialogs()
{
    setDialogs(std::move(m_previous));
}

void ScriptedDialogs::showMessage(const QString &text)
{
    messages << text;
    if (whileOpen)
        whileOpen();
}

bool ScriptedDialogs::askYesNo(const QString &text)
{
    // The text is stored before the hook runs and the answer taken after it, so whileOpen can
    // still add one.
    questions << text;
    if (whileOpen)
        whileOpen();
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

bool ScriptedDialogs::askWarningYesNo(const QString &text)
{
    warnings << text;
    return askYesNo(text);
}
