// How a change waits for its turn among the programs that change one
// database: the turn file beside an SQLite file, opened only where it is a
// file of its own and shared by everyone who may write the database from the
// moment it appears; the wait for the turn when no alarm can end it; and one
// allowance for all the waits of a change, however long its own work takes,
// on a file and on a server, the pauses between a job's attempts included.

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
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <stop_token>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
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

// Sleeps for `duration`, or less when `stop` is requested meanwhile.
void sleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any().wait_for(lock, stop, duration, [] { return false; });
}

// The seconds a message of waiting in vain says it waited.
int secondsSaid(const QString &message)
{
    const QRegularExpressionMatch said = QRegularExpression(QStringLiteral("within (\\d+) seconds")).match(message);
    return said.hasMatch() ? said.captured(1).toInt() : -1;
}

// The turn of `turnFile`, taken as another program takes it.
class TurnLock
{
public:
    explicit TurnLock(const QString &turnFile)
        : m_descriptor(::open(QFile::encodeName(turnFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666))
    {
        m_held = m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX) == 0;
    }
    ~TurnLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    TurnLock(const TurnLock &) = delete;
    TurnLock &operator=(const TurnLock &) = delete;
    bool isHeld() const { return m_held; }

private:
    int m_descriptor;
    bool m_held = false;
};

// Another program that holds a `Lock` made of `arguments` (a TurnLock, an
// AnotherProgramsLock) from a thread of its own, from the moment the
// constructor returns, for `forAtMost`, or until it is destroyed.
template <typename Lock>
class HeldElsewhere
{
public:
    template <typename... Arguments>
    explicit HeldElsewhere(std::chrono::milliseconds forAtMost, const Arguments &...arguments)
    {
        std::promise<bool> taken;
        std::future<bool> held = taken.get_future();
        m_thread = std::jthread([forAtMost, &taken, arguments...](std::stop_token stop) {
            const Lock lock(arguments...);
            taken.set_value(lock.isHeld());
            sleepUnlessStopped(stop, forAtMost);
        });
        m_held = held.get();
    }
    bool isHeld() const { return m_held; }

private:
    std::jthread m_thread;
    bool m_held = false;
};

constexpr std::chrono::hours untilTheEnd{1};

// Another program that opens the named pipe `path` for writing `after` it is
// made, unless it ends first; it ends with this. A process of its own, which
// keeps its rights while the test acts as another user; it first lets
// everyone write the pipe.
class PipeWriterComes
{
public:
    PipeWriterComes(const QByteArray &path, std::chrono::milliseconds after) : m_child(::fork())
    {
        if (m_child != 0)
            return;
        // Only system calls in the child of a program with threads.
        const auto seconds = std::chrono::floor<std::chrono::seconds>(after);
        const timespec pause = {seconds.count(), std::chrono::nanoseconds(after - seconds).count()};
        ::nanosleep(&pause, nullptr);
        ::chmod(path.constData(), 0666);
        const int writer = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
        ::_exit(0);
    }
    ~PipeWriterComes()
    {
        if (m_child <= 0)
            return;
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    PipeWriterComes(const PipeWriterComes &) = delete;
    PipeWriterComes &operator=(const PipeWriterComes &) = delete;

private:
    pid_t m_child;
};

} // namespace

