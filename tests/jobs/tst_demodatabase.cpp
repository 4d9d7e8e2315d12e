#include "jobs/DemoDatabase.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "EventWait.h"
#include "SeenOnce.h"
#include "TestFixture.h"
#include "platform/PostgresConnection.h"
#include "data/UnitVariables.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <csignal>

namespace {

constexpr int smallHistory = 300;

DemoOptions smallOptions(DatabaseKind kind, quint32 seed = 7, int outputs = smallHistory)
{
    DemoOptions options;
    options.kind = kind;
    options.seed = seed;
    options.outputs = outputs;
    // Long past: a row stamped with the time of the run would stand out.
    options.start = encodeDate(2020, 1, 6);
    return options;
}

// A database of the kind, filled by the generator.
struct DemoDatabase
{
    explicit DemoDatabase(const DemoOptions &options) : db(options.kind)
    {
        createCurrentElements();
        fillDemoDatabase(db.query(), options);
    }

    QList<QVariantList> rows(const QString &sql)
    {
        QSqlQuery query(db.database().connection());
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
        QList<QVariantList> result;
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
            result << row;
        }
        return result;
    }
    int count(const QString &sql) { return db.scalar(sql).toInt(); }

    // Every row of every table, in key order; the creation time of the file
    // (I3) is the one value that is not the history's.
    QStringList dump()
    {
        QStringList lines;
        for (const char *table : {"A", "C", "E", "G", "H", "K", "L", "M", "N", "O", "P", "R", "S", "T", "U", "V", "Z"})
            for (const QVariantList &row : rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table)))) {
                QStringList fields;
                for (const QVariant &v : row)
                    fields << v.toString();
                lines << QLatin1String(table) + QLatin1Char('|') + fields.join(QLatin1Char('|'));
            }
        for (const QVariantList &row : rows(QStringLiteral("SELECT I1, I2, I4 FROM I")))
            lines << QStringLiteral("I|%1|%2|%3").arg(row[0].toString(), row[1].toString(), row[2].toString());
        return lines;
    }

    TestDatabase db;
};

bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-6 + 1e-9 * std::abs(b);
}

// Where a generated database goes: a file in a temporary folder, or a
// database of its own on the test server, dropped again at the end.
struct GeneratedDatabase
{
    GeneratedDatabase() : location(DatabaseLocation::sqliteFile(folder.filePath(QStringLiteral("demo.db"))))
    {
        if (currentEngine() == DatabaseEngine::PostgreSQL) {
            location = *testServer();
            location.database = QStringLiteral("zam_demo_%1").arg(QCoreApplication::applicationPid());
        }
    }
    ~GeneratedDatabase()
    {
        QString error;
        if (location.engine == DatabaseEngine::PostgreSQL)
            dropPostgresDatabase(location, error);
    }

    TemporaryWorkingFolder folder;
    DatabaseLocation location;
};

} // namespace

class TestDemoDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { addEngineColumn(); }
    void init() { skipUnavailableEngine(); }

    void clockOverride();
    void consistent_data() { QTest::addColumn<DatabaseKind>("kind"); addDatabaseKindRows(); }
    void consistent();
    void sameSeedSameRows_data() { QTest::addColumn<DatabaseKind>("kind"); addDatabaseKindRows(); }
    void sameSeedSameRows();
    void toolFile();
    void aHistoryFitsTheStorableDays_data();
    void aHistoryFitsTheStorableDays();
    void aStoppedToolLeavesNoFile_data();
    void aStoppedToolLeavesNoFile();
};

void TestDemoDatabase::clockOverride()
{
    const TDateTime before = nowDateTime();
    {
        const TDateTime march = encodeDateTime(2026, 3, 12, 10, 15, 30);
        ScopedClock clock(march);
        QCOMPARE(nowDateTime(), march);
        QCOMPARE(todayDate(), encodeDate(2026, 3, 12));
        {
            ScopedClock inner(encodeDate(2025, 1, 2));
            QCOMPARE(nowDateTime(), encodeDate(2025, 1, 2));
        }
        QCOMPARE(nowDateTime(), march);
        clock.set(march + 1);
        QCOMPARE(todayDate(), encodeDate(2026, 3, 13));
    }
    QVERIFY(nowDateTime() >= before && nowDateTime() < before + 1.0 / 24);
}

