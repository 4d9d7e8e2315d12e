#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/ServerCallWatch.h"
#include "platform/SqlTranslator.h"
#include "platform/StatementCache.h"
#include "platform/WaitAllowance.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class WritersTurn;

// How long one statement of an action may run on a database server before the
// server stops it (a file has no such limit): the windows read a large
// database in a few seconds at most, the statements of a job intake take far
// less, so that a server that stalls is noticed soon.
inline constexpr std::chrono::seconds windowsStatementLimit{30};
inline constexpr std::chrono::seconds intakeStatementLimit{10};

// How long an action of a window waits in all, for its turn while other
// programs change the database and for the locks they hold, before it says
// that the database is busy. Its own work does not count.
inline constexpr std::chrono::seconds windowsTurnWait{5};

// The connection to the program's database, reached through an alias
// (resolveAlias): an SQLite file or a database on a PostgreSQL server.
class TDatabase
{
public:
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase &) = delete;
    TDatabase &operator=(const TDatabase &) = delete;

    // Opens the database behind `alias`. `params` are the connection
    // parameters ("USER NAME=", "PASSWORD=..."): a server takes the password
    // (and the user name, when the alias names none) for its login; a file
    // has no login. False, with lastError(), when the database cannot be
    // opened; a missing file is an error, never a new empty database, and a
    // server that does not answer is given up after a few seconds. A file
    // that another program holds locked meanwhile (in the middle of its
    // commit) is waited for up to `patience`. Opening changes nothing in the
    // database (a file's journal mode included).
    bool open(const QString &alias, const QStringList &params = {},
              std::chrono::milliseconds patience = windowsTurnWait);
    bool open(const DatabaseLocation &location, std::chrono::milliseconds patience = windowsTurnWait);
    bool openFile(const QString &fileName);
    void close();
    bool connected() const;
    QString lastError() const { return m_lastError; }
    const DatabaseLocation &location() const { return m_location; }
    DatabaseEngine engine() const { return m_location.engine; }
    // The file is open only for reading (this user may not write it, or its
    // folder); every change then fails with an EngineError that says so.
    bool readOnly() const { return m_readOnly; }
    void checkWritable() const;

    // The SQL form the statements are read in. The program sets it through
    // setDatabaseKind (data/UnitVariables.h), which sets the form it writes
    // its statements in alongside.
    void setKind(DatabaseKind kind);
    DatabaseKind kind() const { return m_translator.kind(); }

    // `sql` as the engine runs it.
    TranslatedStatement translate(const QString &sql);
    // The position of the field `name` (case ignored) in `record`, the result
    // of the prepared statement `preparedSql`; -1 when it holds no such field.
    int fieldIndex(const QString &preparedSql, const QSqlRecord &record, const QString &name);
    QSqlDatabase &connection() { return m_connection; }

    // Called after every statement that changed rows.
    void noteWrite(const TranslatedStatement &statement);

    // Ids 1..n of `table` are all taken (0: nothing known). The lowest free id
    // is searched above that prefix only; any deletion, a rollback or a
    // deletion by another connection forgets what is known.
    int knownTakenIds(const QString &table);
    void setKnownTakenIds(const QString &table, int count);

    // A change of several rows. Transactions nest: only the outermost one
    // begins and commits. It begins by taking the database's lock for writers,
    // so writers of several programs follow one another and none of them finds
    // the same free id or the same missing row as another. A lock that another
    // program holds for longer than a few seconds ends it with a BusyError.
    // Each statement until the end of the outermost transaction may run for
    // `statementLimit` on a server. On a file, writers queue for their turn in
    // the order they come (WritersTurn). Every wait of the transaction, for
    // its turn, the lock, pages written out early, the readers at its commit,
    // a server's locks, draws on one WaitAllowance (setWaitAllowance); a
    // BusyError tells how long it waited in all.
    void beginTransaction(std::chrono::seconds statementLimit = windowsStatementLimit);
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // Runs `step` once the change under way is stored: at once outside a
    // transaction, else right after the outermost one has committed. A
    // rollback, a failed commit or close() forgets it, so that what a window
    // holds takes the values of a change only when they are stored. A step
    // only takes values into memory; what it refers to must outlive the
    // transaction.
    void whenCommitted(std::function<void()> step);

    // A run of reads under one lock of the engine instead of one lock per
    // statement (an SQLite file; outside a transaction). A change begun
    // meanwhile ends it first.
    void beginSharedRead();
    void endSharedRead();

    // What the transactions begun meanwhile draw their waits from:
    // `allowance`, shared by all of them (an action that must not fail and
    // tries again, such as a job intake; see retryWhileBusy), or, without
    // one, windowsTurnWait of each transaction's own. On a server a writer
    // waits for a lock postgresLockWait at most at one go.
    void setWaitAllowance(WaitAllowance *allowance);

    // Made for the time a statement of this connection runs. On a server,
    // inside a change, where a program outside the writers' queue may hold a
    // lock the statement needs: the wait for it ends with the change's
    // allowance, and the statement's whole time counts as waited, since the
    // server does not tell a statement's waiting from its work. Nothing on
    // a file, whose waits are counted as they happen, or outside a change.
    [[nodiscard]] std::optional<WaitingTime> lockWaitsOfStatement();

    // Watches a call to a server (nothing for a file): a server that leaves it
    // unanswered long after the statement limit is given up.
    ServerCallWatch watchCall();
    // Passes on the error the engine reported: as a BusyError when another
    // program kept the lock, said plainly when the server stopped a statement
    // at its limit or was given up, when the file was removed or replaced
    // meanwhile or its disk is full, as the engine says it otherwise. Called
    // at once after the failing call, since a file's engine tells some of its
    // errors only until the next call.
    [[noreturn]] void throwEngineError(const QSqlError &error) const;
    // What an action that did not get its turn within `waited` tells.
    QString busyText(std::chrono::steady_clock::duration waited) const;

