#include "platform/WritersTurn.h"

#include "base/Errors.h"
#include "platform/RenameWithoutReplacing.h"
#include "platform/WakeAlarm.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a wait without an alarm looks whether the turn is free.
constexpr std::chrono::milliseconds lookAgainAfter{10};

// Never through a link, and never held up by what is no file (a pipe
// without a writer, a device).
constexpr int safeOpening = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

const QString remedy = QStringLiteral("Remove it: it holds nothing, and the next change makes it anew.");
const QString sharingRemedy = QStringLiteral(
    "Let everyone who changes the database read and write it, as they may the database file, or remove it: it "
    "holds nothing, and the next change makes it anew with the database file's permissions.");

// What stands at the turn file's name, when it is no file of its own.
QString notAFile(mode_t mode)
{
    const QString what = S_ISLNK(mode) ? QStringLiteral("a symbolic link")
        : S_ISDIR(mode)                ? QStringLiteral("a folder")
        : S_ISFIFO(mode)               ? QStringLiteral("a named pipe")
        : S_ISSOCK(mode)               ? QStringLiteral("a socket")
                                       : QStringLiteral("a device");
    return QStringLiteral("is %1, not a file of its own. ").arg(what) + remedy;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(::strerror(error));
}

// A new turn file may be opened by whoever may change the database: it
// takes the database file's group and permissions, whatever this program's
// umask (the file holds nothing, so it shows nothing either).
void takeDatabasePermissions(int descriptor, const QString &databaseFile)
{
    struct stat database = {};
    if (::stat(QFile::encodeName(databaseFile).constData(), &database) != 0)
        return;
    // Only a member of the group (or the administrator) may give it; where
    // this user may not, the file keeps the user's own group.
    [[maybe_unused]] const bool grouped = ::fchown(descriptor, uid_t(-1), database.st_gid) == 0;
    ::fchmod(descriptor, database.st_mode & 0666);
}

} // namespace

WritersTurn::WritersTurn(const QString &databaseFile) : m_databaseFile(databaseFile), m_path(turnFileOf(databaseFile)) {}

WritersTurn::~WritersTurn()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // hands a turn still held on
}

QString WritersTurn::turnFileOf(const QString &databaseFile)
{
    return databaseFile + QLatin1String(fileSuffix);
}

void WritersTurn::refuse(const QString &why) const
{
    throw EngineError(QStringLiteral("The database cannot be changed: %1, the file beside it through which the "
                                     "programs that change it take their turns, %2 Nothing was changed.")
                          .arg(m_path, why));
}

int WritersTurn::openExisting()
{
    const QByteArray path = QFile::encodeName(m_path);
    // Read and write first: a network file system's lock needs both.
    int descriptor = ::open(path.constData(), O_RDWR | safeOpening);
    if (descriptor < 0 && errno == EACCES) {
        descriptor = ::open(path.constData(), O_RDONLY | safeOpening);
        m_openedForReading = descriptor >= 0;
    }
    return descriptor;
}

int WritersTurn::makeExclusively(const QByteArray &path) const
{
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | safeOpening, 0600);
    if (descriptor >= 0)
        takeDatabasePermissions(descriptor, m_databaseFile);
    return descriptor;
}

int WritersTurn::makeAnew()
{
    // Made under a name of its own and given the turn file's name only with
    // its final group and permissions, so that nobody who may change the
    // database finds it closed to them in between.
    const QString made = m_path + QStringLiteral(".new-%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                 QLatin1Char('0'));
    const QByteArray madePath = QFile::encodeName(made);
    const int descriptor = makeExclusively(madePath);
    if (descriptor < 0)
        return -1;
    if (renameWithoutReplacing(made, m_path))
        return descriptor;
    const int failure = errno;
    ::close(descriptor);
    ::unlink(madePath.constData());
    // A file system that gives a file no name without replacing what is
    // there: the turn file is made at its name, and has the maker's own
    // permissions for the moment until it has the database file's.
    if (failure == ENOTSUP)
        return makeExclusively(QFile::encodeName(m_path));
    errno = failure;
    return -1;
}

void WritersTurn::open()
{
    // Seen before opening, so that nothing but a file is opened at all; the
    // opening itself then refuses what turned up meanwhile.
    struct stat there = {};
    if (::lstat(QFile::encodeName(m_path).constData(), &there) == 0 && !S_ISREG(there.st_mode))
        refuse(notAFile(there.st_mode));
    int descriptor = -1;
    bool making = false;
    // Another program may make the file, or remove it, in between.
    for (int attempt = 0; attempt < 3 && descriptor < 0; ++attempt) {
        making = false;
        descriptor = openExisting();
        if (descriptor >= 0 || errno != ENOENT)
            break;
        making = true;
        descriptor = makeAnew();
        if (descriptor >= 0 || errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        const int failure = errno;
        if (failure == ELOOP)
            refuse(notAFile(S_IFLNK));
        if (failure == EISDIR)
            refuse(notAFile(S_IFDIR));
        if (making)
            refuse(QStringLiteral("cannot be made: %1.").arg(systemText(failure)));
        refuse(QStringLiteral("cannot be opened: %1. ").arg(systemText(failure)) + sharingRemedy);
    }
    struct stat opened = {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        refuse(notAFile(opened.st_mode));
    }
    m_descriptor = descriptor;
}

bool WritersTurn::take(std::chrono::steady_clock::time_point deadline)
{
    if (m_held || m_noLocks)
        return true;
    if (m_descriptor < 0)
        open();
    if (lock(false))
        return true;
    const WakeAlarm alarm(deadline);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        if (!alarm.isArmed())
            std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(lookAgainAfter, deadline - now));
        if (lock(alarm.isArmed()))
            return true;
    }
}

bool WritersTurn::lock(bool wait)
{
    if (::flock(m_descriptor, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) {
        m_held = true;
        return true;
    }
    const int failure = errno;
    switch (failure) {
    case EWOULDBLOCK: // another holds the turn
    case EINTR:       // the alarm ended the wait
        return false;
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        // No such locks on this file system: nobody queues here, and
        // SQLite's own locks keep the database whole.
        m_noLocks = true;
        return true;
    case EBADF:
        if (m_openedForReading)
            refuse(QStringLiteral("may only be read by this user, and this file system locks only files that may "
                                  "be written. ")
                   + sharingRemedy);
        break;
    default:
        break;
    }
    refuse(QStringLiteral("cannot be locked: %1.").arg(systemText(failure)));
}

void WritersTurn::release()
{
    if (!m_held)
        return;
    m_held = false;
    ::flock(m_descriptor, LOCK_UN);
}
