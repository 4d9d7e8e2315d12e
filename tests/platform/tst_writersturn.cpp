// How a change waits for its turn among the programs that change one
// database: the turn file beside an SQLite file, opened only where it is a
// file of its own and shared by everyone who may write the database; the wait
// for the turn when no alarm can end it; and one deadline for all the waits
// of a change, on a file and on a server.

#include "AnotherProgramsLock.h"
#include "AsAnotherUser.h"
#include "TestFixture.h"

#include "base/Errors.h"
#include "platform/TurnWaiting.h"
#include "platform/WakeAlarm.h"
#include "platform/WritersTurn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <optional>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QByteArray otherBytes = "bytes of another file";

QString turnFileOf(const TestDatabase &db)
{
    return WritersTurn::turnFileOf(QFileInfo(db.location().file).canonicalFilePath());
}

int groupsIn(TestDatabase &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM E")).toInt();
}

// A change of a window: one new user group.
void addGroup(TestDatabase &db, int id)
{
    Transaction change(db.database());
    db.query().setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('%1','Night shift')").arg(id));
    db.query().execSQL();
    change.commit();
}

// The seconds a message of waiting in vain says it waited.
int secondsSaid(const QString &message)
{
    const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("within (\\d+) seconds")).match(message);
    return said.hasMatch() ? said.captured(1).toInt() : -1;
}

// Another program that holds the turn of `turnFile` for `holds`, from a
// thread of its own, once the constructor returns.
class TurnHeldElsewhere
{
public:
    TurnHeldElsewhere(const QString &turnFile, std::chrono::milliseconds holds)
    {
        std::promise<bool> taken;
        std::future<bool> held = taken.get_future();
        m_thread = std::thread([path = QFile::encodeName(turnFile), holds, &taken] {
            const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            taken.set_value(descriptor >= 0 && ::flock(descriptor, LOCK_EX) == 0);
            std::this_thread::sleep_for(holds);
            ::close(descriptor);
        });
        m_held = held.get();
    }
    ~TurnHeldElsewhere() { m_thread.join(); }
    bool isHeld() const { return m_held; }

private:
    std::thread m_thread;
    bool m_held = false;
};

} // namespace

class TestWritersTurn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTurnFileThatIsNoFileOfItsOwnRefusesTheChange_data();
    void aTurnFileThatIsNoFileOfItsOwnRefusesTheChange();
    void aNewTurnFileTakesTheDatabaseFilesPermissions();
    void aWaitWithoutAnAlarmEndsAtItsDeadline_data();
    void aWaitWithoutAnAlarmEndsAtItsDeadline();
    void theWaitsOfAChangeEndAtOneDeadline_data();
    void theWaitsOfAChangeEndAtOneDeadline();
};

void TestWritersTurn::aTurnFileThatIsNoFileOfItsOwnRefusesTheChange_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("says");
    QTest::newRow("a named pipe") << "pipe" << "is a named pipe";
    QTest::newRow("a symbolic link that leads nowhere") << "dangling link" << "is a symbolic link";
    QTest::newRow("a symbolic link to a file") << "link" << "is a symbolic link";
    QTest::newRow("a folder") << "folder" << "is a folder";
    QTest::newRow("a file another user may not open") << "closed" << "cannot be opened: Permission denied";
}

