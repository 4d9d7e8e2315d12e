/*
 * Works on SQLite files through Qt's QSQLITE driver and reaches past it, by the raw sqlite3
 * handle, for a collation, a busy handler, extended error codes and stepping a statement directly.
 * Opening settles the access mode first, then opens, then installs the collation, so a connection
 * is handed over only once its texts compare without case. Nothing is kept here between calls:
 * collation and lock waiting belong to the SQLite connection and have to be set up again on each
 * newly opened one.
 */
#include "platform/SqliteConnection.h"

#include "base/Errors.h"

#include <QChar>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace {

// Borrows the driver's pointer, which stays the driver's to close. The type name is compared
// before the cast because another driver's handle holds a different pointer type; such a handle,
// or none, gives nullptr.
sqlite3 *handleOf(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// The code point of the UTF-8 text `s` at `at`, moving `at` past it; a byte
// that starts no valid sequence stands for itself.
char32_t nextCodePoint(const unsigned char *s, int n, int &at)
{
    const unsigned char lead = s[at];
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A stray continuation byte (0x80 to 0xBF) also counts as length 1, and a sequence cut off by
    // the end of the text is never read past `n`.
    if (length == 1 || at + length > n) {
        ++at;
        return lead;
    }
    // The shift leaves the payload bits of the lead byte: for C3 A9 the mask is 0x1F, C3 gives 3,
    // and 3 << 6 | 0x29 is U+00E9.
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = s[at + i];
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so the bytes after it are read again from their own start.
            ++at;
            return lead;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    at += length;
    return codePoint;
}

// Folds to lower case because the order depends on it: "_" (0x5F) sorts before "a" (0x61), but
// would sort after "A" (0x41) if letters were folded to upper case.
char32_t foldedAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Compares the texts by their case-folded code points; at equal folded
// letters the shorter text comes first.
int compareWithoutCase(void *, int n1, const void *text1, int n2, const void *text2)
{
    const auto *s1 = static_cast<const unsigned char *>(text1);
    const auto *s2 = static_cast<const unsigned char *>(text2);
    int i = 0;
    int j = 0;
    while (i < n1 && j < n2) {
        char32_t a;
        char32_t b;
        // A shortcut for plain ASCII. It has to fold exactly as the general branch does, or the
        // order would contradict itself and index lookups could miss rows.
        if (s1[i] < 0x80 && s2[j] < 0x80) {
            a = foldedAscii(s1[i++]);
            b = foldedAscii(s2[j++]);
        } else {
            a = QChar::toCaseFolded(nextCodePoint(s1, n1, i));
            b = QChar::toCaseFolded(nextCodePoint(s2, n2, j));
        }
        if (a != b)
            return a < b ? -1 : 1;
    }
    // At most one text has anything left here: "ab" against "ABC" leaves only the second with a
    // rest and gives -1.
    const bool rest1 = i < n1;
    const bool rest2 = j < n2;
    return rest1 == rest2 ? 0 : rest1 ? 1 : -1;
}

// This user may change the file, and create the rollback journal beside it.
bool mayWrite(const QString &fileName)
{
    const QByteArray file = QFile::encodeName(fileName);
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    // AT_EACCESS asks for the effective user, whose rights count when the file is opened. Creating
    // an entry in a folder takes both write and search permission.
    return ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) == 0
        && ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

} // namespace

bool ignoreCaseOfEveryLetter(QSqlDatabase &connection)
{
    sqlite3 *handle = handleOf(connection);
    if (!handle)
        return false;
    for (const char *name : {"ZAM_NOCASE", "NOCASE"}) {
        if (sqlite3_create_collation_v2(handle, name, SQLITE_UTF8, nullptr, compareWithoutCase, nullptr) != SQLITE_OK)
            return false;
    }
    return true;
}

bool openSqliteFile(QSqlDatabase &connection, const QString &fileName, std::chrono::milliseconds busyWait,
                    bool &readOnly, QString &error)
{
    // A missing file fails this check too, so it is opened for reading only, which makes the open
    // fail instead of creating an empty database.
    readOnly = !mayWrite(fileName);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyWait.count());
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    connection.setDatabaseName(fileName);
    // Qt applies the options during open(), so they must be set before it.
    connection.setConnectOptions(options);
    if (!connection.open()) {
        error = connection.lastError().text();
        return false;
    }
    // A file on a medium that cannot be written is opened for reading by SQLite itself.
    sqlite3 *handle = handleOf(connection);
    // Compared with 1 because SQLite answers -1 for an unknown database name.
    if (handle && sqlite3_db_readonly(handle, "main") == 1)
        readOnly = true;
    if (!ignoreCaseOfEveryLetter(connection)) {
        error = QStringLiteral("The text comparison cannot be set up.");
        connection.close();
        return false;
    }
    return true;
}

std::optional<ColumnTypes> sqliteColumnTypes(QSqlDatabase &connection, QString &error)
{
    QSqlQuery tables(connection);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        error = tables.lastError().text();
        return std::nullopt;
    }
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    ColumnTypes types;
    for (const QString &table : std::as_const(names)) {
        QSqlQuery columns(connection);
        if (!columns.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            error = columns.lastError().text();
            return std::nullopt;
        }
        // Column 1 of table_info is the name, column 2 the declared type. A name found in several
        // tables keeps the type inserted last.
        while (columns.next())
            types.insert(columns.value(1).toString().toUpper(), columnTypeOf(columns.value(2).toString()));
    }
    return types;
}

