/*
 * Tests the database layer against SQLite files and PostgreSQL servers: creating and opening
 * databases, translating the program's SQL, reading fields, transactions, locking and the messages
 * for failures. The engine is a global test dimension, so a test runs once for each engine, and
 * onFile tells the branches apart where the engines differ or a test suits only one. Most tests
 * start from a TestDatabase, a freshly made database whose starting rows, often one with key 1,
 * explain the counts and the keys from 2 upwards. Tests that compare a file's bytes close the
 * program's connection first or read the bytes around a change that must fail.
 */
#include "platform/Database.h"
#include "platform/DatabaseCreator.h"
#include "platform/PostgresConnection.h"
#include "base/Errors.h"
#include "platform/Query.h"
#include "AsAnotherUser.h"
#include "EventWait.h"
#include "TestFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTest>
#include <optional>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TestDatabase_ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows added here are global: Qt Test repeats each test function for every one of them,
    // multiplied by the function's own rows.
    void initTestCase_data() { addEngineColumn(); }
    // Runs before each row of each test, so a skip made here leaves out that combination and not
    // the whole program.
    void init() { skipUnavailableEngine(); }

    void createsEitherKind_data() { addDatabaseKindColumn(); }
    void createsEitherKind();
    void refusesToOverwrite();
    void resolvesAliases();
    void missingOrBrokenFileIsAnError();
    void storesTypedValues_data() { addDatabaseKindColumn(); }
    void storesTypedValues();
    void datesSortAndFilterInEitherForm();
    void datesReadAsStoredInEveryTimeZone_data();
    void datesReadAsStoredInEveryTimeZone();
    void textComparisonIgnoresCase_data();
    void textComparisonIgnoresCase();
    void textOrderIgnoresCase();
    void noTextChangesAStatement();
    void textsAreStoredAlikeOnEitherEngine_data();
    void textsAreStoredAlikeOnEitherEngine();
    void theStockShellCannotUnsettleAFile_data();
    void theStockShellCannotUnsettleAFile();
    void aFileMadeBeforeReadsAsBefore();
    void walksResults();
    void rowsOneByOneReadAsTheWholeResult();
    void fieldReadsGiveZeroValues();
    void layerErrorsAreNotEngineErrors();
    void transactionsAreWholeOrNothing();
    void anOpenResultDoesNotLockOutWriters();
    void sharedReadsLetWritersIn();
    void openingKeepsTheJournalMode();
    void aFileGoneOrFullIsSaidPlainly_data();
    void aFileGoneOrFullIsSaidPlainly();
    void aFileWeMayNotWriteIsOpenedForReading_data();
    void aFileWeMayNotWriteIsOpenedForReading();
    void serverFailuresSaySoAtOnce_data();
    void serverFailuresSaySoAtOnce();
};

namespace {

bool onFile()
{
    return currentEngine() == DatabaseEngine::SQLite;
}

// Gives an empty array for a file that cannot be opened, so a missing file and an empty one look
// the same to a comparison.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names whose order differs between SQLite's own NOCASE, which folds A to Z
// only, and a comparison that folds every letter.
const QStringList namesBeyondAscii{QStringLiteral("Äb"), QStringLiteral("äa"), QStringLiteral("Öl"),
                                   QStringLiteral("ob"), QStringLiteral("ÉMILE"), QStringLiteral("emil")};

// The indexed names of users, computers and printers, written by the program.
void storeNamesBeyondAscii(TDatabase &database)
{
    TQuery q(database);
    // Key 1 is already taken in these tables, so the names get the keys 2 to 7: the first name is
    // stored under 2, the last under 7. The lookups in expectNamesBeyondAsciiFound count on the
    // same offset.
    for (qsizetype i = 0; i < namesBeyondAscii.size(); ++i) {
        for (const char *row : {"INSERT INTO U (U1, U2) VALUES ('%1', '%2')", "INSERT INTO C (C1, C3) VALUES ('%1', '%2')",
                                "INSERT INTO P (P1, P2) VALUES ('%1', '%2')"}) {
            q.setSql(QString::fromLatin1(row).arg(i + 2).arg(namesBeyondAscii.at(i)));
            q.execSQL();
        }
    }
}

// Every name is found, in capitals and in small letters, by the program's own
// lookups, and the program's own check finds the file whole.
void expectNamesBeyondAsciiFound(const QString &file)
{
    // Opens the file anew, so the caller must be done with its own connection. A check that fails
    // here returns from this function only; the test is marked as failed, but the caller goes on
    // with its next line.
    TDatabase database;
    QVERIFY2(database.openFile(file), qPrintable(database.lastError()));
    TQuery q(database);
    for (qsizetype i = 0; i < namesBeyondAscii.size(); ++i) {
        // Neither spelling need be the stored one. For "Äb" the searches are "ÄB" and "äb", and
        // both must lead to key 2.
        for (const QString &name : {namesBeyondAscii.at(i).toUpper(), namesBeyondAscii.at(i).toLower()}) {
            for (const char *lookup : {"SELECT U1 AS ID FROM U WHERE U2 = '%1'", "SELECT C1 AS ID FROM C WHERE C3 = '%1'",
                                       "SELECT P1 AS ID FROM P WHERE P2 = '%1'"}) {
                q.setSql(QString::fromLatin1(lookup).arg(name));
                q.open();
                QVERIFY2(!q.eof(), qPrintable(q.sql()));
                QCOMPARE(q.fieldByName(QStringLiteral("ID")).asInteger(), int(i + 2));
            }
        }
    }
    // Run on the program's own connection, because SQLite checks the order of an index with the
    // comparison the connection knows. A sound file gives a single row reading "ok".
    QSqlQuery check(database.connection());
    QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
}

// A port on the loopback where connections are taken and never answered.
class SilentListener
{
public:
    // Nothing ever calls accept: the kernel completes the connection for a listening socket by
    // itself, so a client gets through and then waits for an answer that does not come.
    SilentListener() : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at 0 in the zeroed address, which makes the kernel choose a free one.
        // The calls depend on each other from left to right, and getsockname comes last to read
        // back the chosen port.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::listen(m_socket, 4) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("Cannot listen on the loopback");
        // The address holds the port in network byte order.
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_socket); }
    // A copy would close the same descriptor a second time.
    SilentListener(const SilentListener &) = delete;
    SilentListener &operator=(const SilentListener &) = delete;
    int port() const { return m_port; }

private:
    int m_socket;
    int m_port = 0;
};

} // namespace

