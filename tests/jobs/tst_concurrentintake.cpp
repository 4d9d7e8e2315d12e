// Job intakes, each a process of its own, feeding one database at once: an
// SQLite file, whose writers take its lock in turn and may keep one another
// waiting for seconds, and a server database; and what a writer that stopped,
// or a server that stopped answering, does to the others.

#include "JobsFixture.h"

#include "base/Errors.h"
#include "platform/PostgresConnection.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTimer>
#include <csignal>
#include <optional>

namespace {

// A job intake of its own, feeding `jobs` jobs marked `tag` into the database of the fixture's folder.
void startFeeder(QProcess &feeder, const JobsFixture &f, const QString &tag, int jobs)
{
    feeder.setWorkingDirectory(f.db.folder().path());
    feeder.setProcessChannelMode(QProcess::ForwardedChannels);
    feeder.start(QStringLiteral(INTAKE_FEEDER), {QStringLiteral("mssqlserver"), tag, QString::number(jobs)});
}

void skipWithoutServer(DatabaseEngine engine)
{
    if (engine == DatabaseEngine::PostgreSQL && !testServer())
        QSKIP("No PostgreSQL test server: run the tests through scripts/with-postgres.sh");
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
    void aKilledIntakeLeavesTheQueue();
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
    skipWithoutServer(engine);
    constexpr int jobsEach = 1000;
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
        QVERIFY(feeder->waitForFinished(240000));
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
    skipWithoutServer(engine);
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
    QVERIFY(took.elapsed() < 8000);

    // A job intake waits its turn.
    QProcess feeder;
    startFeeder(feeder, f, QStringLiteral("waiting"), 1);
    if (!stopped)
        QTimer::singleShot(7000, [&] { change.reset(); });
    QTRY_VERIFY_WITH_TIMEOUT(feeder.state() == QProcess::NotRunning, 40000);
    QCOMPARE(feeder.exitCode(), 0);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O10 = 'waiting-0'")).toInt(), 1);
    // The server ended the session of the stopped program, which freed the lock.
    if (stopped)
        QVERIFY_THROWS_EXCEPTION(EngineError, change->commit());
}

// A killed intake that was waiting for the lock does not keep a place in the queue.
void TestConcurrentIntake::aKilledIntakeLeavesTheQueue()
{
    skipWithoutServer(DatabaseEngine::PostgreSQL);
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
    QTRY_COMPARE_WITH_TIMEOUT(waitingForTheLock(), 1, 5000);
    feeder.kill();
    QVERIFY(feeder.waitForFinished());
    QTRY_COMPARE_WITH_TIMEOUT(waitingForTheLock(), 0, 4000);
}

// A server whose process for the connection stopped (SIGSTOP) holds the
// action up for a few seconds past its statement limit, no longer.
void TestConcurrentIntake::aServerThatStopsAnsweringIsGivenUp()
{
    skipWithoutServer(DatabaseEngine::PostgreSQL);
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::PostgreSQL);
    TDatabase observer;
    QVERIFY(observer.open(f.db.location()));
    const auto serverProcess = pid_t(f.db.scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong());
    const auto alive = [&] {
        QSqlQuery query(observer.connection());
        return query.exec(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = %1").arg(serverProcess))
            && query.next();
    };
    constexpr std::chrono::seconds limit{1};
    Transaction change(f.db.database(), limit);
    QCOMPARE(::kill(serverProcess, SIGSTOP), 0);
    auto resume = qScopeGuard([&] { ::kill(serverProcess, SIGCONT); });

    QElapsedTimer took;
    took.start();
    f.q().setSql(QStringLiteral("SELECT COUNT(*) FROM O"));
    try {
        f.q().open();
        QFAIL("the stopped server answered");
    } catch (const EngineError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("has not answered")), qPrintable(error.message()));
    }
    QVERIFY(took.elapsed() < std::chrono::milliseconds(limit + postgresUnansweredGrace).count() + 2000);
    // The server's process finds its client gone once it runs again.
    ::kill(serverProcess, SIGCONT);
    resume.dismiss();
    QTRY_VERIFY_WITH_TIMEOUT(!alive(), 10000);
}

QTEST_GUILESS_MAIN(TestConcurrentIntake)
#include "tst_concurrentintake.moc"