class TestWritersTurn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aTurnFileThatIsNoFileOfItsOwnRefusesTheChange_data();
    void aTurnFileThatIsNoFileOfItsOwnRefusesTheChange();
    void aNewTurnFileTakesTheDatabaseFilesPermissions();
    void aNewTurnFileIsOpenToAnotherUserTheMomentItAppears();
    void aWaitWithoutAnAlarmEndsAtItsDeadline_data();
    void aWaitWithoutAnAlarmEndsAtItsDeadline();
    void theWaitsOfAChangeDrawOnOneAllowance_data();
    void theWaitsOfAChangeDrawOnOneAllowance();
    void aChangesOwnWorkTakesNothingFromItsWait_data();
    void aChangesOwnWorkTakesNothingFromItsWait();
    void thePausesBetweenAJobsAttemptsDrawOnItsPatience();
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
    QTest::newRow("a folder where another user may not make it") << "closed folder" << "cannot be made: Permission denied";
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
    // Refused well before a writer comes to the pipe.
    constexpr std::chrono::milliseconds refusedWithin = 4s;
    constexpr std::chrono::milliseconds pipeWriterComes = 8s;
    std::optional<PipeWriterComes> pipeWriter;
    // A user who may only read it, for whom opening it for reading and
    // writing fails: a program that then waited to open it for reading
    // would go on once a writer comes, and without one would wait for ever.
    const bool readOnlyPipe = what == QLatin1String("pipe");
    if (readOnlyPipe) {
        QCOMPARE(::mkfifo(turnPath.constData(), 0444), 0);
        QCOMPARE(::chmod(turnPath.constData(), 0444), 0);
        AsAnotherUser::openToOthers(db.folder().path());
        pipeWriter.emplace(turnPath, pipeWriterComes);
    } else if (what == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(target, turn));
    } else if (what == QLatin1String("link")) {
        QVERIFY(writeFile(target, otherBytes));
        QVERIFY(QFile::link(target, turn));
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(turn));
    } else if (what == QLatin1String("closed")) {
        QVERIFY(writeFile(turn, {}));
        QVERIFY(QFile::setPermissions(turn, {}));
        AsAnotherUser::openToOthers(db.folder().path());
    } else {
        QVERIFY(QFile::setPermissions(db.folder().path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                              | QFile::ExeOther));
    }

    QElapsedTimer took;
    took.start();
    {
        std::optional<AsAnotherUser> anotherUser;
        if (what.startsWith(QLatin1String("closed")) || readOnlyPipe)
            anotherUser.emplace();
        try {
            addGroup(db.database(), 7);
            QFAIL("the change was made without a turn");
        } catch (const BusyError &error) {
            QFAIL(qPrintable(error.message()));
        } catch (const EngineError &error) {
            QVERIFY2(error.message().contains(turn) && error.message().contains(says)
                         && error.message().contains(QStringLiteral("Nothing was changed")),
                     qPrintable(error.message()));
        }
    }
    QVERIFY2(took.elapsed() < refusedWithin.count(), qPrintable(QString::number(took.elapsed())));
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
    else if (what == QLatin1String("closed folder"))
        QVERIFY(QFile::setPermissions(db.folder().path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    else
        QVERIFY(QFile::remove(turn));
    addGroup(db.database(), 7);
    QCOMPARE(groupsIn(db), 2);
    QVERIFY(QFileInfo(turn).isFile());
}

// The first change makes the turn file with the database file's group and
// permissions, whatever its umask and its own group, so that another user who
// may change the database may take a turn in the same queue.
void TestWritersTurn::aNewTurnFileTakesTheDatabaseFilesPermissions()
{
    TestDatabase db;
    const QString file = db.location().file;
    const QByteArray turnPath = QFile::encodeName(turnFileOf(db));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    const std::optional<gid_t> databaseGroup = AsAnotherUser::anotherGroup();
    if (databaseGroup)
        QCOMPARE(::chown(QFile::encodeName(file).constData(), uid_t(-1), *databaseGroup), 0);
    AsAnotherUser::openToOthers(db.folder().path());
    {
        const mode_t umaskBefore = ::umask(077);
        addGroup(db.database(), 7);
        ::umask(umaskBefore);
    }
    struct stat database = {};
    struct stat turn = {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &database), 0);
    QCOMPARE(::stat(turnPath.constData(), &turn), 0);
    QCOMPARE(turn.st_mode & 0777, mode_t(0666));
    {
        const AsAnotherUser anotherUser;
        TDatabase theirs;
        QVERIFY2(theirs.open(db.location()), qPrintable(theirs.lastError()));
        QVERIFY(!theirs.readOnly());
        addGroup(theirs, 8);
    }
    if (!databaseGroup)
        QSKIP("This user belongs to no group but their own, so the turn file's group cannot be told from it");
    QCOMPARE(database.st_gid, *databaseGroup);
    QCOMPARE(turn.st_gid, database.st_gid);
}