void TestDatabase_::createsEitherKind()
{
    // The kind's name is kept in the database itself, in I4, and the other checks look for the
    // rows a new database starts with.
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    QCOMPARE(db.scalar(QStringLiteral("SELECT I4 FROM I")).toString(), databaseKindName(kind));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Z4 FROM Z WHERE Z1 = 9")).toDouble(), 210.0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A2 = 1")).toInt(), 7);
    for (const char *table : {"S", "G", "R", "K", "H", "C", "E", "U", "P", "L", "V"}) {
        // A table's key column is the table's name followed by 1, so "S" gives SELECT COUNT(*)
        // FROM S WHERE S.S1 = 1.
        const QString name = QLatin1String(table);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1.%2 = 1").arg(name, name + u'1')).toInt(), 1);
    }
}

void TestDatabase_::refusesToOverwrite()
{
    // On a server the database itself exists beforehand, so the refusal depends on tables being in
    // it. The count afterwards shows that no second row was added to I.
    if (!onFile()) {
        TestDatabase db;
        QString error;
        QVERIFY(!createDatabase(db.location(), DatabaseKind::Access, &error));
        QVERIFY2(error.contains(QStringLiteral("holds tables already")), qPrintable(error));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM I")).toInt(), 1);
        return;
    }
    TemporaryWorkingFolder folder;
    const QString file = folder.filePath(QStringLiteral("x.db"));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. Even a file of no bytes must be refused and left at that size.
    QFile(file).open(QIODevice::WriteOnly);
    QString error;
    QVERIFY(!createDatabase(file, DatabaseKind::Access, &error));
    QVERIFY(error.contains(QStringLiteral("exists")));
    QCOMPARE(QFile(file).size(), 0);
}

void TestDatabase_::resolvesAliases()
{
    TemporaryWorkingFolder folder;
    // An alias that cannot be resolved gives an empty file name here, which then fails the
    // comparison instead of ending the test with an exception.
    auto file = [](const QString &alias) { return resolveAlias(alias).value_or(DatabaseLocation()).file; };
    // With no alias file in the folder, the program's own alias still leads to zam.db there.
    QCOMPARE(file(QStringLiteral("ZAM DEMO")), folder.filePath(QStringLiteral("zam.db")));

    QString error;
    // Only the default alias has such a fallback; another name is an error that mentions the name.
    QVERIFY(!resolveAlias(QStringLiteral("OTHER"), &error));
    QVERIFY(error.contains(QStringLiteral("OTHER")));

    // Section names match in any case and blanks around the equals sign are ignored. A relative
    // path is taken from the working folder, an absolute one is left as it is.
    QVERIFY(writeFile(folder.filePath(aliasFileName), "[zam demo]\nFile = data/company.db\n[OTHER]\nFile=/srv/other.db\n"));
    QCOMPARE(file(QStringLiteral("ZAM DEMO")), folder.filePath(QStringLiteral("data/company.db")));
    QCOMPARE(file(QStringLiteral("OTHER")), QStringLiteral("/srv/other.db"));

    if (onFile()) {
        // The data folder is not there yet, and creating a database does not make it. Once the
        // folder exists the same call succeeds.
        QVERIFY(createDatabase(folder.filePath(QStringLiteral("data/company.db")), DatabaseKind::Access) == false);
        QDir(folder.path()).mkdir(QStringLiteral("data"));
        QVERIFY(createDatabase(folder.filePath(QStringLiteral("data/company.db")), DatabaseKind::MSSQLServer));
        TDatabase database;
        // The user name and password given with the alias do not stop a file from being opened.
        QVERIFY2(database.open(QStringLiteral("ZAM DEMO"), {QStringLiteral("USER NAME="), QStringLiteral("PASSWORD=x")}),
                 qPrintable(database.lastError()));
        QVERIFY(database.connected());
    }

    // The alias file is read by the rules of zam.ini: a value may be quoted.
    QVERIFY(writeFile(folder.filePath(aliasFileName), "; aliases\n[OTHER]\nFile=\"/srv/other place.db\"\n"));
    QCOMPARE(file(QStringLiteral("OTHER")), QStringLiteral("/srv/other place.db"));

    // A server database; the password is never part of it.
    QVERIFY(writeFile(folder.filePath(aliasFileName),
                      "[ZAM DEMO]\nEngine=postgresql\nHost=db.example.org\nPort=6543\nDatabase=zam\nUser=analyst\n"
                      "SSLMode=Require\nPassword=not read\n"));
    const std::optional<DatabaseLocation> server = resolveAlias(defaultAlias);
    QVERIFY(server);
    // The engine is written in small letters in the file and accepted all the same, while the SSL
    // mode comes back in small letters: "Require" becomes "require".
    QCOMPARE(server->engine, DatabaseEngine::PostgreSQL);
    QCOMPARE(server->host, QStringLiteral("db.example.org"));
    QCOMPARE(server->port, 6543);
    QCOMPARE(server->database, QStringLiteral("zam"));
    QCOMPARE(server->user, QStringLiteral("analyst"));
    QCOMPARE(server->sslMode, QStringLiteral("require"));
    QVERIFY(server->password.isEmpty());

    // In order: an unknown engine, a server without a database name, a port that is no number, and
    // an SSL mode with further words after it. The error must name the alias file, so that the
    // user knows where to look.
    for (const char *wrong : {"[ZAM DEMO]\nEngine=Oracle\n", "[ZAM DEMO]\nEngine=PostgreSQL\nHost=h\n",
                              "[ZAM DEMO]\nEngine=PostgreSQL\nDatabase=d\nPort=x\n",
                              "[ZAM DEMO]\nEngine=PostgreSQL\nDatabase=d\nSSLMode=require sslcert=/x\n"}) {
        QVERIFY(writeFile(folder.filePath(aliasFileName), wrong));
        QVERIFY2(!resolveAlias(defaultAlias, &error), wrong);
        QVERIFY(error.contains(aliasFileName));
    }

    // Read in every form zam.ini may take; a file that is no text names no
    // file by default, it is an error.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // UTF-16 with a byte order mark and Windows line ends must read like the plain form above.
    QVERIFY(writeFile(folder.filePath(aliasFileName), utf16.encode(QStringLiteral("[OTHER]\r\nFile=/srv/other.db\r\n"))));
    QCOMPARE(file(QStringLiteral("OTHER")), QStringLiteral("/srv/other.db"));
    // The length is given because the text holds NUL bytes and would otherwise end at the first.
    // The ten characters of the section name are written as UTF-16 without a byte order mark,
    // which makes 20 bytes.
    QVERIFY(writeFile(folder.filePath(aliasFileName), QByteArray("[\0Z\0A\0M\0 \0D\0E\0M\0O\0]\0", 20)));
    QVERIFY(!resolveAlias(defaultAlias, &error));
    QVERIFY2(error.contains(aliasFileName), qPrintable(error));
}

