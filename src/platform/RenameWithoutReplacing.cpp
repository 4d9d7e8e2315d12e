#include "platform/RenameWithoutReplacing.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How a file system refuses a rename that may not replace: it cannot rename
// so, or it is not allowed to.
bool refusedAsUnsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// Whether `path` is still the file `reserved`, not something put there since.
bool isStill(const QByteArray &path, const struct stat &reserved)
{
    struct stat there = {};
    return ::lstat(path.constData(), &there) == 0 && there.st_dev == reserved.st_dev
        && there.st_ino == reserved.st_ino;
}

// Holds back the signals that end a program by interruption or termination
// in this thread while it lives; they come once it is gone.
class InterruptionsHeldBack
{
public:
    InterruptionsHeldBack()
    {
        sigset_t interruptions;
        sigemptyset(&interruptions);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&interruptions, signal);
        pthread_sigmask(SIG_BLOCK, &interruptions, &m_before);
    }
    ~InterruptionsHeldBack() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    InterruptionsHeldBack(const InterruptionsHeldBack &) = delete;
    InterruptionsHeldBack &operator=(const InterruptionsHeldBack &) = delete;

private:
    sigset_t m_before;
};

} // namespace

bool renameWithoutReplacing(const QString &from, const QString &to)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    if (!refusedAsUnsupported(errno))
        return false;
    if (linkWithoutReplacing(from, to))
        return true;
    if (errno != EEXIST)
        errno = ENOTSUP;
    return false;
}

bool linkWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    if (::link(source.constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
}

bool renameOverReservation(const QString &from, const QString &to)
{
    const QByteArray target = QFile::encodeName(to);
    const InterruptionsHeldBack heldBack;
    const int reservation = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (reservation < 0)
        return false;
    struct stat reserved = {};
    ::fstat(reservation, &reserved);
    ::close(reservation);
    if (!isStill(target, reserved)) { // taken from us meanwhile
        errno = EEXIST;
        return false;
    }
    if (::rename(QFile::encodeName(from).constData(), target.constData()) == 0)
        return true;
    const int failure = errno;
    if (isStill(target, reserved))
        ::unlink(target.constData());
    errno = failure;
    return false;
}