void TestDemoDatabase::consistent()
{
    QFETCH(DatabaseKind, kind);
    DemoDatabase demo(smallOptions(kind));

    QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM O")), smallHistory);
    QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM I WHERE I4 = '%1'").arg(databaseKindName(kind))), 1);

    // Every output names elements that exist; 255 is the custom size, never a row.
    for (const QString &missing : {
             QStringLiteral("SELECT COUNT(*) FROM O WHERE P1 NOT IN (SELECT P1 FROM P)"),
             QStringLiteral("SELECT COUNT(*) FROM O WHERE U1 NOT IN (SELECT U1 FROM U)"),
             QStringLiteral("SELECT COUNT(*) FROM O WHERE C1 NOT IN (SELECT C1 FROM C)"),
             QStringLiteral("SELECT COUNT(*) FROM O WHERE Z1 <> 255 AND Z1 NOT IN (SELECT Z1 FROM Z)"),
             QStringLiteral("SELECT COUNT(*) FROM O WHERE Z1 = 255 AND (O6 <= 0 OR O7 <= 0)"),
             QStringLiteral("SELECT COUNT(*) FROM M WHERE P1 NOT IN (SELECT P1 FROM P) OR V1 NOT IN (SELECT V1 FROM V)"),
         })
        QVERIFY2(demo.count(missing) == 0, qPrintable(missing));

    // Each account holds what its stored outputs give: printed pages, and
    // pages times the stored page price. Only printers ready for cost
    // calculation book; the virtual printer's jobs are booked on its own
    // account without being stored, so that account is left aside.
    const QString elementOf[] = {
        {}, {}, QStringLiteral("O.P1"), QStringLiteral("U.E1"), QStringLiteral("O.U1"),
        QStringLiteral("G.S1"), QStringLiteral("R.G1"), QStringLiteral("P.R1"), QStringLiteral("P.K1"),
    };
    for (int kontoArt = eaPrinter; kontoArt <= eaKostenstelle; ++kontoArt) {
        QHash<int, QPair<qint64, double>> booked;
        for (const QVariantList &row : demo.rows(QStringLiteral(
                 "SELECT %1, SUM(O.O5), SUM(O.O5 * O.O23) FROM O JOIN P ON P.P1 = O.P1 JOIN R ON R.R1 = P.R1 "
                 "JOIN G ON G.G1 = R.G1 JOIN U ON U.U1 = O.U1 WHERE P.P19 = 1 AND O.O5 > 0 GROUP BY %1")
                 .arg(elementOf[kontoArt])))
            booked.insert(row[0].toInt(), {row[1].toLongLong(), row[2].toDouble()});
        int accounts = 0;
        for (const QVariantList &a : demo.rows(QStringLiteral(
                 "SELECT A2, A7, A5 FROM A WHERE A3 = %1 AND NOT (A3 = 2 AND A2 IN (SELECT P1 FROM P WHERE P18 = 1))")
                 .arg(kontoArt))) {
            const auto expected = booked.value(a[0].toInt());
            QCOMPARE(a[1].toLongLong(), expected.first);
            QVERIFY2(near(a[2].toDouble(), expected.second),
                     qPrintable(QStringLiteral("kind %1, element %2: %3 booked, %4 from the outputs")
                                    .arg(kontoArt).arg(a[0].toInt()).arg(a[2].toDouble()).arg(expected.second)));
            accounts += a[1].toLongLong() > 0;
        }
        QVERIFY2(accounts > 0, qPrintable(QStringLiteral("no bookings on accounts of kind %1").arg(kontoArt)));
    }
    QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM O JOIN P ON P.P1 = O.P1 WHERE P.P18 = 1")), 0);
    QVERIFY(demo.count(QStringLiteral("SELECT SUM(A7) FROM A JOIN P ON P.P1 = A.A2 WHERE A.A3 = 2 AND P.P18 = 1")) > 0);

    // Each printer's counters are its outputs' pages and area since its
    // counter start; a printer not ready for cost calculation counts nothing.
    for (const QVariantList &p : demo.rows(QStringLiteral("SELECT P1, P12, P13, P14, P15, P19 FROM P WHERE P18 = 0"))) {
        qint64 pages = 0;
        double area = 0;
        if (p[5].toBool()) {
            for (const QVariantList &o : demo.rows(QStringLiteral("SELECT O5, Z1, O6, O7 FROM O WHERE P1 = %1 AND O11 >= '%2'")
                                                       .arg(p[0].toInt())
                                                       .arg(p[4].toString()))) {
                const auto paper = getPaperSize(demo.db.query(), o[1].toInt(), o[2].toInt(), o[3].toInt());
                pages += o[0].toInt();
                area += sheetsToAreaBySize(o[0].toInt(), paper->breite, paper->hoehe);
            }
        }
        QCOMPARE(p[1].toLongLong(), pages);
        QCOMPARE(p[2].toLongLong(), pages);
        QVERIFY2(near(p[3].toDouble(), area), qPrintable(QStringLiteral("printer %1").arg(p[0].toInt())));
    }

    // The history is told in its own time: set up on the first morning,
    // units installed, retired and accounts opened while it runs.
    const QString from = toIsoText(encodeDate(2020, 1, 6));
    const QString to = toIsoText(encodeDate(2021, 7, 6));
    for (const auto &[table, column] : {std::pair{"P", "P15"}, {"M", "M4"}, {"A", "A4"}, {"T", "T8"}, {"T", "T9"},
                                        {"O", "O11"}, {"O", "O12"}})
        QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < '%3' OR %2 > '%4'")
                                .arg(QLatin1String(table), QLatin1String(column), from, to)),
                 0);
    QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM T WHERE T9 < T8")), 0);
    QCOMPARE(demo.count(QStringLiteral("SELECT COUNT(*) FROM O WHERE O12 < O11")), 0);
}

