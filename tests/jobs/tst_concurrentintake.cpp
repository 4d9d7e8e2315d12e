// Job intakes, each a process of its own, feeding one database at once: an
// SQLite file, whose writers take its lock in turn and may keep one another
// waiting for seconds, and a server database; and what a writer that stopped,
// readers that keep a file, or a server that stopped answering, do to the
// others.

#include "AnotherProgramsLock.h"
#include "EventWait.h"
#include "JobsFixture.h"
#include "SeenOnce.h"

#include "base/Errors.h"
#include "platform/PostgresConnection.h"
#include "platform/WritersTurn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTimer>
#include <csignal>
#include <optional>
#include <sys/stat.h>

namespace {

// A job intake of its own, feeding `jobs` jobs marked `tag` into the database of the fixture's folder.
void startFeeder(QProcess &feeder, const JobsFixture &f, const QString &tag, int jobs)
{
    feeder.setWorkingDirectory(f.db.folder().path());
    feeder.setProcessChannelMode(QProcess::ForwardedChannels);
    feeder.start(QStringLiteral(INTAKE_FEEDER), {QStringLiteral("mssqlserver"), tag, QString::number(jobs)});
}

// How long a job intake that waits its turn for up to a minute may take,
// with room for a busy machine.
constexpr int feederWaitMs = 2 * eventWaitMs;
// How long the intakes that keep one another busy may take together: far
// more than they need in the checking build beside twice as many busy programs
// as cores.
constexpr int stressWaitMs = 15 * eventWaitMs;

// The program `pid` waits in the queue for the turn of the database `file`,
// as the kernel lists its waiting lock. The list changes while it is read, so
// a reading may miss a waiter or show one twice: wait for it with SeenOnce.
bool waitsForTurn(const QString &file, qint64 pid)
{
    struct stat turn = {};
    if (::stat(QFile::encodeName(WritersTurn::turnFileOf(file)).constData(), &turn) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "1: -> FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF" for a waiter (the
    // device as the file system names it, which need not be the one stat() says).
    const QByteArray inode = ':' + QByteArray::number(qulonglong(turn.st_ino));
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 6 && fields[1] == "->" && fields[2] == "FLOCK" && fields[5] == QByteArray::number(pid)
            && fields[6].endsWith(inode))
            return true;
    }
    return false;
}

// The stored outputs that the feeder marked `tag`.
int outputsOf(JobsFixture &f, const QString &tag)
{
    return f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O10 LIKE '%1-%'").arg(tag)).toInt();
}

} // namespace

class TestConcurrentIntake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intakesAtOnceLoseNothing_data();
    void intakesAtOnceLoseNothing();
    void anIntakeWaitsForAWriterThatKeepsTheLock_data();
    void anIntakeWaitsForAWriterThatKeepsTheLock();
    void aCommitWaitsForReaders_data();
    void aCommitWaitsForReaders();
    void anIntakeOpensAFileHeldInACommit();
    void writersTakeTheirTurnsInTheOrderTheyCame();
    void aKilledIntakeLeavesTheQueue();
    void aServerThatStopsAnsweringIsGivenUp_data();
    void aServerThatStopsAnsweringIsGivenUp();
};

void TestConcurrentIntake::intakesAtOnceLoseNothing_data()
{
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::addColumn<int>("intakes");
    QTest::newRow("four on one file") << DatabaseEngine::SQLite << 4;
    QTest::newRow("two on a server") << DatabaseEngine::PostgreSQL << 2;
}