namespace {

// Another user's program, in a process of its own, that tries to open the
// turn file again and again from the moment it is told to until the file is
// there, and tells whether it could open it or was refused.
class OpensTheMomentItAppears
{
public:
    enum Verdict : char { Opened = 'o', Refused = 'r', NeverThere = 't' };

    explicit OpensTheMomentItAppears(const QString &turnFile) : m_path(QFile::encodeName(turnFile))
    {
        int commands[2];
        int verdicts[2];
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(verdicts, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(commands[1]);
            ::close(verdicts[0]);
            run(commands[0], verdicts[1]);
        }
        ::close(commands[0]);
        ::close(verdicts[1]);
        m_commands = commands[1];
        m_verdicts = verdicts[0];
    }
    ~OpensTheMomentItAppears()
    {
        ::close(m_commands); // ends the child
        ::close(m_verdicts);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    bool isRunning() const { return m_child > 0; }
    void startTrying() { [[maybe_unused]] const ssize_t told = ::write(m_commands, "g", 1); }
    char verdict()
    {
        char said = 0;
        return ::read(m_verdicts, &said, 1) == 1 ? said : 0;
    }

private:
    // In the child, where only system calls are safe: it becomes the user
    // nobody for good and answers each command until the pipe closes.
    [[noreturn]] void run(int commands, int verdicts) const
    {
        constexpr gid_t group = AsAnotherUser::nogroup;
        constexpr uid_t user = AsAnotherUser::nobody;
        if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setresgid, group, group, group) != 0
            || ::syscall(SYS_setresuid, user, user, user) != 0)
            ::_exit(1);
        char command = 0;
        while (::read(commands, &command, 1) == 1) {
            timespec start = {};
            ::clock_gettime(CLOCK_MONOTONIC, &start);
            char verdict = NeverThere;
            for (timespec now = start; now.tv_sec - start.tv_sec < 10; ::clock_gettime(CLOCK_MONOTONIC, &now)) {
                const int descriptor = ::open(m_path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (descriptor >= 0) {
                    ::close(descriptor);
                    verdict = Opened;
                    break;
                }
                if (errno != ENOENT) {
                    verdict = Refused;
                    break;
                }
            }
            if (::write(verdicts, &verdict, 1) != 1)
                break;
        }
        ::_exit(0);
    }

    QByteArray m_path;
    pid_t m_child = -1;
    int m_commands = -1;
    int m_verdicts = -1;
};

} // namespace

// Another user who may change the database opens the turn file the moment
// the first change makes it: it is never closed to them, not even for an
// instant, so their change is never refused for it.
void TestWritersTurn::aNewTurnFileIsOpenToAnotherUserTheMomentItAppears()
{
    if (::geteuid() != 0)
        QSKIP("Only the administrator can act as two users at the same time");
    TestDatabase db;
    const QString turn = turnFileOf(db);
    QCOMPARE(::chmod(QFile::encodeName(db.location().file).constData(), 0666), 0);
    AsAnotherUser::openToOthers(db.folder().path());
    OpensTheMomentItAppears anotherUser(turn);
    QVERIFY(anotherUser.isRunning());
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        QVERIFY(!QFileInfo::exists(turn) || QFile::remove(turn));
        // A fresh connection, whose first change makes the turn file.
        TDatabase ours;
        QVERIFY2(ours.open(db.location()), qPrintable(ours.lastError()));
        anotherUser.startTrying();
        addGroup(ours, 100 + round);
        const char verdict = anotherUser.verdict();
        QVERIFY2(verdict != OpensTheMomentItAppears::Refused,
                 qPrintable(QStringLiteral("refused the turn file in round %1").arg(round + 1)));
        opened += verdict == OpensTheMomentItAppears::Opened;
    }
    QVERIFY(opened > 0);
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
        const HeldElsewhere<TurnLock> other(std::chrono::milliseconds(heldMs), WritersTurn::turnFileOf(file));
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

