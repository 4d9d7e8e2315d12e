#include "platform/DatabaseCreator.h"
#include "platform/PartialFile.h"
#include "TestFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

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
// "file" a file of another program.
void occupy(const QString &what, const QString &path)
{
    if (what == QLatin1String("link"))
        QVERIFY(QFile::link(QFileInfo(path).dir().filePath(QStringLiteral("gone.db")), path));
    else
        QVERIFY(writeFile(path, otherBytes));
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

QTEST_GUILESS_MAIN(TestPartialFile)
#include "tst_partialfile.moc"