private:
    bool loadColumnTypes();
    // Changes when rows may have been removed by another connection.
    qint64 dataVersion();
    void beginWriting(std::chrono::seconds statementLimit);
    bool failOpen(const QString &reason);
    // What the engine's failure `error`, just reported, is to the user.
    std::exception_ptr engineFailure(const QSqlError &error) const;
    void commitFile();
    // Ends a transaction's hold on the file: its turn and its waits.
    void endWriting();
    // How long the transaction under way has waited in all; outside one,
    // `outsideAChange`, the wait of a single statement.
    std::chrono::steady_clock::duration waitedForTurn(std::chrono::milliseconds outsideAChange) const;
    // How long a server may let the next lock wait of the change last.
    std::chrono::milliseconds serverLockWait() const;

    QString m_connectionName;
    QSqlDatabase m_connection;
    DatabaseLocation m_location;
    QString m_lastError;
    SqlTranslator m_translator{DatabaseKind::Access, {}};
    StatementCache m_statements; // where the fields of results stand
    QHash<QString, int> m_knownTakenIds;
    qint64 m_dataVersion = -1;
    bool m_readOnly = false;
    bool m_countsKeyChanges = false; // a server database that counts them
    bool m_sharedRead = false;
    int m_transactionDepth = 0;
    bool m_transactionFailed = false;
    std::vector<std::function<void()>> m_whenCommitted; // waiting for the outermost commit
    std::chrono::seconds m_statementLimit = windowsStatementLimit; // the limit that holds now
    int m_serverSocket = -1;
    std::atomic<bool> m_serverGaveUp = false;
    std::unique_ptr<WritersTurn> m_turn; // a file that this program may change
    WaitAllowance *m_sharedAllowance = nullptr; // see setWaitAllowance
    std::optional<WaitAllowance> m_ownAllowance;
    WaitAllowance *m_allowance = nullptr; // of the transaction under way
    std::chrono::milliseconds m_serverLockWait{}; // what the server lets each lock wait last now
};

// Runs a user action that writes several rows as one transaction: stored whole
// or, when the guard is left without commit() (an error), not at all.
class Transaction
{
public:
    explicit Transaction(TDatabase &database, std::chrono::seconds statementLimit = windowsStatementLimit);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    TDatabase &m_database;
    bool m_done = false;
};

// Reads many statements in a row faster (a walk over many outputs). Other
// programs cannot write while the reads are shared, so a long walk lets them
// in between its steps with yieldToWriters().
class ReadTogether
{
public:
    explicit ReadTogether(TDatabase &database);
    ~ReadTogether();
    ReadTogether(const ReadTogether &) = delete;
    ReadTogether &operator=(const ReadTogether &) = delete;
    // Ends the shared reads when they have lasted a while, and starts anew.
    void yieldToWriters();

private:
    static constexpr qint64 longestShareMs = 50;
    TDatabase &m_database;
    QElapsedTimer m_since;
};
