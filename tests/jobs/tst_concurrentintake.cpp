// Two job intakes, each a process of its own, feeding one server database at
// once. (Intakes on one SQLite file wait for each other's lock in turn, and a
// busy one can keep another waiting past the engine's timeout: the server is
// the engine for several intakes.)

#include "JobsFixture.h"

#include <QProcess>

class TestConcurrentIntake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoIntakesAtOnceLoseNothing();
};

void TestConcurrentIntake::twoIntakesAtOnceLoseNothing()
{
    if (!testServer())
        QSKIP("No PostgreSQL test server: run the tests through scripts/with-postgres.sh");
    constexpr int jobsEach = 1000;
    JobsFixture f(DatabaseKind::MSSQLServer, DatabaseEngine::PostgreSQL);
    // Printers ready for cost calculation, with toners that wear out now and
    // then; computers and users are new to the database.
    const int toner = f.addVBM(roles::tonerBlack, 80, 5, 400, QStringLiteral("Toner"));
    for (int i = 1; i <= 5; ++i)
        f.install(f.addPrinter(QStringLiteral("Printer %1").arg(i)), toner, 400);

    QList<QProcess *> feeders;
    for (const char *tag : {"first", "second"}) {
        auto *feeder = new QProcess(this);
        feeder->setWorkingDirectory(f.db.folder().path());
        feeder->setProcessChannelMode(QProcess::ForwardedChannels);
        feeder->start(QStringLiteral(INTAKE_FEEDER),
                      {QStringLiteral("mssqlserver"), QLatin1String(tag), QString::number(jobsEach)});
        feeders << feeder;
    }
    for (QProcess *feeder : std::as_const(feeders)) {
        QVERIFY(feeder->waitForFinished(240000));
        QCOMPARE(feeder->exitStatus(), QProcess::NormalExit);
        QCOMPARE(feeder->exitCode(), 0);
    }

    auto number = [&](const QString &sql) { return f.db.scalar(sql).toLongLong(); };
    // Every job stored once.
    QCOMPARE(number(QStringLiteral("SELECT COUNT(*) FROM O")), 2 * jobsEach);
    QCOMPARE(number(QStringLiteral("SELECT COUNT(DISTINCT O10) FROM O")), 2 * jobsEach);
    // Each computer and user made once, with its account, though both intakes met them new.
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

QTEST_GUILESS_MAIN(TestConcurrentIntake)
#include "tst_concurrentintake.moc"