// Whatever stands at the turn file's name, the change is refused at once,
// saying which file and what to do, rather than made without a turn; nothing
// is made or opened through a link. Once it is cleared away, changes go on.
void TestWritersTurn::aTurnFileThatIsNoFileOfItsOwnRefusesTheChange()
{
    QFETCH(QString, what);
    QFETCH(QString, says);
    TestDatabase db;
    const QString turn = turnFileOf(db);
    const QByteArray turnPath = QFile::encodeName(turn);
    const QString elsewhere = db.folder().filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString target = elsewhere + QStringLiteral("/target");
    std::jthread pipeWriter; // joined however the case ends
    if (what == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(turnPath.constData(), 0666), 0);
        // A program that waited to open the pipe would go on once a writer comes.
        pipeWriter = std::jthread([turnPath] {
            std::this_thread::sleep_for(3s);
            const int writer = ::open(turnPath.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        });
    } else if (what == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(target, turn));
    } else if (what == QLatin1String("link")) {
        QVERIFY(writeFile(target, otherBytes));
        QVERIFY(QFile::link(target, turn));
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(turn));
    } else {
        QVERIFY(writeFile(turn, {}));
        QVERIFY(QFile::setPermissions(turn, {}));
        AsAnotherUser::openToOthers(db.folder().path());
    }

    QElapsedTimer took;
    took.start();
    {
        std::optional<AsAnotherUser> anotherUser;
        if (what == QLatin1String("closed"))
            anotherUser.emplace();
        try {
            addGroup(db, 7);
            QFAIL("the change was made without a turn");
        } catch (const BusyError &error) {
            QFAIL(qPrintable(error.message()));
        } catch (const EngineError &error) {
            QVERIFY2(error.message().contains(turn) && error.message().contains(says)
                         && error.message().contains(QStringLiteral("Nothing was changed")),
                     qPrintable(error.message()));
        }
    }
    QVERIFY2(took.elapsed() < 4000, qPrintable(QString::number(took.elapsed())));
    if (pipeWriter.joinable())
        pipeWriter.join();
    QCOMPARE(groupsIn(db), 1);
    if (what == QLatin1String("dangling link"))
        QVERIFY(!QFileInfo::exists(target));
    if (what == QLatin1String("link")) {
        QFile other(target);
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), otherBytes);
    }

    // What the message says to do.
    if (what == QLatin1String("folder"))
        QVERIFY(QDir(turn).removeRecursively());
    else
        QVERIFY(QFile::remove(turn));
    addGroup(db, 7);
    QCOMPARE(groupsIn(db), 2);
    QVERIFY(QFileInfo(turn).isFile());
}

// The first change makes the turn file with the database file's group and
// permissions, whatever its umask, so that another user who may change the
// database may take a turn in the same queue.
void TestWritersTurn::aNewTurnFileTakesTheDatabaseFilesPermissions()
{
    TestDatabase db;
    const QString file = db.location().file;
    const QByteArray turnPath = QFile::encodeName(turnFileOf(db));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    AsAnotherUser::openToOthers(db.folder().path());
    {
        const mode_t umaskBefore = ::umask(077);
        addGroup(db, 7);
        ::umask(umaskBefore);
    }
    struct stat database = {};
    struct stat turn = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &database), 0);
    QCOMPARE(::stat(turnPath.constData(), &turn), 0);
    QCOMPARE(turn.st_mode & 0777, mode_t(0666));
    QCOMPARE(turn.st_gid, database.st_gid);

    const AsAnotherUser anotherUser;
    TDatabase theirs;
    QVERIFY2(theirs.open(db.location()), qPrintable(theirs.lastError()));
    QVERIFY(!theirs.readOnly());
    TQuery query(theirs);
    Transaction change(theirs);
    query.setSql(QStringLiteral("INSERT INTO E (E1,E2) VALUES ('8','Day shift')"));
    query.execSQL();
    change.commit();
}

void TestWritersTurn::aWaitWithoutAnAlarmEndsAtItsDeadline_data()
{
    QTest::addColumn<bool>("blocked"); // the signal blocked in the waiting thread, else another handler for it
    QTest::addColumn<int>("heldMs");   // by another program
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<bool>("taken");
    QTest::newRow("signal blocked, turn free in time") << true << 500 << 5000 << true;
    QTest::newRow("signal blocked, deadline first") << true << 5000 << 1000 << false;
    QTest::newRow("another handler, deadline first") << false << 5000 << 1000 << false;
}

namespace {

std::atomic<int> othersWakeCalls = 0;
void othersWakeHandler(int)
{
    ++othersWakeCalls;
}

} // namespace

