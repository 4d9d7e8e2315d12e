#pragma once

#include <QString>
#include <stdexcept>

// The program's own error types. The application object shows every ZamError
// that leaves an event handler in a plain message box and lets the loop go on;
// SilentAbort ends the current user action without a word.

class ZamError : public std::runtime_error
{
public:
    explicit ZamError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A statement the database engine rejected (or could not run): passed on to the user.
class EngineError : public ZamError
{
public:
    using ZamError::ZamError;
};

// The database stayed busy with the changes of other programs for longer than
// a change waits for its turn; nothing of the change was stored.
class BusyError : public EngineError
{
public:
    using EngineError::EngineError;
};

// An error of the data-access layer itself (empty statement, no connection,
// unknown field name).
class DatabaseError : public ZamError
{
public:
    using ZamError::ZamError;
};

// A typed text that cannot be read as a number.
class ConversionError : public ZamError
{
public:
    using ZamError::ZamError;
};

// Ends the current user action silently.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