void TestConcurrentIntake::intakesAtOnceLoseNothing()
{
    QFETCH(DatabaseEngine, engine);
    QFETCH(int, intakes);
    if (serverMissing(engine))
        QSKIP(noTestServer);
    constexpr int jobsEach = JOBS_EACH;
    JobsFixture f(DatabaseKind::MSSQLServer, engine);
    // Printers ready for cost calculation, with toners that wear out now and
    // then; computers and users are new to the database.
    const int toner = f.addVBM(roles::tonerBlack, 80, 5, 400, QStringLiteral("Toner"));
    for (int i = 1; i <= 5; ++i)
        f.install(f.addPrinter(QStringLiteral("Printer %1").arg(i)), toner, 400);

    QList<QProcess *> feeders;
    for (int i = 0; i < intakes; ++i) {
        auto *feeder = new QProcess(this);
        startFeeder(*feeder, f, QStringLiteral("intake%1").arg(i), jobsEach);
        feeders << feeder;
    }
    for (QProcess *feeder : std::as_const(feeders)) {
        QVERIFY(feeder->waitForFinished(stressWaitMs));
        QCOMPARE(feeder->exitStatus(), QProcess::NormalExit);
        QCOMPARE(feeder->exitCode(), 0);
    }

    auto number = [&](const QString &sql) { return f.db.scalar(sql).toLongLong(); };
    // Every job stored once.
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM O")), intakes * jobsEach);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT O10) FROM O")), intakes * jobsEach);
    // Each computer and user made once, with its account, though every intake met them new.
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM C WHERE C1 > 1")), 20);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM U WHERE U1 > 1")), 25);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM (SELECT A2, A3 FROM A GROUP BY A2, A3 HAVING COUNT(*) > 1) twins")),
             0);
    // The ids are the lowest free ones: no gaps.
    for (const char *table : {"O", "C", "U", "A", "T"}) {
        const QString name = QLatin1String(table);
        QCOMPARE(number(QStringLiteral("SELECT MAX(%1) - COUNT(*) FROM %2").arg(name + u'1', name)), 0);
    }
    QVERIFY(number(QStringLiteral("SELECT COUNT(*) FROM T")) > 0); // units wore out on the way
    // Every account holds the sum of its outputs.
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 4 AND A7 <> "
                                   "(SELECT COALESCE(SUM(O5), 0) FROM O WHERE O.U1 = A.A2)")),
             0);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 2 AND A7 <> "
                                   "(SELECT COALESCE(SUM(O5), 0) FROM O WHERE O.P1 = A.A2)")),
             0);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 4 AND ABS(A5 - "
                                   "(SELECT COALESCE(SUM(O23 * O5), 0) FROM O WHERE O.U1 = A.A2)) > 1e-6 * (1 + A5)")),
             0);
    QCOMPARE(number(QStringLiteral("SELECT A7 FROM A WHERE A3 = 5 AND A2 = %1").arg(f.standortId)),
             number(QStringLiteral("SELECT SUM(O5) FROM O")));
}

void TestConcurrentIntake::anIntakeWaitsForAWriterThatKeepsTheLock_data()
{
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::addColumn<bool>("stopped"); // the writer never ends its change
    QTest::newRow("file, a long change") << DatabaseEngine::SQLite << false;
    QTest::newRow("server, a writer that stopped") << DatabaseEngine::PostgreSQL << true;
}

void TestConcurrentIntake::anIntakeWaitsForAWriterThatKeepsTheLock()
{
    QFETCH(DatabaseEngine, engine);
    QFETCH(bool, stopped);
    if (serverMissing(engine))
        QSKIP(noTestServer);
    JobsFixture f(DatabaseKind::MSSQLServer, engine);
    // Another program in the middle of a change, from the database's view
    // the same whether it takes its time or was stopped (SIGSTOP).
    TDatabase other;
    QVERIFY(other.open(f.db.location()));
    std::optional<Transaction> change(std::in_place, other);

    // A change of a window gives up after a few seconds and says why.
    QElapsedTimer took;
    took.start();
    try {
        Transaction mine(f.db.database());
        QFAIL("a second writer got the lock");
    } catch (const BusyError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("is busy")), qPrintable(error.message()));
    }
    QVERIFY2(took.elapsed() < 20000, qPrintable(QString::number(took.elapsed())));

    // A job intake waits its turn.
    QProcess feeder;
    startFeeder(feeder, f, QStringLiteral("waiting"), 1);
    if (!stopped)
        QTimer::singleShot(7000, [&] { change.reset(); });
    QTRY_VERIFY_WITH_TIMEOUT(feeder.state() == QProcess::NotRunning, feederWaitMs);
    QCOMPARE(feeder.exitCode(), 0);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O10 = 'waiting-0'")).toInt(), 1);
    // The server ended the session of the stopped program, which freed the lock.
    if (stopped)
        QVERIFY_THROWS_EXCEPTION(EngineError, change->commit());
}