void TestDemoDatabase::sameSeedSameRows()
{
    QFETCH(DatabaseKind, kind);
    const int outputs = 100;
    const QStringList first = DemoDatabase(smallOptions(kind, 7, outputs)).dump();
    const QStringList second = DemoDatabase(smallOptions(kind, 7, outputs)).dump();
    QCOMPARE(second.size(), first.size());
    for (qsizetype i = 0; i < first.size(); ++i)
        QCOMPARE(second.at(i), first.at(i));
    QVERIFY(DemoDatabase(smallOptions(kind, 8, outputs)).dump() != first);
}

void TestDemoDatabase::toolFile()
{
    const GeneratedDatabase generated;
    const DatabaseLocation &location = generated.location;
    const DemoOptions options = smallOptions(DatabaseKind::MSSQLServer, 7, 20);
    QString error;
    QVERIFY2(generateDemoDatabase(location, options, &error), qPrintable(error));
    if (location.engine == DatabaseEngine::SQLite) // nothing of its building stays beside it
        QCOMPARE(QDir(generated.folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QFileInfo(location.file).fileName()});
    QVERIFY(!generateDemoDatabase(location, options, &error)); // what exists stays
    QVERIFY(!error.isEmpty());

    TDatabase database;
    database.setKind(DatabaseKind::MSSQLServer);
    QVERIFY2(database.open(location), qPrintable(database.lastError()));
    QSqlQuery count(database.connection());
    QVERIFY(count.exec(QStringLiteral("SELECT COUNT(*) FROM O")) && count.next());
    QCOMPARE(count.value(0).toInt(), 20);
    if (location.engine == DatabaseEngine::SQLite) {
        QSqlQuery journal(database.connection());
        QVERIFY(journal.exec(QStringLiteral("PRAGMA journal_mode")) && journal.next());
        QCOMPARE(journal.value(0).toString().toLower(), QStringLiteral("delete")); // the file keeps a rollback journal
    }
}

void TestDemoDatabase::aHistoryFitsTheStorableDays_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("refusal"); // empty: it fits
    QTest::newRow("from the earliest start") << QDate(1900, 1, 30) << 1 << QString();
    QTest::newRow("a day earlier") << QDate(1900, 1, 29) << 1 << "cannot start before 1900-01-30";
    QTest::newRow("to the last day") << QDate(9999, 12, 1) << 1 << QString();
    QTest::newRow("a day later") << QDate(9999, 12, 2) << 1 << "cannot end after 9999-12-31";
    QTest::newRow("a month longer") << QDate(9990, 1, 1) << 121 << "it would end on 10000-01-31";
}