namespace {

// A column of the current row of an SQLite statement, as Qt's driver reads it.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    // Goes by the storage class of this very value, since SQLite lets the rows of one column
    // differ in type. Texts and blobs are copied, so the result outlives the next step.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_NULL:
        return {};
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

// A view of whatever row the statement stands on, so one object serves all rows. It owns neither
// statement nor positions; both must outlive it. Callers' column numbers index `positions`: with
// {2, 0}, column 0 reads the statement's column 2.
class StatementRow : public TRow
{
public:
    StatementRow(sqlite3_stmt *statement, const QList<int> &positions) : m_statement(statement), m_positions(positions)
    {
    }
    TField field(int column) const override { return TField(columnValue(m_statement, m_positions.at(column))); }
    qint64 largeInt(int column) const override
    {
        const int at = m_positions.at(column);
        if (sqlite3_column_type(m_statement, at) == SQLITE_INTEGER)
            return sqlite3_column_int64(m_statement, at);
        return TRow::largeInt(column);
    }
    TDateTime dateTime(int column) const override
    {
        const int at = m_positions.at(column);
        TDateTime value = zeroDate;
        // Parses the text in SQLite's own memory without a QString; a value of another type, or a
        // text that does not parse, goes to the base class.
        if (sqlite3_column_type(m_statement, at) == SQLITE_TEXT
            && fromStoredForm(QUtf8StringView(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, at)),
                                              sqlite3_column_bytes(m_statement, at)),
                              value))
            return value;
        return TRow::dateTime(column);
    }

private:
    sqlite3_stmt *m_statement;
    const QList<int> &m_positions;
};

} // namespace

bool readRestOfSqliteRows(QSqlQuery &query, const QList<int> &positions,
                          const std::function<void(const TRow &row)> &each)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    if (!statement)
        return false;
    const StatementRow row(statement, positions);
    int stepped = SQLITE_ROW;
    // Steps before handing over, so the row already read is not repeated. `row` is valid only
    // during the call of `each`.
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW)
        each(row);
    if (stepped != SQLITE_DONE)
        throw EngineError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    return true;
}

// SQLite keeps one busy handler per connection, so this also drops an allowance set earlier. The
// clamp keeps a long wait from turning negative as an int, which would mean no waiting.
void setSqliteBusyWait(QSqlDatabase &connection, std::chrono::milliseconds busyWait)
{
    if (sqlite3 *handle = handleOf(connection))
        sqlite3_busy_timeout(handle, int(std::clamp<qint64>(busyWait.count(), 0, INT_MAX)));
}

namespace {

// Waits a little longer at each of SQLite's calls for a lock that another
// connection holds, as SQLite's own busy timeout does, as long as the
// allowance lasts; 0 gives up.
int waitWithinAllowance(void *allowance, int calls)
{
    using namespace std::chrono_literals;
    static constexpr std::chrono::milliseconds pauses[] = {1ms,  2ms,  5ms,  10ms, 15ms, 20ms,
                                                           25ms, 25ms, 25ms, 50ms, 50ms, 100ms};
    WaitAllowance &waits = *static_cast<WaitAllowance *>(allowance);
    if (waits.isSpent())
        return 0;
    // `calls` counts from 0 for each lock: the fourth call pauses 10 ms, the twelfth and later
    // ones 100 ms.
    const std::chrono::milliseconds pause = pauses[std::min<size_t>(size_t(calls), std::size(pauses) - 1)];
    const WaitingTime waiting(waits);
    // Never sleeps beyond the allowance: with 30 ms left, a pause of 100 ms becomes 30 ms.
    std::this_thread::sleep_for(std::min<WaitAllowance::Clock::duration>(pause, waits.left()));
    return 1;
}

} // namespace

void setSqliteBusyAllowance(QSqlDatabase &connection, WaitAllowance &allowance)
{
    // Replaces the timeout set at opening; SQLite keeps only the address of `allowance`.
    if (sqlite3 *handle = handleOf(connection))
        sqlite3_busy_handler(handle, waitWithinAllowance, &allowance);
}

SqliteFailure sqliteFailureOf(const QSqlDatabase &connection, const QSqlError &error)
{
    // The connection keeps the extended code of its last failure (a file
    // that moved is a kind of "read-only"); the code the driver reported
    // wins where the connection has gone on since.
    sqlite3 *handle = handleOf(connection);
    int code = handle ? sqlite3_extended_errcode(handle) : SQLITE_OK;
    bool reported = false;
    const int reportedCode = error.nativeErrorCode().toInt(&reported);
    // Only the low bytes, the primary codes, are compared: a reported 8 leaves the connection's
    // more exact 1032 (SQLITE_READONLY_DBMOVED) in place, while a reported 5 replaces it.
    if (reported && reportedCode != SQLITE_OK && (reportedCode & 0xFF) != (code & 0xFF))
        code = reportedCode;
    // Tested before the mask below, which would reduce it to plain SQLITE_READONLY and so to
    // Other.
    if (code == SQLITE_READONLY_DBMOVED)
        return SqliteFailure::FileGone;
    switch (code & 0xFF) {
    case SQLITE_BUSY:
        return SqliteFailure::Busy;
    case SQLITE_FULL:
        return SqliteFailure::DiskFull;
    default:
        return SqliteFailure::Other;
    }
}