void TestWritersTurn::theWaitsOfAChangeDrawOnOneAllowance_data()
{
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::addColumn<int>("patienceMs"); // of a job intake; 0 for a change of a window
    QTest::newRow("file, a window's change") << DatabaseEngine::SQLite << 0;
    QTest::newRow("file, a job intake") << DatabaseEngine::SQLite << 6000;
    QTest::newRow("server, a window's change") << DatabaseEngine::PostgreSQL << 0;
    QTest::newRow("server, a job intake") << DatabaseEngine::PostgreSQL << 6000;
}

namespace {

// What a change may wait: a job's patience, or a window's own wait.
std::chrono::milliseconds allowanceOf(int patienceMs)
{
    return patienceMs > 0 ? std::chrono::milliseconds(patienceMs) : std::chrono::milliseconds(windowsTurnWait);
}

// Runs `change` as a window or, with a patience, as a job intake does.
void runChange(TestDatabase &db, int patienceMs, const std::function<void()> &change)
{
    if (patienceMs > 0)
        retryWhileBusy(db.database(), allowanceOf(patienceMs), change);
    else
        change();
}

} // namespace

// Another writer keeps the writers' lock for most of the time a change may
// wait, and another program holds the tables meanwhile, reading them (so
// that a file's commit waits for it) or keeping writers out (so that a
// server's insert waits for it): the change gives up once its waits together
// come to its allowance, not a full wait later, and says how long it waited.
void TestWritersTurn::theWaitsOfAChangeDrawOnOneAllowance()
{
    QFETCH(DatabaseEngine, engine);
    QFETCH(int, patienceMs);
    if (serverMissing(engine))
        QSKIP(noTestServer);
    const std::chrono::milliseconds allowance = allowanceOf(patienceMs);
    TestDatabase db(DatabaseKind::Access, engine);
    const HeldElsewhere<AnotherProgramsLock> reader(untilTheEnd, db.location(), AnotherProgramsLock::Holds::Reading);
    const HeldElsewhere<AnotherProgramsLock> writer(allowance * 4 / 5, db.location(),
                                                    AnotherProgramsLock::Holds::Writing);
    QVERIFY(reader.isHeld());
    QVERIFY(writer.isHeld());

    QElapsedTimer took;
    took.start();
    QString message;
    try {
        runChange(db, patienceMs, [&] { addGroup(db.database(), 7); });
        QFAIL(qPrintable(QStringLiteral("the change was stored after %1 ms, once the others were gone")
                             .arg(took.elapsed())));
    } catch (const BusyError &error) {
        message = error.message();
    }
    const qint64 tookMs = took.elapsed();

    // A second full wait would take far longer than the room left for a busy machine.
    QVERIFY2(tookMs < allowance.count() + 2500, qPrintable(QString::number(tookMs)));
    QVERIFY2(secondsSaid(message) >= std::chrono::round<std::chrono::seconds>(allowance).count()
                 && secondsSaid(message) <= (tookMs + 999) / 1000,
             qPrintable(message));
    QCOMPARE(groupsIn(db), 1);
}

void TestWritersTurn::aChangesOwnWorkTakesNothingFromItsWait_data()
{
    QTest::addColumn<DatabaseEngine>("engine");
    QTest::addColumn<int>("patienceMs"); // of a job intake; 0 for a change of a window
    QTest::addColumn<int>("othersHoldMs"); // after the change's work; -1: until the change is over
    for (const DatabaseEngine engine : {DatabaseEngine::SQLite, DatabaseEngine::PostgreSQL}) {
        const char *where = engine == DatabaseEngine::SQLite ? "file" : "server";
        for (const int patienceMs : {0, 2000}) {
            const char *who = patienceMs > 0 ? "a job" : "a window's change";
            QTest::addRow("%s, %s, held for a moment", where, who) << engine << patienceMs << 1000;
            QTest::addRow("%s, %s, held for longer than it may wait", where, who) << engine << patienceMs << -1;
        }
    }
}

