// Notices through "net send" and opening files with the desktop's opener.
#include "EventWait.h"
#include "data/Conversions.h"
#include "platform/Shell.h"
#include "TestFixture.h"

#include <QDesktopServices>
#include <QtTest>

namespace {

// Stands in for the desktop: records the URLs it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // Must stay a slot of this name: QDesktopServices finds it through the string "open" given in
    // init().
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// PATH, the working folder and the URL handler belong to the whole process, so init() saves or
// sets them and cleanup() undoes each one.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void netSendPassesEachArgumentUnchanged_data();
    void netSendPassesEachArgumentUnchanged();
    void netSendWithoutNetFails();
    void shellOpenHandsTheAbsoluteFileToTheDesktop();
    void shellOpenRefusesAMissingFile_data();
    void shellOpenRefusesAMissingFile();

private:
    QByteArray m_path;
    QString m_oldWorkingDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    UrlRecorder m_desktop;
};

void TestShell::init()
{
    m_path = qgetenv("PATH");
    m_oldWorkingDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_desktop.opened.clear();
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_desktop, "open");
}

void TestShell::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("PATH", m_path);
    // The working folder moves back before m_dir is reset, so the process does not stand in the
    // folder being deleted.
    QDir::setCurrent(m_oldWorkingDir);
    m_dir.reset();
}

void TestShell::netSendPassesEachArgumentUnchanged_data()
{
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << "PC07" << "Toner low";
    QTest::newRow("shell syntax in the name") << "pc 07\"; rm -rf x" << "Please change the toner";
    QTest::newRow("quotes and blanks in the text")
        << "PC07" << "The \"Laser 1\" unit 'black' is used up; $HOME `id` & more";
    // An empty text must still arrive as an argument; the fake net then writes a blank third line.
    QTest::newRow("empty text") << "PC07" << "";
}

void TestShell::netSendPassesEachArgumentUnchanged()
{
    QFETCH(QString, computer);
    QFETCH(QString, text);

    // A fake net that writes its arguments, one per line, and then renames the
    // file so the test never reads it half written.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    const QString args = m_dir->filePath(QStringLiteral("args.txt"));
    QVERIFY(QDir().mkpath(bin));
    // arg() fills in only the three %1 marks; the %s has no digit after the percent sign and
    // reaches printf as it is.
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "printf '%s\\n' \"$@\" > '%1.part'\n"
                                          "mv '%1.part' '%1'\n")
                               .arg(args);
    const QString net = bin + QStringLiteral("/net");
    QVERIFY(writeFile(net, script.toUtf8()));
    QVERIFY(QFile::setPermissions(net, QFile::permissions(net) | QFile::ExeOwner));
    // The fake net is found first, ahead of one installed on the machine. The old PATH stays
    // behind it because the script needs mv.
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);

    QVERIFY(netSendMessage(text, computer));

    // Polls for the file, as net may still be running when netSendMessage() returns.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(args), eventWaitMs);
    QFile file(args);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList expected{QStringLiteral("send"), computer, text};
    // The command line has the computer before the text, the reverse of the call: "send", "PC07"
    // and "Toner low", each on its own line.
    QCOMPARE(QString::fromUtf8(file.readAll()), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TestShell::netSendWithoutNetFails()
{
    const QString emptyBin = m_dir->filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(emptyBin));
    // The old PATH is left out here, or a net installed on the machine could be found.
    qputenv("PATH", QFile::encodeName(emptyBin));
    QVERIFY(!netSendMessage(QStringLiteral("Toner low"), QStringLiteral("PC07")));
}

void TestShell::shellOpenHandsTheAbsoluteFileToTheDesktop()
{
    QVERIFY(QDir().mkpath(QStringLiteral("Reports")));
    const QString relative = QStringLiteral("Reports/printers 1.pdf");
    QVERIFY(writeFile(relative, "%PDF-1.4\n"));

    QVERIFY(shellOpen(nullptr, relative));
    // Comparing the whole list also proves that the desktop was asked exactly once.
    QCOMPARE(m_desktop.opened,
             QList<QUrl>{QUrl::fromLocalFile(QDir(m_dir->path()).absoluteFilePath(relative))});
}

void TestShell::shellOpenRefusesAMissingFile_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("missing") << "Reports/missing.pdf";
    // Made absolute, an empty name gives the working folder, which exists, so a mere check for
    // existence would let it through.
    QTest::newRow("empty name") << "";
}

void TestShell::shellOpenRefusesAMissingFile()
{
    QFETCH(QString, fileName);
    QVERIFY(!shellOpen(nullptr, fileName));
    QVERIFY(m_desktop.opened.isEmpty());
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
