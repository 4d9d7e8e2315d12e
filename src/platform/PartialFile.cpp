#include "platform/PartialFile.h"

#include "platform/RenameWithoutReplacing.h"
#include "platform/WritersTurn.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const journalSuffix = "-journal";

// The files the building of a database makes beside it: SQLite's journal and
// the writers' turn file.
const std::array<const char *, 2> companionSuffixes{journalSuffix, WritersTurn::fileSuffix};

// The partial files of the program as the signal handler finds them: plain
// bytes, since the handler may call nothing but what is safe in a signal.
struct PartialPaths
{
    static constexpr size_t length = 4096;
    volatile sig_atomic_t used = 0;
    char file[length] = {};
    char companions[companionSuffixes.size()][length] = {};
};

std::array<PartialPaths, 4> partialPaths;

int remember(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    for (const char *suffix : companionSuffixes)
        if (size_t(file.size()) + strlen(suffix) >= PartialPaths::length)
            return -1;
    for (size_t slot = 0; slot < partialPaths.size(); ++slot) {
        PartialPaths &paths = partialPaths[slot];
        if (paths.used)
            continue;
        memcpy(paths.file, file.constData(), size_t(file.size()) + 1);
        for (size_t i = 0; i < companionSuffixes.size(); ++i) {
            memcpy(paths.companions[i], file.constData(), size_t(file.size()));
            memcpy(paths.companions[i] + file.size(), companionSuffixes[i], strlen(companionSuffixes[i]) + 1);
        }
        paths.used = 1;
        return int(slot);
    }
    return -1;
}

void removeOnSignal(int signal)
{
    for (PartialPaths &paths : partialPaths) {
        if (paths.used) {
            ::unlink(paths.file);
            for (const char *companion : paths.companions)
                ::unlink(companion);
        }
    }
    // The program ends as the signal would have ended it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Whether anything lies at `path`: the link itself, not what it leads to.
bool liesThere(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// The journal, write-ahead log or shared memory that SQLite would read as
// the database `fileName`'s own, when one lies beside it; empty otherwise.
QString leftCompanion(const QString &fileName)
{
    for (const char *suffix : {journalSuffix, "-wal", "-shm"}) {
        const QString companion = fileName + QLatin1String(suffix);
        if (liesThere(companion))
            return companion;
    }
    return {};
}

bool syncToDisk(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

PartialFile::PartialFile(const QString &fileName) : m_fileName(fileName)
{
    // Made as any new file is (the user's umask decides who may read it), by
    // a name that nothing else holds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString path = fileName + QStringLiteral(".partial-");
        for (int i = 0; i < 6; ++i)
            path += QChar(u'a' + QRandomGenerator::global()->bounded(26));
        if (!leftCompanion(path).isEmpty()) // of a partial file a killed run left
            continue;
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            m_path = path;
            m_slot = remember(m_path);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    m_error = QStringLiteral("No file can be made beside it: %1").arg(QString::fromLocal8Bit(::strerror(errno)));
}

PartialFile::~PartialFile()
{
    remove();
}

void PartialFile::remove()
{
    if (m_slot >= 0)
        partialPaths[size_t(m_slot)].used = 0;
    m_slot = -1;
    if (m_path.isEmpty())
        return;
    QFile::remove(m_path);
    removeCompanions();
    m_path.clear();
}

void PartialFile::removeCompanions()
{
    for (const char *suffix : companionSuffixes)
        QFile::remove(m_path + QLatin1String(suffix));
}

bool PartialFile::publish()
{
    if (!syncToDisk(m_path)) {
        m_error = QStringLiteral("It cannot be written to the disk.");
        return false;
    }
    // Checked once more right before: whatever turned up there meanwhile
    // stays as it is, and the new file meets no journal of another.
    m_error = whyNameIsTaken(m_fileName);
    if (!m_error.isEmpty())
        return false;
    // A file system that gives a file no name without replacing what is
    // there takes a reservation of the name instead.
    if (!renameWithoutReplacing(m_path, m_fileName)
        && (errno != ENOTSUP || !renameOverReservation(m_path, m_fileName))) {
        const int reason = errno;
        m_error = reason == EEXIST ? whyNameIsTaken(m_fileName) : QString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("It cannot take its name: %1").arg(QString::fromLocal8Bit(::strerror(reason)));
        return false;
    }
    syncToDisk(QFileInfo(m_fileName).absolutePath()); // the new name too
    removeCompanions(); // the building's turn file; nobody writes there any more
    if (m_slot >= 0)
        partialPaths[size_t(m_slot)].used = 0;
    m_slot = -1;
    m_path.clear();
    return true;
}

QString whyNameIsTaken(const QString &fileName)
{
    struct stat status;
    if (::lstat(QFile::encodeName(fileName).constData(), &status) == 0) {
        if (S_ISREG(status.st_mode) && status.st_size == 0)
            return QStringLiteral("%1 exists already: ").arg(fileName) + emptyFileLeft();
        return S_ISDIR(status.st_mode) ? QStringLiteral("%1 is a folder.").arg(fileName)
            : S_ISLNK(status.st_mode)  ? QStringLiteral("%1 exists already (a symbolic link).").arg(fileName)
                                       : QStringLiteral("%1 exists already.").arg(fileName);
    }
    const QString companion = leftCompanion(fileName);
    if (!companion.isEmpty())
        return QStringLiteral("%1, left by an earlier database of that name, would be played back into the new one "
                              "by SQLite: remove it if that database is gone for good, or put it back beside the "
                              "database it belongs to.")
            .arg(companion);
    return {};
}

QString emptyFileLeft()
{
    return QStringLiteral("an empty file, not a database, which a making of the database that was stopped before it "
                          "ended may have left. Remove it and make the database again.");
}

void removePartialFilesOnInterrupt()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action = {};
        // A signal the program was told to ignore stays ignored.
        if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = removeOnSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}
