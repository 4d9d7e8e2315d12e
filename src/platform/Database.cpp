/*
 * Opens an SQLite file or a PostgreSQL database over one Qt connection and runs the program's
 * changes on it as transactions. beginTransaction counts nested levels: the outermost one takes
 * the writers' turn and the engine's lock, and the outermost commit or rollback gives them back
 * through endWriting. The waits of one change draw on a single allowance, which bounds their sum.
 * Engine failures pass through engineFailure, which picks a busy or a general error with a text
 * for the user. Transaction and ReadTogether tie the begin and end calls to a scope.
 */
#include "platform/Database.h"

#include "base/Errors.h"
#include "platform/ConnectionNames.h"
#include "platform/DatabaseCreator.h"
#include "platform/PartialFile.h"
#include "platform/PostgresConnection.h"
#include "platform/SqliteConnection.h"
#include "platform/WritersTurn.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

// "PASSWORD=secret" of the connection parameters gives "secret" for "PASSWORD".
QString parameter(const QStringList &params, const QString &name)
{
    for (const QString &param : params) {
        // Splits at the first equals sign, so a value may contain more of them: "PASSWORD=a=b"
        // gives "a=b". The name is trimmed and compared without case, the value is taken as it
        // stands, and the first match wins.
        const qsizetype equals = param.indexOf(QLatin1Char('='));
        if (equals > 0 && param.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return param.mid(equals + 1);
    }
    return {};
}

// A server's lock wait is set anew once it is this much longer than what is
// left of the change's allowance: one more call for each tenth of a second
// that the change's statements take at most.
constexpr std::chrono::milliseconds lockWaitSlack{100};

} // namespace

// The name stays the same for the object's life, so each reopening registers its connection under
// it again.
TDatabase::TDatabase() : m_connectionName(newConnectionName(QStringLiteral("zam-connection"))) {}

TDatabase::~TDatabase()
{
    close();
}

bool TDatabase::open(const QString &alias, const QStringList &params, std::chrono::milliseconds patience)
{
    QString error;
    std::optional<DatabaseLocation> location = resolveAlias(alias, &error);
    if (!location) {
        // An alias that cannot be resolved also ends the connection that was open before, as a
        // failed open by location does.
        close();
        m_lastError = error;
        return false;
    }
    location->password = parameter(params, QStringLiteral("PASSWORD"));
    // The user name of the alias goes first; the parameter only fills a gap. The password comes
    // from the parameters alone.
    if (location->user.isEmpty())
        location->user = parameter(params, QStringLiteral("USER NAME"));
    return open(*location, patience);
}

bool TDatabase::openFile(const QString &fileName)
{
    return open(DatabaseLocation::sqliteFile(fileName));
}

bool TDatabase::open(const DatabaseLocation &location, std::chrono::milliseconds patience)
{
    // Clears what belongs to the former connection, such as known ids, open levels and the turn,
    // before the new one is set up.
    close();
    m_location = location;
    m_lastError.clear();
    QString error;
    if (location.engine == DatabaseEngine::SQLite) {
        const QFileInfo file(location.file);
        // Checked before SQLite sees the path, because by default it creates a missing file
        // instead of failing.
        if (!file.isFile()) {
            m_lastError = !file.exists() ? QStringLiteral("The database file %1 does not exist.").arg(location.describe())
                : file.isDir()           ? QStringLiteral("%1 is a folder, not a database file.").arg(location.describe())
                                         : QStringLiteral("%1 is not a database file.").arg(location.describe());
            return false;
        }
        // SQLite accepts a file of 0 bytes as an empty database, so it is turned away here with a
        // clearer reason.
        if (file.size() == 0) {
            m_lastError = QStringLiteral("%1 is ").arg(location.describe()) + emptyFileLeft();
            return false;
        }
        m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        // Reading the tables waits for a writer in the middle of its commit.
        if (!openSqliteFile(m_connection, location.file, patience, m_readOnly, error))
            return failOpen(error);
        // Beside the file itself, where every program that reaches it by
        // whatever link finds the same turn (as SQLite finds one journal).
        if (!m_readOnly)
            m_turn = std::make_unique<WritersTurn>(file.canonicalFilePath());
    } else {
        m_connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
        if (!openPostgresDatabase(m_connection, location, error, windowsStatementLimit))
            return failOpen(error);
        // The socket must be known before the first watchCall, which passes it on.
        m_serverSocket = postgresSocket(m_connection);
        const ServerCallWatch watch = watchCall();
        m_countsKeyChanges = countsPostgresKeyChanges(m_connection);
    }
    // The password is kept no longer than the login needs it.
    m_location.password.clear();
    m_connection.setPassword(QString());
    if (!loadColumnTypes())
        return false;
    // The caller's patience covers opening and reading the tables; from here on a statement waits
    // by windowsTurnWait.
    if (m_location.engine == DatabaseEngine::SQLite)
        setSqliteBusyWait(m_connection, windowsTurnWait);
    return true;
}