void TestDatabase_::missingOrBrokenFileIsAnError()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    TemporaryWorkingFolder folder;
    TDatabase database;
    QVERIFY(!database.open(defaultAlias));
    QVERIFY(database.lastError().contains(QStringLiteral("does not exist")));
    // SQLite by itself creates a file that is missing when it opens one. Here a mistyped path must
    // not leave an empty database behind.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("zam.db"))));
    QVERIFY(!database.connected());

    // What a making of the database stopped the moment before its end may
    // leave on some shared folders.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("zam.db")), {}));
    QVERIFY(!database.open(defaultAlias));
    QVERIFY2(database.lastError().contains(folder.filePath(QStringLiteral("zam.db"))
                                           + QStringLiteral(" is an empty file, not a database")),
             qPrintable(database.lastError()));
    QVERIFY(!database.connected());
    // SQLite takes an empty file for a valid database without tables, so the refusal has to come
    // from the program, and it must not write anything into the file.
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("zam.db"))).size(), 0);

    QFile junk(folder.filePath(QStringLiteral("zam.db")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // A full page of bytes without SQLite's header. Only the presence of a message is checked, as
    // its wording may come from the engine.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    QVERIFY(!database.open(defaultAlias));
    QVERIFY(!database.lastError().isEmpty());
    QVERIFY(!database.connected());
}

void TestDatabase_::storesTypedValues()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    const bool access = kind == DatabaseKind::Access;
    // The same row in the two dialects the program writes. Access has the year first and a decimal
    // comma, the other kind has the day first and a decimal point; both must end up as the same
    // stored values.
    const QString sql = access
        ? QStringLiteral("INSERT INTO V (V1,L1,H1,V2,V3,V4,V5,V6,V7) VALUES "
                         "('5','2','1','1000','1,5','O''Neil','2005.12.31 14:05:09','1,5','5')")
        : QStringLiteral("INSERT INTO V (V1,L1,H1,V2,V3,V4,V5,V6,V7) VALUES "
                         "('5','2','1','1000','1,5','O''Neil','31.12.2005 14:05:09','1.5','5')");
    db.query().setSql(sql);
    db.query().execSQL();
    // True is -1 in Access statements and 1 in the others, and both have to be stored as 1.
    db.query().setSql(QStringLiteral("INSERT INTO U (U1,E1,U2,U4) VALUES ('5','1','x','%1')")
                          .arg(access ? QStringLiteral("-1") : QStringLiteral("1")));
    db.query().execSQL();

    // The type the engine keeps a value in, and the value as text.
    const auto stored = [&](const QString &column, const QString &table) {
        // Gives type and value in one text, such as "real 1.5", so that a number kept as text is
        // noticed even though it would read back alike. The row is the one with key 5 in the
        // table's key column.
        const QString sql = onFile() ? QStringLiteral("SELECT typeof(%1) || ' ' || %1 FROM %2 WHERE %3 = 5")
                                     : QStringLiteral("SELECT pg_typeof(%1)::text || ' ' || %1::text FROM %2 WHERE %3 = 5");
        return db.scalar(sql.arg(column, table, table + u'1')).toString();
    };
    const QString real = onFile() ? QStringLiteral("real") : QStringLiteral("double precision");
    const QString integer = onFile() ? QStringLiteral("integer") : QStringLiteral("bigint");
    QCOMPARE(stored(QStringLiteral("V6"), QStringLiteral("V")), real + QStringLiteral(" 1.5"));
    QCOMPARE(stored(QStringLiteral("V2"), QStringLiteral("V")), integer + QStringLiteral(" 1000"));
    QCOMPARE(stored(QStringLiteral("V5"), QStringLiteral("V")),
             (onFile() ? QStringLiteral("text") : QStringLiteral("timestamp without time zone"))
                 + QStringLiteral(" 2005-12-31 14:05:09"));
    // V3 is a text column and keeps its comma, whereas the same "1,5" written to the numeric V6 in
    // the Access form was turned into 1.5.
    QCOMPARE(stored(QStringLiteral("V3"), QStringLiteral("V")),
             (onFile() ? QStringLiteral("text") : QStringLiteral("character varying")) + QStringLiteral(" 1,5"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT V4 FROM V WHERE V1 = 5")).toString(), QStringLiteral("O'Neil"));
    QCOMPARE(stored(QStringLiteral("U4"), QStringLiteral("U")),
             (onFile() ? QStringLiteral("integer") : QStringLiteral("zam_boolean")) + QStringLiteral(" 1"));

    // The same row reads back alike whatever form wrote it.
    db.query().setSql(QStringLiteral("SELECT * FROM V WHERE V1 = 5"));
    db.query().open();
    // The field is asked for in small letters on purpose: names are found in any case.
    QCOMPARE(db.query().fieldByName(QStringLiteral("v6")).asFloat(), 1.5);
    QCOMPARE(db.query().fieldByName(QStringLiteral("V5")).asDateTime(), encodeDateTime(2005, 12, 31, 14, 5, 9));
    // A condition on a boolean has to be translated as well, or -1 would never match the stored 1.
    db.query().setSql(QStringLiteral("SELECT U1 FROM U WHERE U4 = %1").arg(access ? QStringLiteral("-1") : QStringLiteral("1")));
    db.query().open();
    QCOMPARE(db.query().fieldByName(QStringLiteral("U1")).asInteger(), 5);
}

// The workstation's time zone for a while.
class InTimeZone
{
public:
    // Remembers whether the variable was set at all, since an unset TZ and an empty one do not
    // mean the same. The setting belongs to the whole process, so two objects must be undone in
    // the reverse order of their making.
    explicit InTimeZone(const QByteArray &zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        // The C library keeps the zone it has read; tzset makes it look at the variable again.
        qputenv("TZ", zone);
        ::tzset();
    }
    ~InTimeZone()
    {
        // Puts back the earlier value or removes the variable, so that the tests that follow run
        // in the machine's own zone.
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        ::tzset();
    }

private:
    bool m_had;
    QByteArray m_before;
};

void TestDatabase_::datesReadAsStoredInEveryTimeZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("east of it") << QByteArray("Europe/Berlin");
    QTest::newRow("west of it") << QByteArray("America/New_York");
}

// A date and time reads back as it was written, whatever the time zone of
// the workstation, in winter and in summer.
void TestDatabase_::datesReadAsStoredInEveryTimeZone()
{
    QFETCH(QByteArray, zone);
    // Set before the database is made, so writing and reading both happen in this zone. Objects go
    // in reverse order, so the database is gone before the old zone returns.
    const InTimeZone inZone(zone);
    TestDatabase db(DatabaseKind::Access);
    // One date in winter and one in summer, to catch a shift by daylight saving time. The second
    // is close to midnight: two hours added to 23:30 on July 1 would give 01:30 on July 2,
    // changing the day too.
    db.query().setSql(QStringLiteral("INSERT INTO O (O1,O11,O12) VALUES ('1','2005.12.31 14:05:09','2026.07.01 23:30:00')"));
    db.query().execSQL();
    db.query().setSql(QStringLiteral("SELECT O11,O12 FROM O WHERE O1 = 1"));
    db.query().open();
    QCOMPARE(db.query().fieldByName(QStringLiteral("O11")).asDateTime(), encodeDateTime(2005, 12, 31, 14, 5, 9));
    QCOMPARE(db.query().fieldByName(QStringLiteral("O12")).asString(), QStringLiteral("2026-07-01 23:30:00"));
}

void TestDatabase_::datesSortAndFilterInEitherForm()
{
    TestDatabase db(DatabaseKind::Access);
    // The rows are stored out of order and lie around the turn of the year. By O11 they run 4
    // (November 30), 2 (December 31), 1 (January 15), 3 (February 1).
    db.exec(QStringLiteral("INSERT INTO O (O1, O11, O12) VALUES (1, '2006-01-15 10:00:00', '2006-01-15 10:01:00'),"
                           "(2, '2005-12-31 23:59:00', '2006-01-01 00:01:00'), (3, '2006-02-01 08:00:00', "
                           "'2006-02-01 08:00:30'), (4, '2005-11-30 12:00:00', '2005-11-30 12:00:10')"));
    // Runs a statement through the program's translation and gathers the keys in the order in
    // which the rows come.
    auto ids = [&](const QString &sql) {
        db.query().setSql(sql);
        db.query().open();
        QList<int> result;
        for (; !db.query().eof(); db.query().next())
            result << db.query().fieldByName(QStringLiteral("O1")).asInteger();
        return result;
    };
    QCOMPARE(ids(QStringLiteral("SELECT O1 FROM O ORDER BY O11 ASC")), QList<int>({4, 2, 1, 3}));
    // Access writes dates between number signs with the month first, so the range is December 1 to
    // January 31. Row 4 starts the day before it and row 3 ends the day after it, which leaves 2
    // and 1.
    QCOMPARE(ids(QStringLiteral("SELECT O1,O11,O12,O5,O24 FROM O WHERE (O.O11 >= #12/01/2005#)  AND "
                                "(O.O12 <= #01/31/2006#)  ORDER BY O11 ASC")),
             QList<int>({2, 1}));
    // Only the dialect is switched; the stored rows stay as they are. The upper limit is midnight
    // at the start of February 1, so row 3 at 08:00 falls outside, and row 2 at 23:59 on December
    // 31 is inside.
    db.database().setKind(DatabaseKind::MSSQLServer);
    QCOMPARE(ids(QStringLiteral("SELECT O1 FROM O WHERE O11 >= CONVERT(DATETIME,'2005.12.31 00:00:00',102) AND "
                                "O11 <= CONVERT(DATETIME,'2006.02.01 00:00:00',102)  ORDER BY O11 ASC")),
             QList<int>({2, 1}));
}

void TestDatabase_::textComparisonIgnoresCase_data()
{
    // The pairs go beyond the letters A to Z. Case is ignored, accents are not: "jorg" and "jörg"
    // remain two names.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("found");

    QTest::newRow("ASCII") << "PC07" << "pc07" << true;
    QTest::newRow("umlaut") << "jörg" << "JÖRG" << true;
    QTest::newRow("accented capital") << "ÉMILE" << "émile" << true;
    QTest::newRow("Greek") << "Σοφία" << "ΣΟΦΊΑ" << true;
    QTest::newRow("Cyrillic") << "Пётр" << "пЁТР" << true;
    QTest::newRow("accents still count") << "jorg" << "jörg" << false;
    QTest::newRow("other letters") << "PC07" << "PC08" << false;
}

void TestDatabase_::textComparisonIgnoresCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, searched);
    QFETCH(bool, found);
    TestDatabase db;
    // Through the program's own statements, so that the index on C3 is used.
    db.query().setSql(QStringLiteral("INSERT INTO C (C1, C3) VALUES ('7', '%1')").arg(stored));
    db.query().execSQL();
    db.query().setSql(QStringLiteral("SELECT C1 FROM C WHERE C3 = '%1'").arg(searched));
    db.query().open();
    // A result at its end right after opening has no row, so the negated eof says whether the text
    // was found.
    QCOMPARE(!db.query().eof(), found);
    if (found)
        QCOMPARE(db.query().fieldByName(QStringLiteral("C1")).asInteger(), 7);
}