// Where the wake signal cannot end the wait (this thread blocks it, or the
// program handles it for its own ends), the wait looks for its turn again and
// again: it takes the turn once free and ends at its deadline, with no timer
// left armed and the program's own handler untouched.
void TestWritersTurn::aWaitWithoutAnAlarmEndsAtItsDeadline()
{
    QFETCH(bool, blocked);
    QFETCH(int, heldMs);
    QFETCH(int, deadlineMs);
    QFETCH(bool, taken);
    TemporaryWorkingFolder folder;
    const QString file = folder.filePath(QStringLiteral("zam.db"));
    QVERIFY(writeFile(file, {}));
    const int signal = WakeAlarm::wakeSignal();

    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, signal);
    struct sigaction before = {};
    if (blocked) {
        QCOMPARE(::pthread_sigmask(SIG_BLOCK, &wake, nullptr), 0);
    } else {
        struct sigaction others = {};
        others.sa_handler = othersWakeHandler;
        sigemptyset(&others.sa_mask);
        QCOMPARE(::sigaction(signal, &others, &before), 0);
    }
    // As before for the next case, however this one ends.
    const auto restore = qScopeGuard([&] {
        if (blocked) {
            const timespec atOnce = {};
            sigtimedwait(&wake, nullptr, &atOnce); // a signal left pending
            ::pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
        } else {
            ::sigaction(signal, &before, nullptr);
        }
    });
    othersWakeCalls = 0;
    bool took = false;
    qint64 tookMs = 0;
    {
        const TurnHeldElsewhere other(WritersTurn::turnFileOf(file), std::chrono::milliseconds(heldMs));
        QVERIFY(other.isHeld());
        WritersTurn turn(file);
        QElapsedTimer clock;
        clock.start();
        took = turn.take(std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs));
        tookMs = clock.elapsed();
    }
    QCOMPARE(took, taken);
    if (!taken)
        QVERIFY2(tookMs >= deadlineMs - 50, qPrintable(QString::number(tookMs)));
    sigset_t pending;
    sigpending(&pending);
    QVERIFY(!sigismember(&pending, signal));
    QCOMPARE(othersWakeCalls.load(), 0);
    struct sigaction now = {};
    ::sigaction(signal, nullptr, &now);
    if (!blocked)
        QVERIFY(now.sa_handler == othersWakeHandler);
}

void TestWritersTurn::theWaitsOfAChangeEndAtOneDeadline_data()
{
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::addColumn<int>("patienceMs"); // of a job intake; 0 for a change of a window
    QTest::newRow("file, a window's change") << DatabaseEngine::SQLite << 0;
    QTest::newRow("file, a job intake") << DatabaseEngine::SQLite << 6000;
    QTest::newRow("server, a window's change") << DatabaseEngine::PostgreSQL << 0;
    QTest::newRow("server, a job intake") << DatabaseEngine::PostgreSQL << 6000;
}

// Another writer keeps the lock for most of the time a change may wait, and
// another program reads meanwhile, so that a commit would wait for it: the
// change gives up at its one deadline, not a full wait later, and says how
// long it waited.
void TestWritersTurn::theWaitsOfAChangeEndAtOneDeadline()
{
    QFETCH(DatabaseEngine, engine);
    QFETCH(int, patienceMs);
    if (serverMissing(engine))
        QSKIP(noTestServer);
    const std::chrono::milliseconds patience = patienceMs > 0 ? std::chrono::milliseconds(patienceMs)
                                                              : std::chrono::milliseconds(windowsTurnWait);
    TestDatabase db(DatabaseKind::Access, engine);
    const bool onFile = engine == DatabaseEngine::SQLite;
    const std::chrono::milliseconds writerHolds = patience * 4 / 5;

    std::optional<AnotherProgramsLock> reader;
    std::jthread writer;
    TDatabase otherWriter;
    std::optional<Transaction> otherChange;
    if (onFile) {
        reader.emplace(db.location().file, AnotherProgramsLock::Holds::Reading);
        QVERIFY(reader->isHeld());
        std::promise<bool> taken;
        std::future<bool> held = taken.get_future();
        writer = std::jthread([file = db.location().file, writerHolds, &taken] {
            AnotherProgramsLock lock(file, AnotherProgramsLock::Holds::Writing);
            taken.set_value(lock.isHeld());
            std::this_thread::sleep_for(writerHolds);
        });
        QVERIFY(held.get());
    } else {
        // A writer that keeps the lock for the whole time.
        QVERIFY(otherWriter.open(db.location()));
        otherChange.emplace(otherWriter);
    }

    QElapsedTimer took;
    took.start();
    QString message;
    try {
        if (patienceMs > 0)
            retryWhileBusy(db.database(), patience, [&] { addGroup(db, 7); });
        else
            addGroup(db, 7);
        QFAIL(qPrintable(QStringLiteral("the change was stored after %1 ms, once the other writer was gone")
                             .arg(took.elapsed())));
    } catch (const BusyError &error) {
        message = error.message();
    }
    const qint64 tookMs = took.elapsed();
    if (writer.joinable())
        writer.join();
    reader.reset();
    otherChange.reset();

    // A second full wait would take far longer than the room left for a busy machine.
    QVERIFY2(tookMs < patience.count() + 2500, qPrintable(QString::number(tookMs)));
    QVERIFY2(secondsSaid(message) >= std::chrono::round<std::chrono::seconds>(patience).count()
                 && secondsSaid(message) <= (tookMs + 999) / 1000,
             qPrintable(message));
    QCOMPARE(groupsIn(db), 1);
}

QTEST_GUILESS_MAIN(TestWritersTurn)
#include "tst_writersturn.moc"