bool TDatabase::failOpen(const QString &reason)
{
    // Callers return this result directly. close leaves m_lastError alone, so the reason can still
    // be read afterwards.
    m_lastError = QStringLiteral("The database %1 cannot be opened: %2").arg(m_location.describe(), reason);
    close();
    return false;
}

bool TDatabase::loadColumnTypes()
{
    const ServerCallWatch watch = watchCall();
    QString error;
    std::optional<ColumnTypes> types = m_location.engine == DatabaseEngine::SQLite
        ? sqliteColumnTypes(m_connection, error)
        : postgresColumnTypes(m_connection, error);
    if (!types) {
        // The failure is asked for while the connection still exists, since failOpen closes it.
        if (m_location.engine == DatabaseEngine::SQLite && sqliteFailureOf(m_connection) == SqliteFailure::Busy)
            return failOpen(QStringLiteral(
                "it is busy: another program holds it locked in the middle of storing a change (or stopped "
                "there). Try again in a moment; if it stays busy, end the program that holds it."));
        return failOpen(error);
    }
    if (types->isEmpty())
        return failOpen(QStringLiteral("it holds no tables."));
    // One known table is enough to accept the database. Case is ignored because PostgreSQL folds
    // unquoted names to lower case.
    const QStringList tables = m_connection.tables();
    const QStringList ours = schemaTables();
    if (std::none_of(ours.cbegin(), ours.cend(),
                     [&](const QString &table) { return tables.contains(table, Qt::CaseInsensitive); }))
        return failOpen(QStringLiteral("it holds tables of another program, none of Zamolin Analyser's."));
    m_translator.setColumns(std::move(*types));
    return true;
}