// A commit on a file waits for the readers that other programs keep on it:
// a window's change for a few seconds, then it says the database is busy and
// stores nothing; a job intake until they end.
void TestConcurrentIntake::aCommitWaitsForReaders_data()
{
    QTest::addColumn<bool>("intake");
    QTest::newRow("a window's change") << false;
    QTest::newRow("a job intake") << true;
}

void TestConcurrentIntake::aCommitWaitsForReaders()
{
    QFETCH(bool, intake);
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::SQLite);
    f.addPrinter(QStringLiteral("Printer 1"));
    AnotherProgramsLock reader(f.db.location().file, AnotherProgramsLock::Holds::Reading);
    QVERIFY(reader.isHeld());
    if (!intake) {
        try {
            Transaction change(f.db.database());
            f.q().setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('7','Night shift')"));
            f.q().execSQL();
            change.commit();
            QFAIL("the change was stored beside a reader");
        } catch (const BusyError &error) {
            QVERIFY2(error.message().contains(QStringLiteral("is busy")), qPrintable(error.message()));
        }
        reader.end();
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM E WHERE E1 = 7")).toInt(), 0);
        return;
    }
    // The reader keeps the file longer than a window waits.
    QTimer::singleShot(std::chrono::milliseconds(windowsTurnWait) + std::chrono::seconds(3), [&] { reader.end(); });
    QProcess feeder;
    startFeeder(feeder, f, QStringLiteral("read"), 20);
    QTRY_VERIFY_WITH_TIMEOUT(feeder.state() == QProcess::NotRunning, feederWaitMs);
    QCOMPARE(feeder.exitCode(), 0);
    QCOMPARE(outputsOf(f, QStringLiteral("read")), 20);
}

// A job intake that opens a file while another program holds it locked in
// the middle of its commit (or stopped there) waits for it.
void TestConcurrentIntake::anIntakeOpensAFileHeldInACommit()
{
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::SQLite);
    AnotherProgramsLock holder(f.db.location().file, AnotherProgramsLock::Holds::Committing);
    QVERIFY(holder.isHeld());

    // The program's start says so and what to do.
    TDatabase window;
    QVERIFY(!window.open(f.db.location()));
    QVERIFY2(window.lastError().contains(QStringLiteral("holds it locked"))
                 && window.lastError().contains(QStringLiteral("Try again")),
             qPrintable(window.lastError()));

    QProcess feeder;
    startFeeder(feeder, f, QStringLiteral("opening"), 1);
    QTimer::singleShot(std::chrono::milliseconds(windowsTurnWait) + std::chrono::seconds(3), [&] { holder.end(); });
    QTRY_VERIFY_WITH_TIMEOUT(feeder.state() == QProcess::NotRunning, feederWaitMs);
    QCOMPARE(feeder.exitCode(), 0);
    QCOMPARE(outputsOf(f, QStringLiteral("opening")), 1);
}

// Writers on a file get their turns in the order in which they asked for
// them, however long each waited, so that none waits for more than the few
// before it.
void TestConcurrentIntake::writersTakeTheirTurnsInTheOrderTheyCame()
{
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::SQLite);
    const QString file = f.db.location().file;
    TDatabase other;
    QVERIFY(other.open(f.db.location()));
    std::optional<Transaction> change(std::in_place, other);

    QProcess first;
    QProcess second;
    startFeeder(first, f, QStringLiteral("first"), 1);
    SeenOnce firstWaits([&] { return waitsForTurn(file, first.processId()); });
    QTRY_VERIFY_WITH_TIMEOUT(firstWaits(), eventWaitMs);
    startFeeder(second, f, QStringLiteral("second"), 1);
    SeenOnce secondWaits([&] { return waitsForTurn(file, second.processId()); });
    QTRY_VERIFY_WITH_TIMEOUT(secondWaits(), eventWaitMs);
    change.reset();
    for (QProcess *feeder : {&first, &second}) {
        QTRY_VERIFY_WITH_TIMEOUT(feeder->state() == QProcess::NotRunning, feederWaitMs);
        QCOMPARE(feeder->exitCode(), 0);
    }
    QVERIFY(f.db.scalar(QStringLiteral("SELECT O1 FROM O WHERE O10 = 'first-0'")).toInt()
            < f.db.scalar(QStringLiteral("SELECT O1 FROM O WHERE O10 = 'second-0'")).toInt());
}