// A history reaches only over days the database stores and reads back as
// they were; one that reaches further is refused before anything is made.
void TestDemoDatabase::aHistoryFitsTheStorableDays()
{
    QFETCH(QDate, start);
    QFETCH(int, months);
    QFETCH(QString, refusal);
    const GeneratedDatabase generated;
    DemoOptions options = smallOptions(DatabaseKind::Access, 7, 20);
    options.start = encodeDate(start.year(), start.month(), start.day());
    options.months = months;
    QString error;
    const bool made = generateDemoDatabase(generated.location, options, &error);
    if (!refusal.isEmpty()) {
        QVERIFY(!made);
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(QDir(generated.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot),
                 QStringList());
        return;
    }
    QVERIFY2(made, qPrintable(error));
    TDatabase database;
    QVERIFY2(database.open(generated.location), qPrintable(database.lastError()));
    // From the consumables' prices a month before the start to the end.
    const TDateTime from = options.start - 30;
    const TDateTime to = options.start + start.daysTo(start.addMonths(months));
    QSqlQuery query(database.connection());
    for (const auto &[table, column] : {std::pair{"V", "V5"}, {"P", "P15"}, {"M", "M4"}, {"A", "A4"}, {"T", "T7"},
                                        {"T", "T8"}, {"T", "T9"}, {"O", "O11"}, {"O", "O12"}}) {
        QVERIFY(query.exec(QStringLiteral("SELECT MIN(%2), MAX(%2) FROM %1").arg(QLatin1String(table), QLatin1String(column))));
        QVERIFY(query.next());
        if (query.value(0).isNull()) // no such rows in a short history
            continue;
        const TDateTime first = TField(query.value(0)).asDateTime();
        const TDateTime last = TField(query.value(1)).asDateTime();
        QVERIFY2(first >= from && last < to,
                 qPrintable(QStringLiteral("%1 from %2 to %3").arg(QLatin1String(column), toIsoText(first), toIsoText(last))));
    }
}

void TestDemoDatabase::aStoppedToolLeavesNoFile_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << SIGKILL;
    QTest::newRow("interrupted") << SIGINT; // as SIGTERM and SIGHUP
}

// zam-dbtool stopped while it builds a database leaves either no file or a
// whole one, never a torn file that a rerun refuses and the program opens.
void TestDemoDatabase::aStoppedToolLeavesNoFile()
{
    if (currentEngine() != DatabaseEngine::SQLite)
        QSKIP("A file's own behaviour");
    QFETCH(int, signal);
    TemporaryWorkingFolder folder;
    const QString file = folder.filePath(QStringLiteral("zam.db"));
    auto run = [&](QProcess &tool, const QStringList &arguments) {
        tool.setWorkingDirectory(folder.path());
        tool.start(QStringLiteral(DBTOOL), arguments + QStringList{QStringLiteral("zam.db")});
        QVERIFY(tool.waitForStarted());
    };

    // Stopped once it writes; the demonstration database takes far longer.
    QProcess stopped;
    run(stopped, {QStringLiteral("generate"), QStringLiteral("--outputs"), QStringLiteral("100000")});
    SeenOnce writing([&] {
        const QFileInfoList files = QDir(folder.path()).entryInfoList(QDir::Files | QDir::Hidden);
        return std::any_of(files.cbegin(), files.cend(), [](const QFileInfo &f) { return f.size() > 0; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(writing(), eventWaitMs);
    QCOMPARE(stopped.state(), QProcess::Running);
    ::kill(pid_t(stopped.processId()), signal);
    QVERIFY(stopped.waitForFinished(eventWaitMs));
    QCOMPARE(stopped.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(file));
    // What can clear up after itself does.
    if (signal != SIGKILL)
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());

    // A new run is not refused, and makes a whole database.
    QProcess rerun;
    run(rerun, {QStringLiteral("create")});
    QVERIFY(rerun.waitForFinished(eventWaitMs));
    QCOMPARE(rerun.exitCode(), 0);
    TDatabase database;
    QVERIFY2(database.openFile(file), qPrintable(database.lastError()));
    QSqlQuery check(database.connection());
    QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
    QVERIFY(check.exec(QStringLiteral("SELECT COUNT(*) FROM I")) && check.next());
    QCOMPARE(check.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestDemoDatabase)
#include "tst_demodatabase.moc"