void TestDatabase_::textOrderIgnoresCase()
{
    TestDatabase db;
    // Chosen so that the order depends on folding Ö and ö together: then l, m and n decide, giving
    // Öl, öm, ÖN. If capitals came first, ÖN would stand before öm.
    const QStringList names{QStringLiteral("öm"), QStringLiteral("ÖN"), QStringLiteral("Öl"), QStringLiteral("b"),
                            QStringLiteral("A")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        db.query().setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('%1','%2')").arg(i + 2).arg(names.at(i)));
        db.query().execSQL();
    }
    // Leaves out the row with key 1 that the database starts with; the names were stored from key
    // 2 on.
    db.query().setSql(QStringLiteral("SELECT E2 FROM E WHERE E1 > 1 ORDER BY E2"));
    db.query().open();
    QStringList ordered;
    for (; !db.query().eof(); db.query().next())
        ordered << db.query().fieldByName(QStringLiteral("E2")).asString();
    QCOMPARE(ordered, QStringList({"A", "b", "Öl", "öm", "ÖN"}));
}

void TestDatabase_::noTextChangesAStatement()
{
    TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO U (U1, U2) VALUES (2, 'O''Neil'), (3, 'Smith')"));
    // Counts the rows found for a name. Each single quote in it is doubled, as SQL requires inside
    // a text, and the work is done on a copy because replace changes the string it is called on.
    auto count = [&](const QString &name) {
        db.query().setSql(QStringLiteral("SELECT U1 FROM U WHERE U2 = '%1'").arg(QString(name).replace(
            QLatin1Char('\''), QStringLiteral("''"))));
        db.query().open();
        int n = 0;
        for (; !db.query().eof(); db.query().next())
            ++n;
        return n;
    };
    QCOMPARE(count(QStringLiteral("O'Neil")), 1);
    // The whole input is one name, quotes included, and no user is called that. Read as SQL it
    // would have matched every row.
    QCOMPARE(count(QStringLiteral("x' OR '1'='1")), 0);
    QCOMPARE(count(QStringLiteral("'; DELETE FROM U; --")), 0);
    // The starting row and the two inserted above: nothing was deleted.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM U")).toInt(), 3);
}

