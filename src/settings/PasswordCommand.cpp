/*
 * Reads a new database password from standard input and hands it to setDbPassword, turning the
 * outcome into a message and an exit code of 0 or 1. Prompts and errors go to stderr, the success
 * message to stdout. End of input counts as no password and changes nothing, whereas an empty line
 * is a valid answer that removes the stored one.
 */
#include "settings/PasswordCommand.h"

#include "settings/DbPassword.h"
#include "base/Errors.h"

#include <QString>
#include <QTextStream>
#include <iostream>
#include <optional>
#include <sodium.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Switches the terminal's echo off for its lifetime.
class EchoOff
{
public:
    EchoOff()
    {
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios silent = m_saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so it cannot end up in the
        // password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

std::optional<QString> readLine()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // getline removes only the '\n'; piped text with Windows line ends would otherwise keep '\r'
    // as a part of the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    QString text = QString::fromStdString(line);
    sodium_memzero(line.data(), line.size());
    return text;
}

std::optional<QString> askWithoutEcho(QTextStream &terminal, const QString &prompt)
{
    terminal << prompt << Qt::flush;
    const EchoOff echoOff;
    const auto answer = readLine();
    // The Enter key was not echoed either.
    terminal << Qt::endl;
    return answer;
}

} // namespace

int runSetDbPasswordCommand()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    std::optional<QString> password;
    if (isatty(STDIN_FILENO)) {
        password = askWithoutEcho(err, QStringLiteral("Database password: "));
        // The optionals are compared whole: end of input at the repeat gives nullopt, which
        // differs from any first entry, even an empty one.
        if (password && askWithoutEcho(err, QStringLiteral("Repeat the password: ")) != password) {
            err << "The two entries differ; the password was not changed." << Qt::endl;
            return 1;
        }
    } else {
        password = readLine();
    }
    if (!password) {
        err << "No password was given; the password was not changed." << Qt::endl;
        return 1;
    }
    try {
        setDbPassword(*password);
    } catch (const ZamError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    out << (password->isEmpty() ? "The database password has been removed." : "The database password has been stored.")
        << Qt::endl;
    return 0;
}
