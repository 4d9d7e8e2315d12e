#include "platform/DatabaseCreator.h"
#include "platform/PartialFile.h"
#include "platform/RenameWithoutReplacing.h"
#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <cerrno>

namespace {

const QByteArray otherBytes = "bytes of another file";

// What lies in a folder: each name with a link's target or a file's bytes.
QStringList contents(const QString &folder)
{
    QStringList lines;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                 | QDir::NoDotAndDotDot,
                                                             QDir::Name);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        lines << entry.fileName() + QLatin1String(" -> ")
                + (entry.isSymLink() ? QStringLiteral("link to ") + entry.symLinkTarget()
                   : file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                    : QStringLiteral("?"));
    }
    return lines;
}

// Puts `what` in the place `path`: "link" a symbolic link that leads nowhere,
// "file" a file of another program, "empty" an empty file, "folder" a folder
// with a file in it, "nothing" nothing.
void occupy(const QString &what, const QString &path)
{
    if (what == QLatin1String("link")) {
        QVERIFY(QFile::link(QFileInfo(path).dir().filePath(QStringLiteral("gone.db")), path));
    } else if (what == QLatin1String("file")) {
        QVERIFY(writeFile(path, otherBytes));
    } else if (what == QLatin1String("empty")) {
        QVERIFY(writeFile(path, {}));
    } else if (what == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(writeFile(path + QStringLiteral("/inside"), otherBytes));
    }
}

} // namespace

class TestPartialFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aNewFileMeetsNothingOfAnother_data();
    void aNewFileMeetsNothingOfAnother();
    void publishingLeavesATakenPlaceAsItIs_data();
    void publishingLeavesATakenPlaceAsItIs();
    void aNewNameNeverReplaces_data();
    void aNewNameNeverReplaces();
};

void TestPartialFile::aNewFileMeetsNothingOfAnother_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a symbolic link that leads nowhere") << "link" << "zam.db" << "zam.db exists already (a symbolic link)";
    QTest::newRow("a journal") << "file" << "zam.db-journal" << "zam.db-journal, left by an earlier database";
    QTest::newRow("a write-ahead log") << "file" << "zam.db-wal" << "zam.db-wal, left by an earlier database";
    QTest::newRow("shared memory") << "file" << "zam.db-shm" << "zam.db-shm, left by an earlier database";
    QTest::newRow("an empty file") << "empty" << "zam.db" << "zam.db exists already: an empty file, not a database";
}

// A new database is refused, before anything is built, where it would take
// the place of something else or read another's journal as its own; the place
// stays as it was.
void TestPartialFile::aNewFileMeetsNothingOfAnother()
{
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TemporaryWorkingFolder folder;
    occupy(what, folder.filePath(name));
    const QStringList before = contents(folder.path());

    bool built = false;
    QString error;
    QVERIFY(!createFilledDatabase(DatabaseLocation::sqliteFile(folder.filePath(QStringLiteral("zam.db"))),
                                  DatabaseKind::Access,
                                  [&](const DatabaseLocation &) {
                                      built = true;
                                      return QString();
                                  },
                                  &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!built);
    QCOMPARE(contents(folder.path()), before);
}

void TestPartialFile::publishingLeavesATakenPlaceAsItIs_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file made meanwhile") << "file" << "zam.db" << "zam.db exists already.";
    QTest::newRow("a symbolic link that leads nowhere") << "link" << "zam.db" << "zam.db exists already (a symbolic link)";
    QTest::newRow("a journal made meanwhile") << "file" << "zam.db-journal" << "zam.db-journal, left by an earlier database";
}

// What turns up between the building and the naming stays as it is: no copy
// through a link, nothing overwritten; the partial file goes.
void TestPartialFile::publishingLeavesATakenPlaceAsItIs()
{
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    TemporaryWorkingFolder folder;
    QStringList before;
    {
        PartialFile partial(folder.filePath(QStringLiteral("zam.db")));
        QVERIFY2(partial.isValid(), qPrintable(partial.errorString()));
        QVERIFY(writeFile(partial.path(), "the new database"));
        occupy(what, folder.filePath(name));
        before = contents(folder.path());
        QVERIFY(!partial.publish());
        QVERIFY2(partial.errorString().contains(reason), qPrintable(partial.errorString()));
        QCOMPARE(contents(folder.path()), before);
    }
    before.removeIf([](const QString &line) { return line.startsWith(QLatin1String("zam.db.partial-")); });
    QCOMPARE(contents(folder.path()), before);
}

void TestPartialFile::aNewNameNeverReplaces_data()
{
    // Besides the rename, the ways of file systems that cannot rename without
    // replacing, and of those that cannot link either.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("what");
    for (const char *way : {"rename", "link and unlink", "reservation"}) {
        for (const char *what : {"nothing", "file", "link", "folder"})
            QTest::addRow("%s, %s there", way, what) << QString::fromLatin1(way) << QString::fromLatin1(what);
    }
}

// The file takes a name that is free, and leaves whatever lies at a taken one
// as it is: a file, a folder, a symbolic link (nothing is made where it
// leads); the file keeps its own name then.
void TestPartialFile::aNewNameNeverReplaces()
{
    QFETCH(QString, way);
    QFETCH(QString, what);
    TemporaryWorkingFolder folder;
    const QString from = folder.filePath(QStringLiteral("zam.db.partial-abcdef"));
    const QString to = folder.filePath(QStringLiteral("zam.db"));
    QVERIFY(writeFile(from, "the new database"));
    occupy(what, to);
    const QStringList before = contents(folder.path());

    errno = 0;
    const bool named = way == QLatin1String("rename") ? renameWithoutReplacing(from, to)
        : way == QLatin1String("link and unlink")     ? linkWithoutReplacing(from, to)
                                                      : renameOverReservation(from, to);
    const int reason = errno;
    if (what == QLatin1String("nothing")) {
        QVERIFY(named);
        QCOMPARE(contents(folder.path()), QStringList{QStringLiteral("zam.db -> the new database")});
        return;
    }
    QVERIFY(!named);
    QCOMPARE(reason, EEXIST);
    QCOMPARE(contents(folder.path()), before);
    if (what == QLatin1String("folder"))
        QCOMPARE(contents(to), QStringList{QStringLiteral("inside -> ") + QString::fromLatin1(otherBytes)});
}

QTEST_GUILESS_MAIN(TestPartialFile)
#include "tst_partialfile.moc"