void TestDatabase_::textsAreStoredAlikeOnEitherEngine_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("stored");
    // The two halves of one UTF-16 pair and the character that takes the place of a half standing
    // alone. Half a pair has no valid UTF-8 form, so it cannot be stored as it is.
    const QChar high(0xD83D), low(0xDE00), replacement(0xFFFD);
    QTest::newRow("unpaired first half") << QStringLiteral("a") + high + QStringLiteral("bc") << QStringLiteral("a") + replacement + QStringLiteral("bc");
    QTest::newRow("unpaired second half") << QStringLiteral("a") + low + QStringLiteral("bc") << QStringLiteral("a") + replacement + QStringLiteral("bc");
    // Both halves are present, but in this order neither completes the other, so each is replaced
    // separately.
    QTest::newRow("halves in the wrong order")
        << QStringLiteral("a") + low + high + QStringLiteral("b") << QStringLiteral("a") + replacement + replacement + QStringLiteral("b");
    QTest::newRow("half at the end") << QStringLiteral("ab") + high << QStringLiteral("ab") + replacement;
    QTest::newRow("whole pair") << QStringLiteral("a") + high + low + QStringLiteral("b") << QStringLiteral("a") + high + low + QStringLiteral("b");
    // The NUL is dropped, not replaced, and the text after it is kept.
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QStringLiteral("ab");
}

void TestDatabase_::textsAreStoredAlikeOnEitherEngine()
{
    QFETCH(QString, written);
    QFETCH(QString, stored);
    TestDatabase db;
    db.query().setSql(QStringLiteral("INSERT INTO U (U1, U2) VALUES ('5', '%1')").arg(written));
    db.query().execSQL();
    QCOMPARE(db.scalar(QStringLiteral("SELECT U2 FROM U WHERE U1 = 5")).toString(), stored);
    // Searches with the text as first written, not as stored. It is found only if texts in a
    // condition are changed in the same way as texts being inserted.
    db.query().setSql(QStringLiteral("SELECT U1 FROM U WHERE U2 = '%1'").arg(written));
    db.query().open();
    QVERIFY(!db.query().eof());
}

void TestDatabase_::theStockShellCannotUnsettleAFile_data()
{
    QTest::addColumn<QString>("command");
    // The first two commands only examine the file, while the last two rebuild indexes or the
    // whole file and could put entries in an order the program does not expect.
    QTest::newRow("integrity check") << "PRAGMA integrity_check";
    QTest::newRow("quick check") << "PRAGMA quick_check";
    QTest::newRow("reindex") << "REINDEX";
    QTest::newRow("vacuum") << "VACUUM";
}

// Administrators look at a file with SQLite's own shell, which knows nothing
// of the program's comparison of texts: it must neither call the file damaged
// nor rebuild it into one in which the program misses rows.
void TestDatabase_::theStockShellCannotUnsettleAFile()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    QFETCH(QString, command);
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!shell.isEmpty(), "SQLite's shell sqlite3 (Debian package sqlite3) is missing");
    TestDatabase db;
    storeNamesBeyondAscii(db.database());
    const QString file = db.location().file;
    // Closed so that the shell has the file to itself and a rebuild is not held up by this
    // connection.
    db.database().close();

    QProcess sqlite;
    sqlite.start(shell, {file, command});
    QVERIFY(sqlite.waitForFinished(eventWaitMs));
    const QString answer = QString::fromUtf8(sqlite.readAllStandardOutput() + sqlite.readAllStandardError()).trimmed();
    // The shell may refuse a command, and that is accepted. If a check does run it has to answer
    // "ok", without complaints about the order of the indexes.
    if (sqlite.exitCode() == 0 && command.startsWith(QLatin1String("PRAGMA")))
        QCOMPARE(answer, QStringLiteral("ok"));
    // The real test for every command, refused or not: the program still finds its rows.
    expectNamesBeyondAsciiFound(file);
}

// A file made while the program's columns still named SQLite's own NOCASE
// (and the program's connections replaced it) is read as before, unchanged.
void TestDatabase_::aFileMadeBeforeReadsAsBefore()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    TestDatabase db;
    const QString file = db.location().file;
    db.database().close();
    const QString name = QStringLiteral("older-schema");
    {
        // The connection lives in a block of its own, since Qt wants every object using a
        // connection gone before removeDatabase is called with its name.
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        older.setDatabaseName(file);
        QVERIFY(older.open());
        QSqlQuery query(older);
        // SQLite refuses changes to its table of definitions unless this is switched on.
        QVERIFY(query.exec(QStringLiteral("PRAGMA writable_schema = ON")));
        // Rewrites the stored definitions of tables and indexes, so that their columns name NOCASE
        // as in the older files. The contents of the tables are not touched.
        QVERIFY(query.exec(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, 'ZAM_NOCASE', 'NOCASE')")));
        QVERIFY(query.exec(QStringLiteral("PRAGMA writable_schema = OFF")));
        older.close();
    }
    QSqlDatabase::removeDatabase(name);
    {
        // The names are written through the program after the definitions were changed, so the
        // indexes are filled by the program's comparison under the old name. The block closes the
        // connection before the bytes are read.
        TDatabase database;
        QVERIFY(database.openFile(file));
        storeNamesBeyondAscii(database);
    }
    const QByteArray before = contents(file);
    expectNamesBeyondAsciiFound(file);
    // Opening, looking up and checking leave every byte as it was; the file is not converted on
    // the way.
    QCOMPARE(contents(file), before);
}