// A killed intake that was waiting for the lock does not keep a place in the queue.
void TestConcurrentIntake::aKilledIntakeLeavesTheQueue()
{
    if (serverMissing(DatabaseEngine::PostgreSQL))
        QSKIP(noTestServer);
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::PostgreSQL);
    TDatabase other;
    QVERIFY(other.open(f.db.location()));
    Transaction change(other);
    const auto waitingForTheLock = [&] {
        return f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                          "AND wait_event = 'advisory'"))
            .toInt();
    };
    QProcess feeder;
    startFeeder(feeder, f, QStringLiteral("killed"), 1);
    // Between two waits of a few seconds each the intake pauses, waiting for nothing.
    SeenOnce feederWaits([&] { return waitingForTheLock() == 1; });
    QTRY_VERIFY_WITH_TIMEOUT(feederWaits(), eventWaitMs);
    feeder.kill();
    QVERIFY(feeder.waitForFinished(eventWaitMs));
    // Sooner than the lock wait of 5 s would end it: the server checks every 2 s for a client gone.
    QTRY_COMPARE_WITH_TIMEOUT(waitingForTheLock(), 0, 4500);
}

// A server whose process for the connection stopped (SIGSTOP) holds the
// action up for a few seconds past its statement limit, no longer: in the
// middle of a change, or when the next one begins.
void TestConcurrentIntake::aServerThatStopsAnsweringIsGivenUp_data()
{
    QTest::addColumn<bool>("between");
    QTest::newRow("in a change") << false;
    QTest::newRow("between changes") << true;
}

void TestConcurrentIntake::aServerThatStopsAnsweringIsGivenUp()
{
    QFETCH(bool, between);
    if (serverMissing(DatabaseEngine::PostgreSQL))
        QSKIP(noTestServer);
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::PostgreSQL);
    TDatabase observer;
    QVERIFY(observer.open(f.db.location()));
    const auto serverProcess = pid_t(f.db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
    // Alive as long as the server lists it, or does not answer the question.
    const auto alive = [&] {
        QSqlQuery query(observer.connection());
        return !query.exec(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = %1").arg(serverProcess))
            || query.next();
    };
    // A limit far below a window's, so that the watch is seen to keep it.
    constexpr std::chrono::seconds limit{1};
    std::optional<Transaction> change;
    if (!between)
        change.emplace(f.db.database(), limit);
    QCOMPARE(::kill(serverProcess, SIGSTOP), 0);
    auto resume = qScopeGuard([&] { ::kill(serverProcess, SIGCONT); });

    QElapsedTimer took;
    took.start();
    try {
        if (between)
            change.emplace(f.db.database(), limit);
        f.q().setSql(QStringLiteral("SELECT COUNT(*) FROM O"));
        f.q().open();
        QFAIL("the stopped server answered");
    } catch (const EngineError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("has not answered")), qPrintable(error.message()));
    }
    // The limit and the grace are 6 s, a window's limit and the grace 35 s:
    // the room between them is for a busy machine.
    QVERIFY2(took.elapsed() < 20000, qPrintable(QString::number(took.elapsed())));
    // The server's process finds its client gone once it runs again.
    ::kill(serverProcess, SIGCONT);
    resume.dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(!alive(), eventWaitMs);
}

QTEST_GUILESS_MAIN(TestConcurrentIntake)
#include "tst_concurrentintake.moc"
