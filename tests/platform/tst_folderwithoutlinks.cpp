// A database in a folder whose file system makes no hard links and cannot
// rename without replacing, as many network shares and virtual machines'
// shared folders: it is made there, changed there, and the turn file of its
// writers is open to whoever may change it.

#include "AsAnotherUser.h"
#include "EventWait.h"
#include "TestFixture.h"

#include "base/Errors.h"
#include "platform/DatabaseCreator.h"
#include "platform/WritersTurn.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <functional>
#include <sys/stat.h>

namespace {

// A folder mirrored through FUSE (zam-test-mirrorwithoutlinks) at path(),
// where a link is refused with `linkError` and a rename that may not replace
// with `renameError`, for as long as it lives.
class FolderWithoutLinks
{
public:
    FolderWithoutLinks(const QString &linkError, const QString &renameError)
    {
        const QString mirrored = m_folder.filePath(QStringLiteral("mirrored"));
        if (!QDir().mkpath(mirrored) || !QDir().mkpath(path())) {
            m_whyNot = QStringLiteral("Cannot make the folders to mirror");
            return;
        }
        m_mirror.start(QStringLiteral(MIRROR_WITHOUT_LINKS), {QStringLiteral("--link-error"), linkError,
                                                              QStringLiteral("--rename-error"), renameError,
                                                              mirrored, path()});
        // It says so once the mirror stands, or ends saying why it cannot.
        while (m_mirror.waitForReadyRead(eventWaitMs) && !m_mirror.canReadLine()) {
        }
        if (m_mirror.readLine().trimmed() != "mounted") {
            m_mirror.waitForFinished(eventWaitMs);
            m_whyNot = QStringLiteral("FUSE cannot be mounted here, so no folder without hard links can be made: %1")
                           .arg(QString::fromLocal8Bit(m_mirror.readAllStandardError()).trimmed());
        }
    }
    ~FolderWithoutLinks()
    {
        if (m_mirror.state() == QProcess::NotRunning)
            return;
        m_mirror.terminate(); // it takes the mirror away
        if (!m_mirror.waitForFinished(eventWaitMs))
            m_mirror.kill();
        m_mirror.waitForFinished(eventWaitMs);
    }
    FolderWithoutLinks(const FolderWithoutLinks &) = delete;
    FolderWithoutLinks &operator=(const FolderWithoutLinks &) = delete;

    bool isMounted() const { return m_whyNot.isEmpty(); }
    QString whyNot() const { return m_whyNot; }
    QString path() const { return m_folder.filePath(QStringLiteral("mirror")); }
    QString filePath(const QString &name) const { return path() + QLatin1Char('/') + name; }

private:
    TemporaryWorkingFolder m_folder;
    QProcess m_mirror;
    QString m_whyNot; // empty once the mirror stands
};

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Why `change` was refused, empty when it was stored.
QString refusalOf(const std::function<void()> &change)
{
    try {
        change();
    } catch (const ZamError &error) {
        return error.message();
    }
    return {};
}

int groupsIn(TDatabase &database)
{
    TQuery query(database);
    query.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM E"));
    query.open();
    return query.fieldByName(QStringLiteral("N")).asInteger();
}

} // namespace

class TestFolderWithoutLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aDatabaseIsMadeAndChangedThere_data();
    void aDatabaseIsMadeAndChangedThere();
};

void TestFolderWithoutLinks::aDatabaseIsMadeAndChangedThere_data()
{
    QTest::addColumn<QString>("linkError");
    QTest::addColumn<QString>("renameError");
    QTest::newRow("links refused as read-only, such renames as unsupported") << "EROFS" << "EINVAL";
    QTest::newRow("links and such renames not permitted") << "EPERM" << "EPERM";
    QTest::newRow("no links at all, such renames not supported") << "ENOSYS" << "EOPNOTSUPP";
}

// A new database takes its name there, with nothing left beside it; the
// changes made while it is built and once it is there are stored; and the
// turn file that the first change makes has the database file's group and
// permissions, whatever the maker's umask.
void TestFolderWithoutLinks::aDatabaseIsMadeAndChangedThere()
{
    QFETCH(QString, linkError);
    QFETCH(QString, renameError);
    const FolderWithoutLinks folder(linkError, renameError);
    if (!folder.isMounted())
        QSKIP(qPrintable(folder.whyNot()));
    const DatabaseLocation location = DatabaseLocation::sqliteFile(folder.filePath(QStringLiteral("zam.db")));

    QString error;
    const bool made = createFilledDatabase(location, DatabaseKind::Access,
                                           [](const DatabaseLocation &partial) {
                                               TDatabase building;
                                               if (!building.open(partial))
                                                   return building.lastError();
                                               return refusalOf([&] { addGroup(building, 7); });
                                           },
                                           &error);
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(namesIn(folder.path()), QStringList{QStringLiteral("zam.db")});

    const QByteArray file = QFile::encodeName(location.file);
    QCOMPARE(::chmod(file.constData(), 0666), 0);
    const std::optional<gid_t> databaseGroup = AsAnotherUser::anotherGroup();
    if (databaseGroup)
        QCOMPARE(::chown(file.constData(), uid_t(-1), *databaseGroup), 0);
    {
        TDatabase database;
        QVERIFY2(database.open(location), qPrintable(database.lastError()));
        QVERIFY(!database.readOnly());
        const mode_t umaskBefore = ::umask(077);
        const QString refused = refusalOf([&] { addGroup(database, 8); });
        ::umask(umaskBefore);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }
    TDatabase reopened;
    QVERIFY2(reopened.open(location), qPrintable(reopened.lastError()));
    QCOMPARE(groupsIn(reopened), 3);
    const QString turnFile = WritersTurn::turnFileOf(location.file);
    QCOMPARE(namesIn(folder.path()), (QStringList{QStringLiteral("zam.db"), QFileInfo(turnFile).fileName()}));
    struct stat database = {};
    struct stat turn = {};
    QCOMPARE(::stat(file.constData(), &database), 0);
    QCOMPARE(::stat(QFile::encodeName(turnFile).constData(), &turn), 0);
    QCOMPARE(turn.st_mode & 0777, mode_t(0666));
    QCOMPARE(turn.st_gid, database.st_gid);
}

QTEST_GUILESS_MAIN(TestFolderWithoutLinks)
#include "tst_folderwithoutlinks.moc"