void TDatabase::close()
{
    if (m_connection.isValid()) {
        m_connection.close();
        // Qt wants no QSqlDatabase object left on a connection when removeDatabase is called, so
        // the member is emptied first.
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    m_translator.setColumns({});
    m_statements.clear();
    m_readOnly = false;
    m_countsKeyChanges = false;
    m_sharedRead = false;
    m_knownTakenIds.clear();
    m_dataVersion = -1;
    m_transactionDepth = 0;
    m_transactionFailed = false;
    // Steps still waiting for a commit are dropped without being run.
    m_whenCommitted.clear();
    m_statementLimit = windowsStatementLimit;
    m_serverSocket = -1;
    m_serverGaveUp = false;
    m_turn.reset();
    m_allowance = nullptr;
    m_ownAllowance.reset();
}

bool TDatabase::connected() const
{
    return m_connection.isValid() && m_connection.isOpen();
}

void TDatabase::setKind(DatabaseKind kind)
{
    m_translator.setKind(kind);
}

TranslatedStatement TDatabase::translate(const QString &sql)
{
    return m_translator.translate(sql);
}

int TDatabase::fieldIndex(const QString &preparedSql, const QSqlRecord &record, const QString &name)
{
    // Asks the statement cache first and falls back to a search by name, which gives -1 for a
    // column the record lacks.
    const std::optional<int> known = m_statements.columnIndex(preparedSql, record, name);
    return known ? *known : record.indexOf(name);
}

void TDatabase::noteWrite(const TranslatedStatement &statement)
{
    using Kind = TranslatedStatement::Kind;
    const QString table = statement.table.toUpper();
    // The key column is named after its table with a 1 added: table "raum" has the key "RAUM1".
    const QString key = table + QLatin1Char('1');
    const bool keyChanged = statement.kind == Kind::Update
        && std::any_of(statement.setColumns.cbegin(), statement.setColumns.cend(),
                       [&](const QString &c) { return c.compare(key, Qt::CaseInsensitive) == 0; });
    // Only a deletion or a changed key can free an id. An insert merely takes one, so the ids
    // known as taken stay taken.
    if (statement.kind != Kind::Delete && !keyChanged)
        return;
    m_knownTakenIds.remove(table);
    if (m_countsKeyChanges) {
        const ServerCallWatch watch = watchCall();
        // Held only for its lifetime: until the block ends, the time spent counts against the
        // change's allowance.
        const std::optional<WaitingTime> lockWaits = lockWaitsOfStatement();
        notePostgresKeyChange(m_connection);
    }
}

qint64 TDatabase::dataVersion()
{
    if (m_location.engine == DatabaseEngine::PostgreSQL) {
        const ServerCallWatch watch = watchCall();
        const std::optional<WaitingTime> lockWaits = lockWaitsOfStatement();
        return m_countsKeyChanges ? postgresKeyChanges(m_connection) : -1;
    }
    // SQLite changes this number when another connection has altered the file, not for this
    // connection's own commits; noteWrite takes care of those. -1 stands for unknown.
    QSqlQuery query(m_connection);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

int TDatabase::knownTakenIds(const QString &table)
{
    const qint64 version = dataVersion();
    // An unknown version clears the counts at every call, since nothing then shows whether they
    // still hold. With version 7 stored and 7 read they are kept; with 8 they go.
    if (version != m_dataVersion || version < 0) {
        m_knownTakenIds.clear(); // another connection may have freed ids
        m_dataVersion = version;
    }
    return m_knownTakenIds.value(table.toUpper(), 0);
}

void TDatabase::setKnownTakenIds(const QString &table, int count)
{
    // Stored under the upper-case name, as knownTakenIds and noteWrite look it up.
    m_knownTakenIds.insert(table.toUpper(), count);
}

void TDatabase::checkWritable() const
{
    if (m_readOnly)
        throw EngineError(QStringLiteral("The database %1 is open only for reading: this user may not change the "
                                         "file or its folder. Nothing was changed.")
                              .arg(m_location.describe()));
}

void TDatabase::beginTransaction(std::chrono::seconds statementLimit)
{
    if (!connected())
        throw DatabaseError(QStringLiteral("No database connection"));
    // Stands before the depth is raised, so a refused change leaves the count as it was.
    checkWritable();
    // An inner begin only raises the count, and its statementLimit has no effect; the outermost
    // limit holds for the whole change.
    if (m_transactionDepth++ > 0)
        return;
    // SQLite allows no BEGIN inside an open transaction, so a shared read has to end first.
    endSharedRead();
    m_transactionFailed = false;
    try {
        beginWriting(statementLimit);
    } catch (...) {
        // When this throws out of Transaction's constructor, its destructor does not run, so the
        // level and the turn are given back here.
        m_transactionDepth = 0;
        endWriting();
        throw;
    }
}

void TDatabase::setWaitAllowance(WaitAllowance *allowance)
{
    // Not owned: the allowance must outlive the changes that use it. With null, the next change
    // gets one of its own.
    m_sharedAllowance = allowance;
}

void TDatabase::beginWriting(std::chrono::seconds statementLimit)
{
    // Every call of the transaction, the first included, has its limit.
    m_statementLimit = statementLimit;
    const ServerCallWatch watch = watchCall();
    // A shared allowance lets several changes draw on one sum of waiting; otherwise each starts
    // afresh with windowsTurnWait.
    m_allowance = m_sharedAllowance ? m_sharedAllowance : &m_ownAllowance.emplace(windowsTurnWait);
    if (m_location.engine == DatabaseEngine::SQLite) {
        if (m_turn) {
            // Counts the wait for the turn against the allowance. The turn comes before the file's
            // lock, so programs that queue do not compete for the lock.
            const WaitingTime waiting(*m_allowance);
            if (!m_turn->take(m_allowance->endOfAWaitBeginningNow()))
                throw BusyError(busyText(m_allowance->waited()));
        }
        // An SQLite file has one writer at a time: take its lock at once
        // (waiting for a writer that does not queue, such as SQLite's shell),
        // not at the first write. The lock, a statement that must write pages
        // out early and the commit, which waits for the readers to finish,
        // draw on the same allowance.
        setSqliteBusyAllowance(m_connection, *m_allowance);
        QSqlQuery begin(m_connection);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throwEngineError(begin.lastError());
        return;
    }
    if (!m_connection.transaction())
        throwEngineError(m_connection.lastError());
    // Kept so that lockWaitsOfStatement can tell how far the server's setting has fallen behind
    // the allowance.
    m_serverLockWait = serverLockWait();
    QSqlError error;
    bool locked = false;
    {
        const WaitingTime waiting(*m_allowance);
        locked = lockForWriting(m_connection, statementLimit, m_serverLockWait, error);
    }
    if (!locked) {
        // The transaction has begun although the lock was not obtained, so it must be ended before
        // the error leaves.
        m_connection.rollback();
        throwEngineError(error);
    }
}

std::chrono::milliseconds TDatabase::serverLockWait() const
{
    // Takes the smaller of the fixed wait and what is left. Rounding up keeps a small remainder
    // from becoming 0: 0.4 ms gives 1 ms.
    return std::chrono::ceil<std::chrono::milliseconds>(
        std::min<WaitAllowance::Clock::duration>(postgresLockWait, m_allowance->left()));
}

std::optional<WaitingTime> TDatabase::lockWaitsOfStatement()
{
    // Outside a change there is no allowance to charge, and SQLite's waits are charged through the
    // setting made in beginWriting.
    if (!m_allowance || m_location.engine != DatabaseEngine::PostgreSQL)
        return std::nullopt;
    const std::chrono::milliseconds wait = serverLockWait();
    // Saves a server call while the difference is small: with 5000 ms set, 4950 ms left changes
    // nothing, while 4900 ms left sets the wait anew.
    if (m_serverLockWait - wait >= lockWaitSlack) {
        QSqlError error;
        if (!limitPostgresLockWait(m_connection, wait, error))
            throwEngineError(error);
        m_serverLockWait = wait;
    }
    // The caller keeps the result alive across its statement; the time until it is destroyed is
    // what counts as waited.
    return std::optional<WaitingTime>(std::in_place, *m_allowance);
}

std::chrono::steady_clock::duration TDatabase::waitedForTurn(std::chrono::milliseconds outsideAChange) const
{
    // Within a change this is the sum of all its waits so far; outside one, the caller's fixed
    // limit stands in for it.
    return m_allowance ? m_allowance->waited() : outsideAChange;
}

void TDatabase::endWriting()
{
    m_statementLimit = windowsStatementLimit;
    if (m_location.engine == DatabaseEngine::SQLite) {
        // The connection goes back to the fixed wait before the allowance it was drawing on is
        // destroyed below.
        setSqliteBusyWait(m_connection, windowsTurnWait);
        // Released after the commit or rollback, so that the next program in the queue finds the
        // file's lock free.
        if (m_turn)
            m_turn->release();
    }
    m_allowance = nullptr;
    m_ownAllowance.reset();
}

void TDatabase::commitTransaction()
{
    if (m_transactionDepth <= 0)
        return;
    // An inner commit stores nothing yet: with two levels open, the first commit lowers the count
    // to 1 and the second one stores.
    if (--m_transactionDepth > 0)
        return;
    // Taken before the commit, so that a commit that fails forgets them.
    const std::vector<std::function<void()>> committed = std::exchange(m_whenCommitted, {});
    const ServerCallWatch watch = watchCall();
    // Runs on every way out, also after a throw. The error is built before that, so its text still
    // sees this change's limit and waits.
    const auto writingEnds = qScopeGuard([this] { endWriting(); });
    // An inner level was rolled back, so the outer commit stores nothing at all, rather than half
    // of the change.
    if (m_transactionFailed) {
        m_connection.rollback();
        // The counts may rest on rows that the rollback has just removed.
        m_knownTakenIds.clear();
        throw EngineError(QStringLiteral("A part of the change failed; nothing was stored."));
    }
    if (m_location.engine == DatabaseEngine::SQLite) {
        commitFile();
    } else if (!m_connection.commit()) {
        // Copied first, because the rollback may replace the connection's last error.
        const QSqlError error = m_connection.lastError();
        m_connection.rollback();
        m_knownTakenIds.clear();
        throwEngineError(error);
    }
    // Reached only after a successful commit. The depth is 0 by now, but endWriting has not yet
    // run.
    for (const std::function<void()> &step : committed)
        step();
}

void TDatabase::commitFile()
{
    // Run here rather than by the driver, which leaves SQLite's code out of
    // a failed COMMIT: a commit that waited in vain for another program's
    // readers is busy, as any other wait.
    QSqlQuery commit(m_connection);
    if (commit.exec(QStringLiteral("COMMIT")))
        return;
    // Built before finish and rollback, while the connection still holds SQLite's code for the
    // failed COMMIT.
    const std::exception_ptr failure = engineFailure(commit.lastError());
    commit.finish();
    // SQLite leaves the transaction open when a COMMIT fails as busy, so it is ended explicitly.
    m_connection.rollback();
    m_knownTakenIds.clear();
    std::rethrow_exception(failure);
}

void TDatabase::rollbackTransaction()
{
    if (m_transactionDepth <= 0)
        return;
    // An inner level cannot be undone alone. It marks the whole change as failed, and the
    // outermost commit then rolls back and throws.
    if (--m_transactionDepth > 0) {
        m_transactionFailed = true;
        return;
    }
    const ServerCallWatch watch = watchCall();
    m_connection.rollback();
    endWriting();
    m_knownTakenIds.clear();
    m_whenCommitted.clear();
}

void TDatabase::whenCommitted(std::function<void()> step)
{
    // Without an open change the step runs at once. Otherwise it waits for the outermost commit,
    // in order of arrival, and a rollback discards it.
    if (m_transactionDepth == 0)
        step();
    else
        m_whenCommitted.push_back(std::move(step));
}

ServerCallWatch TDatabase::watchCall()
{
    // The grace on top of the statement limit gives the server time to stop the statement itself
    // and report it before the call is given up.
    return ServerCallWatch(m_serverSocket, m_statementLimit + postgresUnansweredGrace, m_serverGaveUp);
}

void TDatabase::throwEngineError(const QSqlError &error) const
{
    // engineFailure returns the exception instead of throwing it, so commitFile can build it
    // before the rollback and throw it after.
    std::rethrow_exception(engineFailure(error));
}

std::exception_ptr TDatabase::engineFailure(const QSqlError &error) const
{
    // Comes first, since after an abandoned call the error itself no longer tells the cause.
    if (m_serverGaveUp)
        return std::make_exception_ptr(
            EngineError(postgresUnansweredText(m_location, m_statementLimit + postgresUnansweredGrace)
                        + QStringLiteral(" Start the program again once the server answers.")));
    if (m_location.engine == DatabaseEngine::PostgreSQL) {
        if (isPostgresLockTimeout(error))
            return std::make_exception_ptr(BusyError(busyText(waitedForTurn(postgresLockWait))));
        if (isPostgresStatementTimeout(error))
            return std::make_exception_ptr(
                EngineError(QStringLiteral("The database server stopped a statement of this action after %1 "
                                           "seconds, the longest it may take; the action was not carried out.")
                                .arg(m_statementLimit.count())));
        return std::make_exception_ptr(EngineError(error.text()));
    }
    // Judged from the connection as well as the error, so it must be asked before another
    // statement runs.
    switch (sqliteFailureOf(m_connection, error)) {
    case SqliteFailure::Busy:
        return std::make_exception_ptr(BusyError(busyText(waitedForTurn(windowsTurnWait))));
    case SqliteFailure::FileGone:
        return std::make_exception_ptr(EngineError(
            QStringLiteral("The database file %1 was removed or replaced while this program had it open. Nothing of "
                           "this action was stored; start the program again to work on the file that is there now.")
                .arg(m_location.describe())));
    case SqliteFailure::DiskFull:
        return std::make_exception_ptr(EngineError(
            QStringLiteral("The disk that holds the database file %1 is full. Nothing of this action was stored; "
                           "make room on the disk and try again.")
                .arg(m_location.describe())));
    case SqliteFailure::Other:
        break;
    }
    return std::make_exception_ptr(EngineError(error.text()));
}

QString TDatabase::busyText(std::chrono::steady_clock::duration waited) const
{
    // The wait is rounded to whole seconds: 1.6 seconds are reported as 2.
    return QStringLiteral("The database %1 is busy: other programs are changing it, and this action did not get its "
                          "turn within %2 seconds. Nothing was changed; try again in a moment.")
        .arg(m_location.describe())
        .arg(std::chrono::round<std::chrono::seconds>(waited).count());
}

// One read transaction spans several queries, so SQLite need not lock the file for each. If it
// cannot begin, m_sharedRead stays false and the queries run singly.
void TDatabase::beginSharedRead()
{
    // A server's readers take no locks that writers wait for.
    if (m_location.engine == DatabaseEngine::SQLite && connected() && m_transactionDepth == 0 && !m_sharedRead)
        m_sharedRead = m_connection.transaction();
}

void TDatabase::endSharedRead()
{
    // beginTransaction may have ended the shared read already; a second end then does nothing.
    if (!m_sharedRead)
        return;
    m_sharedRead = false;
    m_connection.commit();
}

Transaction::Transaction(TDatabase &database, std::chrono::seconds statementLimit) : m_database(database)
{
    m_database.beginTransaction(statementLimit);
}

Transaction::~Transaction()
{
    // Leaving the scope without commit, by return or exception, undoes the change or marks the
    // outer one as failed.
    if (!m_done)
        m_database.rollbackTransaction();
}

void Transaction::commit()
{
    // Set before the call, because a commit that throws has already rolled back and given up its
    // level.
    m_done = true;
    m_database.commitTransaction();
}

ReadTogether::ReadTogether(TDatabase &database) : m_database(database)
{
    m_database.beginSharedRead();
    m_since.start();
}

ReadTogether::~ReadTogether()
{
    m_database.endSharedRead();
}

void ReadTogether::yieldToWriters()
{
    // Cheap enough to call between any two reads, since it acts only once the share is used up.
    if (m_since.elapsed() < longestShareMs)
        return;
    // Ending the read lets a waiting writer commit. Rows read after this may therefore differ from
    // those read before.
    m_database.endSharedRead();
    m_database.beginSharedRead();
    m_since.restart();
}