void TestDatabase_::walksResults()
{
    TestDatabase db;
    TQuery &q = db.query();
    q.setSql(QStringLiteral("SELECT L1 FROM L WHERE L1 <= 3 ORDER BY L1"));
    q.open();
    // An opened result already stands on its first row, without a call to next.
    QCOMPARE(q.fieldByName(QStringLiteral("L1")).asInteger(), 1);
    q.next();
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("L1")).asInteger(), 3);
    q.next();
    // The end is a position after the last row. From there, last and first lead back to a row and
    // eof is false again.
    QVERIFY(q.eof());
    q.last();
    QVERIFY(!q.eof());
    QCOMPARE(q.fieldByName(QStringLiteral("L1")).asInteger(), 3);
    q.next();
    QVERIFY(q.eof());
    q.first();
    QVERIFY(!q.eof());
    QCOMPARE(q.fieldByName(QStringLiteral("L1")).asInteger(), 1);

    q.setSql(QStringLiteral("SELECT L1 FROM L WHERE L1 > 100"));
    q.open();
    QVERIFY(q.eof());
    // With no rows there is nothing to go to, so last leaves eof true.
    q.last();
    QVERIFY(q.eof());
    q.close();
    // Closing a query that is already closed is allowed.
    q.close();
}

// A walk over the rows as the engine gives them reads every row and every
// value as a result read whole does, NULL included.
void TestDatabase_::rowsOneByOneReadAsTheWholeResult()
{
    TestDatabase db;
    for (int id = 5; id <= 8; ++id) {
        // Each row carries its key in its values: row 5 has 500 pages, the name "Unit 5", December
        // 25 and a price of 5.25. Row 6 has an empty name and row 7 a NULL date, so both special
        // cases pass through the two ways of reading.
        db.query().setSql(QStringLiteral("INSERT INTO V (V1,L1,H1,V2,V3,V5,V6) VALUES ('%1','2','1','%2','%3',%4,'%1,25')")
                              .arg(id)
                              .arg(id * 100)
                              .arg(id == 6 ? QString() : QStringLiteral("Unit %1").arg(id))
                              .arg(id == 7 ? QStringLiteral("null") : QStringLiteral("'2005.12.%1 14:05:09'").arg(id + 20)));
        db.query().execSQL();
    }
    const QStringList names = {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"), QStringLiteral("v5"),
                               QStringLiteral("V6")};
    // Turns a row into one line of text, so that the two walks can be compared as lists. Six
    // decimals of the date are enough to tell apart times a second apart, as a second is about
    // 0.0000116 of a day.
    const auto line = [](qint64 id, qint64 pages, const QString &name, TDateTime date, double price) {
        return QStringLiteral("%1 %2 %3 %4 %5").arg(id).arg(pages).arg(name).arg(date, 0, 'f', 6).arg(price);
    };
    const QString sql = QStringLiteral("SELECT V1,V2,V3,V5,V6 FROM V WHERE V1 >= 5 ORDER BY V1");
    QStringList whole;
    TQuery &q = db.query();
    for (q.setSql(sql), q.open(); !q.eof(); q.next()) {
        whole << line(q.fieldByName(names[0]).asLargeInt(), q.fieldByName(names[1]).asLargeInt(),
                      q.fieldByName(names[2]).asString(), q.fieldByName(names[3]).asDateTime(),
                      q.fieldByName(names[4]).asFloat());
    }
    QCOMPARE(whole.size(), 4);
    QStringList oneByOne;
    q.setSql(sql);
    // The function is called for each row, and fields are addressed by their place in the list of
    // names: 0 is V1, 3 is the date. The name "v5" in small letters must be found too.
    q.openEachRow(names, [&](const TRow &row) {
        // The direct readers have to agree with reading through a field, also for the NULL date in
        // row 7.
        QCOMPARE(row.largeInt(0), row.field(0).asLargeInt());
        QCOMPARE(row.dateTime(3), row.field(3).asDateTime());
        oneByOne << line(row.largeInt(0), row.field(1).asLargeInt(), row.field(2).asString(), row.dateTime(3),
                         row.field(4).asFloat());
    });
    QCOMPARE(oneByOne, whole);
    // The walk closes the query by itself when it is through.
    QVERIFY(!q.active());

    q.setSql(QStringLiteral("SELECT V1 FROM V WHERE V1 > 100"));
    // For an empty result the function must not be called at all.
    q.openEachRow(names.mid(0, 1), [](const TRow &) { QFAIL("a row of an empty result"); });
    q.setSql(sql);
    // A name the result does not have is an error, not a column of empty values.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.openEachRow({QStringLiteral("X7")}, [](const TRow &) {}));
}

void TestDatabase_::fieldReadsGiveZeroValues()
{
    TestDatabase db;
    TQuery &q = db.query();
    q.setSql(QStringLiteral("SELECT * FROM S WHERE S1 = 1"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("S2")).asString(), QStringLiteral("No location"));
    QCOMPARE(q.fieldByName(QStringLiteral("S3")).asString(), QString()); // NULL
    q.setSql(QStringLiteral("SELECT * FROM P WHERE P1 = 99"));
    // A result without rows still knows its columns, so reading them gives 0, 0.0, the zero date,
    // an empty text or false according to how the field is read.
    q.open();
    QVERIFY(q.eof());
    QCOMPARE(q.fieldByName(QStringLiteral("P12")).asInteger(), 0);
    QCOMPARE(q.fieldByName(QStringLiteral("P14")).asFloat(), 0.0);
    QCOMPARE(q.fieldByName(QStringLiteral("P15")).asDateTime(), zeroDate);
    QCOMPARE(q.fieldByName(QStringLiteral("P2")).asString(), QString());
    QCOMPARE(q.fieldByName(QStringLiteral("P18")).asBoolean(), false);
    // The leniency covers missing values only: a column that does not exist is an error even when
    // there is no row.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.fieldByName(QStringLiteral("X7")));
}