// A change that works longer than it may wait, and then finds the tables
// held by another program (reading a file, so that its commit waits for it;
// keeping a server's writers out, so that its insert waits for it): for a
// moment, it waits and stores its change; for longer than it may wait, it
// gives up once it has waited that long, and says so, not how long it worked.
void TestWritersTurn::aChangesOwnWorkTakesNothingFromItsWait()
{
    QFETCH(DatabaseEngine, engine);
    QFETCH(int, patienceMs);
    QFETCH(int, othersHoldMs);
    if (serverMissing(engine))
        QSKIP(noTestServer);
    const std::chrono::milliseconds allowance = allowanceOf(patienceMs);
    const std::chrono::milliseconds work = allowance + 1s;
    TestDatabase db(DatabaseKind::Access, engine);
    const bool held = othersHoldMs < 0;
    const HeldElsewhere<AnotherProgramsLock> other(
        held ? std::chrono::milliseconds(untilTheEnd) : work + std::chrono::milliseconds(othersHoldMs), db.location(),
        AnotherProgramsLock::Holds::Reading);
    QVERIFY(other.isHeld());

    QElapsedTimer took;
    took.start();
    QString message;
    try {
        runChange(db, patienceMs, [&] {
            Transaction change(db.database());
            // What is there, which the other program lets the change read.
            db.query().setSql(QStringLiteral("SELECT COUNT(*) FROM E"));
            db.query().open();
            std::this_thread::sleep_for(work);
            insertGroup(db.database(), 7);
            change.commit();
        });
    } catch (const BusyError &error) {
        message = error.message();
    }
    const qint64 tookMs = took.elapsed();

    if (!held) {
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QCOMPARE(groupsIn(db), 2);
        return;
    }
    QVERIFY2(!message.isEmpty(), "the change was stored while the other program held the tables");
    const qint64 workAndWaitMs = (work + allowance).count();
    QVERIFY2(tookMs >= workAndWaitMs - 100 && tookMs < workAndWaitMs + 2500, qPrintable(QString::number(tookMs)));
    const qint64 allowanceSeconds = std::chrono::round<std::chrono::seconds>(allowance).count();
    QVERIFY2(secondsSaid(message) >= allowanceSeconds && secondsSaid(message) <= allowanceSeconds + 1,
             qPrintable(message));
    QCOMPARE(groupsIn(db), 1);
}

// A job whose change is refused as busy at once, every time, waits only in
// the pauses between its attempts: it gives up once they come to its
// patience, neither before nor long after, and says how long it waited.
void TestWritersTurn::thePausesBetweenAJobsAttemptsDrawOnItsPatience()
{
    constexpr std::chrono::milliseconds patience = 2s;
    constexpr std::chrono::milliseconds roomForABusyMachine = 2500ms;
    TestDatabase db;
    QElapsedTimer took;
    took.start();
    QString message;
    try {
        retryWhileBusy(db.database(), patience, [&] {
            // Tried on long after its patience: ended here instead of never.
            if (took.elapsed() >= (patience + roomForABusyMachine).count())
                return;
            throw BusyError(QStringLiteral("busy"));
        });
        QFAIL(qPrintable(QStringLiteral("still tried after %1 ms").arg(took.elapsed())));
    } catch (const BusyError &error) {
        message = error.message();
    }
    const qint64 tookMs = took.elapsed();
    QVERIFY2(tookMs >= patience.count(), qPrintable(QString::number(tookMs)));
    QVERIFY2(secondsSaid(message) == std::chrono::round<std::chrono::seconds>(patience).count(), qPrintable(message));
}

QTEST_GUILESS_MAIN(TestWritersTurn)
#include "tst_writersturn.moc"