void TestDatabase_::layerErrorsAreNotEngineErrors()
{
    TestDatabase db;
    TQuery &q = db.query();
    q.setSql(QString());
    // Having no statement, or no open connection as at the end of this test, is reported as a
    // DatabaseError. An unknown table or a duplicate key is refused by the engine and arrives as
    // an EngineError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.execSQL());
    q.setSql(QStringLiteral("SELECT * FROM NOWHERE"));
    QVERIFY_THROWS_EXCEPTION(EngineError, q.open());
    q.setSql(QStringLiteral("INSERT INTO S (S1) VALUES ('1')")); // duplicate key
    QVERIFY_THROWS_EXCEPTION(EngineError, q.execSQL());

    TDatabase closed;
    TQuery noConnection(closed);
    noConnection.setSql(QStringLiteral("SELECT * FROM S"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, noConnection.open());
}

void TestDatabase_::transactionsAreWholeOrNothing()
{
    TestDatabase db;
    auto insert = [&](int id) {
        db.query().setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('%1','g')").arg(id));
        db.query().execSQL();
    };
    try {
        Transaction transaction(db.database());
        insert(2);
        {
            // A transaction inside another one does not store anything for good with its commit;
            // the outer one decides, as the count after the failure shows.
            Transaction inner(db.database());
            insert(3);
            inner.commit();
        }
        // The exception leaves the block before the commit, and the transaction is undone when its
        // object goes.
        insert(2); // duplicate key: the whole action fails
        transaction.commit();
        QFAIL("the duplicate key was accepted");
    } catch (const EngineError &) {
    }
    // Only the starting row is left, so key 3 has gone as well although the inner transaction was
    // committed.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM E")).toInt(), 1);

    {
        Transaction transaction(db.database());
        // The same keys can be used again, which would fail had anything of the first attempt
        // remained. With the starting row this makes three.
        insert(2);
        insert(3);
        transaction.commit();
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM E")).toInt(), 3);
}

void TestDatabase_::anOpenResultDoesNotLockOutWriters()
{
    TestDatabase db;
    // A reader leaves the query standing on the first row of a long result.
    db.query().setSql(QStringLiteral("SELECT * FROM Z ORDER BY Z1"));
    db.query().open();

    // A second connection to the same database, as another workstation would have.
    TDatabase other;
    QVERIFY(other.open(db.location()));
    TQuery writer(other);
    writer.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('9','x')"));
    writer.execSQL();
    // The open result keeps its row after the other connection has written.
    QVERIFY(!db.query().eof());
    QCOMPARE(db.scalar(QStringLiteral("SELECT E2 FROM E WHERE E1 = 9")).toString(), QStringLiteral("x"));

    // and this connection can still write after the other one did
    TQuery second(db.database());
    second.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('10','y')"));
    second.execSQL();
    // The starting row, 9 from the other connection and 10 from this one.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM E")).toInt(), 3);
}

namespace {

QString journalMode(const QString &file)
{
    const QString name = QStringLiteral("journal-mode-check");
    QString mode;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Read-only, so that asking for the mode cannot alter the file whose bytes are about to be
        // compared. The answer is empty if the file cannot be opened.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next())
                mode = query.value(0).toString().toLower();
        }
    }
    // Done after the block, when the connection and the query on it no longer exist.
    QSqlDatabase::removeDatabase(name);
    return mode;
}

// Takes the right to write a file or a folder away for a while, from this
// user or, for a test run by root, from the user it acts as meanwhile.
class WithoutWriteRights
{
public:
    explicit WithoutWriteRights(const QString &path) : m_path(path), m_permissions(QFile::permissions(path))
    {
        // A folder also needs the right to enter it, or the files inside could not be reached. The
        // rights are given for the owner and for others because the reader may be either.
        const QFile::Permissions readable = QFileInfo(path).isDir()
            ? QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
            : QFile::ReadOwner | QFile::ReadOther;
        QFile::setPermissions(path, readable);
        // The other user must reach the working folder and read the database.
        QFile::setPermissions(QDir::currentPath(),
                              QFile::permissions(QDir::currentPath()) | QFile::ExeOther | QFile::ReadOther);
        // Comes last: the rights have to be changed while this is still the user who owns the
        // paths.
        m_anotherUser.emplace();
    }
    ~WithoutWriteRights()
    {
        // Return to the original user first, who may then give the rights back.
        m_anotherUser.reset();
        QFile::setPermissions(m_path, m_permissions);
    }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    std::optional<AsAnotherUser> m_anotherUser;
};

} // namespace

void TestDatabase_::sharedReadsLetWritersIn()
{
    TestDatabase db;
    // Reads made while this object exists share a lock, which is what could keep a writer waiting.
    ReadTogether reads(db.database());
    auto groups = [&] {
        db.query().setSql(QStringLiteral("SELECT E1 FROM E WHERE E1 = 9"));
        db.query().open();
        return !db.query().eof();
    };
    // The first read must really take place before the pause, so that there is something to let go
    // of.
    QVERIFY(!groups());
    QTest::qSleep(60);
    reads.yieldToWriters();

    TDatabase other;
    QVERIFY(other.open(db.location()));
    TQuery writer(other);
    writer.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('9','x')"));
    // That the write succeeds is not enough, as it might only have waited for the lock. It has to
    // be done within three quarters of windowsTurnWait.
    QElapsedTimer waited;
    waited.start();
    writer.execSQL();
    // Far below the wait for a lock that the reads would keep.
    QVERIFY2(waited.elapsed() < std::chrono::milliseconds(windowsTurnWait).count() * 3 / 4,
             qPrintable(QString::number(waited.elapsed())));
    // A later read under the same object sees the new row and does not stay with the earlier
    // state.
    QVERIFY(groups());
}

void TestDatabase_::openingKeepsTheJournalMode()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    TestDatabase db; // a file we create keeps a rollback journal
    const QString file = db.location().file;
    db.database().close();
    // SQLite's name for a rollback journal that is deleted at the end of each transaction.
    QCOMPARE(journalMode(file), QStringLiteral("delete"));
    const QByteArray before = contents(file);

    TDatabase database;
    QVERIFY(database.openFile(file));
    TQuery q(database);
    q.setSql(QStringLiteral("SELECT * FROM Z WHERE Z1 = 9"));
    q.open();
    QVERIFY(!q.eof());
    // Closed before the comparison, so that anything written on closing would show as well.
    database.close();
    QCOMPARE(contents(file), before);
    // A file with this ending would mean that the database had been switched to write-ahead
    // logging.
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
}

// A change that meets a file removed or replaced since the program opened
// it, or a full disk, says what happened, and nothing of it is stored.
void TestDatabase_::aFileGoneOrFullIsSaidPlainly_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("says");
    QTest::newRow("file removed") << "removed" << "was removed or replaced";
    QTest::newRow("file replaced") << "replaced" << "was removed or replaced";
    QTest::newRow("disk full") << "full" << "is full";
}

void TestDatabase_::aFileGoneOrFullIsSaidPlainly()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    QFETCH(QString, fault);
    QFETCH(QString, says);
    TestDatabase db;
    const QString file = db.location().file;
    if (fault == QLatin1String("removed")) {
        // The open connection keeps the removed file alive, so the program can still write to it.
        // The change would be lost when the connection closes, which is why it has to be noticed.
        QVERIFY(QFile::remove(file));
    } else if (fault == QLatin1String("replaced")) {
        const QString copy = file + QStringLiteral(".copy");
        QVERIFY(QFile::copy(file, copy));
        // The system's rename replaces the target in one step, which QFile's own does not do. The
        // path then leads to another file with the same contents, so comparing contents would not
        // reveal the exchange.
        QCOMPARE(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()), 0);
    } else {
        // No page beyond those the file has: as a disk without room.
        QSqlQuery pages(db.database().connection());
        QVERIFY(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
        // The limit belongs to this connection and not to the file, so it is set on the one the
        // test writes through.
        QVERIFY(pages.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toInt())));
    }
    const QByteArray before = contents(file);
    try {
        Transaction transaction(db.database());
        // 1998 rows of 60 letters come to about 120,000 bytes, more than the room left in the
        // pages the file already has.
        for (int id = 2; id < 2000; ++id) {
            db.query().setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('%1','%2')")
                                  .arg(id)
                                  .arg(QString(60, QLatin1Char('g'))));
            db.query().execSQL();
        }
        transaction.commit();
        QFAIL("the change was stored");
    } catch (const BusyError &error) {
        // Being busy would suggest trying again later, which helps in none of these cases. It is
        // caught before the other errors, so that it cannot pass as one of them.
        QFAIL(qPrintable(error.message()));
    } catch (const EngineError &error) {
        QVERIFY2(error.message().contains(says) && error.message().contains(QStringLiteral("Nothing")),
                 qPrintable(error.message()));
    }
    // For the removed file both sides are empty, so this also shows that the program has not put a
    // filled file in its place.
    QCOMPARE(contents(file), before);
}

void TestDatabase_::aFileWeMayNotWriteIsOpenedForReading_data()
{
    QTest::addColumn<bool>("folderProtected");
    QTest::newRow("file") << false;
    // SQLite keeps its journal beside the database, so a folder without write rights prevents
    // changes even if the file itself could be written.
    QTest::newRow("folder") << true;
}

void TestDatabase_::aFileWeMayNotWriteIsOpenedForReading()
{
    if (!onFile())
        QSKIP("A file's own behaviour");
    QFETCH(bool, folderProtected);
    TestDatabase db;
    const QString file = db.location().file;
    db.database().close();
    const QByteArray before = contents(file);
    {
        // Made before the connection and therefore undone after it, so the database is opened,
        // used and closed without the rights.
        const WithoutWriteRights protect(folderProtected ? db.folder().path() : file);
        TDatabase database;
        QVERIFY2(database.openFile(file), qPrintable(database.lastError()));
        QVERIFY(database.readOnly());
        TQuery q(database);
        q.setSql(QStringLiteral("SELECT Z2 FROM Z WHERE Z1 = 9"));
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("Z2")).asString(), QStringLiteral("A4"));

        q.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('9','x')"));
        // The refusal has to be in the program's words, which tell the user that the file is open
        // only for reading.
        try {
            q.execSQL();
            QFAIL("a write was accepted");
        } catch (const EngineError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("only for reading")), qPrintable(error.message()));
        }
        try {
            // A transaction already fails when it is begun, not at its first write.
            Transaction transaction(database);
            QFAIL("a change was begun");
        } catch (const EngineError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("only for reading")), qPrintable(error.message()));
        }
    }
    QCOMPARE(contents(file), before);
}

// What a user meets when the server database cannot be used: a message that
// says why, within a few seconds.
void TestDatabase_::serverFailuresSaySoAtOnce_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("says");
    QTest::newRow("no server there") << "port" << "Connection refused";
    QTest::newRow("a server that does not answer") << "silent" << "timeout";
    QTest::newRow("wrong password") << "password" << "password authentication failed";
    QTest::newRow("no such database") << "database" << "does not exist";
    QTest::newRow("no tables") << "empty" << "holds no tables";
}

void TestDatabase_::serverFailuresSaySoAtOnce()
{
    if (onFile())
        QSKIP("A server's own behaviour");
    QFETCH(QString, failure);
    QFETCH(QString, says);
    TestDatabase db; // the server, and a database on it
    DatabaseLocation location = db.location();
    // Lives to the end of the test, so the port stays open during the whole attempt. In the other
    // cases it is never made.
    std::optional<SilentListener> silent;
    if (failure == QLatin1String("port")) {
        location.host = QStringLiteral("127.0.0.1");
        // The listener exists for this statement only. Its port was free a moment ago and nobody
        // listens on it any more, so the connection is refused.
        location.port = SilentListener().port(); // closed again at once
    } else if (failure == QLatin1String("silent")) {
        silent.emplace();
        location.host = QStringLiteral("127.0.0.1");
        location.port = silent->port();
    } else if (failure == QLatin1String("password")) {
        location.password += QStringLiteral("-wrong");
    } else if (failure == QLatin1String("database")) {
        location.database += QStringLiteral("_missing");
    } else {
        location.database += QStringLiteral("_empty");
        bool created = false;
        QString error;
        // The database must have been made by this very call: one that was there before would not
        // surely be empty, and it is dropped further down.
        QVERIFY2(ensurePostgresDatabase(location, created, error) && created, qPrintable(error));
    }
    TDatabase database;
    QElapsedTimer took;
    took.start();
    const bool opened = database.open(location);
    // Whole seconds, rounded down: 10,999 ms count as 10.
    const qint64 seconds = took.elapsed() / 1000;
    // Dropped before the checks, because a check that fails leaves the function at once and the
    // database would stay on the server.
    if (failure == QLatin1String("empty")) {
        QString error;
        dropPostgresDatabase(location, error);
    }
    QVERIFY(!opened);
    QVERIFY(!database.connected());
    QVERIFY2(database.lastError().contains(says, Qt::CaseInsensitive), qPrintable(database.lastError()));
    // The message tells which database was meant, but must not repeat the password, since users
    // pass such messages on.
    QVERIFY2(database.lastError().contains(location.database), qPrintable(database.lastError()));
    QVERIFY(!database.lastError().contains(location.password));
    // A server that does not answer at all is given up after the connection's
    // limit; the room beyond it is for a busy machine.
    QVERIFY2(seconds <= postgresConnectTimeoutSeconds + 10, qPrintable(QString::number(seconds)));
}

// Needs no display: only a QCoreApplication is made, as no window is involved.
QTEST_GUILESS_MAIN(TestDatabase_)
#include "tst_database.moc"
