// The protected passwords: FTPPASSWD in zam.ini, the database password beside
// it, the user's key file, and the administrator's command that sets the
// database password.

#include "settings/DbPassword.h"
#include "base/Errors.h"
#include "settings/INIUnit.h"
#include "EventWait.h"
#include "SettingsFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

// The password in every form in which it could leak into a file.
bool holdsInClear(const QByteArray &bytes, const QString &password)
{
    // The Latin-1 search only helps while the password fits Latin-1, since toLatin1() cannot
    // represent characters such as "€" or "密". The password must not be empty: contains() finds an
    // empty array in any bytes.
    const QByteArray utf8 = password.toUtf8();
    return bytes.contains(utf8) || bytes.contains(utf8.toBase64()) || bytes.contains(password.toLatin1());
}

// Returns the whole first matching line without its line break, so two reads of the file can be
// compared byte for byte. Without such a line the result is empty, which a caller has to rule out
// before comparing.
QByteArray ftpPasswordLine(const QByteArray &file)
{
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith("FTPPASSWD="))
            return line;
    }
    return {};
}

// Qt reports the rights of the current user beside those of the owner, so a file with mode 0600
// that belongs to the user running the test shows all four flags. The tests compare for equality,
// so one extra right for group or others fails them.
QFile::Permissions ownerReadWrite()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and "_data". Each test
// makes its own SettingsFixture, while the ini variables are globals that it has to set or clear
// itself before relying on them.
class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void ftpPasswordIsStoredProtected_data();
    void ftpPasswordIsStoredProtected();
    void plainFtpPasswordIsTakenOver();
    void unreadableFtpPasswordIsKeptAndReported_data();
    void unreadableFtpPasswordIsKeptAndReported();
    void dbPasswordIsStoredProtected();
    void damagedDbPasswordIsAnError();
    void setDbPasswordCommand_data();
    void setDbPasswordCommand();
};

void TestSecrets::ftpPasswordIsStoredProtected_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "hunter22";
    // Characters that have a meaning in an INI file or could be taken for quoting must survive the
    // round trip.
    QTest::newRow("INI characters") << "a=b;[c] \"d\" <e>";
    QTest::newRow("non-ASCII") << "Pässwört€ 密码";
    QTest::newRow("long") << QString("0123456789").repeated(100);
}

void TestSecrets::ftpPasswordIsStoredProtected()
{
    QFETCH(QString, password);
    SettingsFixture fixture;
    // writeIniSettings() takes the password from this global, so it has to be set before the
    // write.
    iniFtpPasswd = password;

    writeIniSettings();
    const QByteArray file = fixture.readFile("zam.ini");
    QVERIFY(!holdsInClear(file, password));
    QVERIFY(file.contains("FTPPASSWD=zamsec1:"));
    QCOMPARE(QFileInfo(fixture.configFolder() + "/secret.key").permissions(), ownerReadWrite());
    // The key file holds exactly 32 bytes, and the write above is enough to bring it into being.
    QCOMPARE(QFileInfo(fixture.configFolder() + "/secret.key").size(), 32);

    // Without clearing the global, the comparison would pass even if readIniSettings() left it
    // alone.
    iniFtpPasswd.clear();
    readIniSettings();
    QCOMPARE(iniFtpPasswd, password);
}

void TestSecrets::plainFtpPasswordIsTakenOver()
{
    SettingsFixture fixture;
    // A value without the "zamsec1:" prefix counts as clear text. Reading accepts it, and the next
    // write replaces it with the protected form.
    fixture.writeFile("zam.ini", "[ZAM]\nINSTALLDIR=\nFTPPASSWD=hunter22\n");

    readIniSettings();
    QCOMPARE(iniFtpPasswd, QStringLiteral("hunter22"));

    writeIniSettings();
    QVERIFY(!holdsInClear(fixture.readFile("zam.ini"), "hunter22"));
    iniFtpPasswd.clear();
    readIniSettings();
    QCOMPARE(iniFtpPasswd, QStringLiteral("hunter22"));
}

void TestSecrets::unreadableFtpPasswordIsKeptAndReported_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("otherKey");
    QTest::newRow("not base64") << QByteArray("zamsec1:%%%") << false;
    // Four Base64 characters carry only three bytes, so this value passes as Base64 and has to be
    // refused for its length.
    QTest::newRow("too short") << QByteArray("zamsec1:AAAA") << false;
    QTest::newRow("prefix only") << QByteArray("zamsec1:") << false;
    // Here the stored value stays empty because the test writes a real one itself and then removes
    // the key.
    QTest::newRow("key lost") << QByteArray() << true;
}

// A password this workstation cannot decrypt reads empty, is told once, and
// stays in the file as it is through every write until a new one is entered.
void TestSecrets::unreadableFtpPasswordIsKeptAndReported()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, otherKey);
    SettingsFixture fixture;
    if (otherKey) {
        iniFtpPasswd = "hunter22";
        writeIniSettings();
        // Removing the key only after the write leaves a properly formed value in the file that
        // can no longer be decrypted.
        QVERIFY(QFile::remove(fixture.configFolder() + "/secret.key"));
    } else {
        fixture.writeFile("zam.ini", "[ZAM]\nFTPPASSWD=" + stored + "\n");
    }
    const QByteArray line = ftpPasswordLine(fixture.readFile("zam.ini"));
    QVERIFY(!line.isEmpty());
    // The old value shows that a failed read empties the variable instead of leaving it as it was.
    iniFtpPasswd = "before";

    readIniSettings();

    QCOMPARE(iniFtpPasswd, QString());
    QCOMPARE(fixture.dialogs.messages.size(), 1);
    QVERIFY2(fixture.dialogs.messages.first().contains("FTP"), qPrintable(fixture.dialogs.messages.first()));
    iniInstallDir = "";
    // The first write follows the failed read directly, the second follows another read of the
    // kept line. Both must write the line back unchanged although the variable is empty, and the
    // second read must not add a second message.
    writeIniSettings();
    readIniSettings();
    writeIniSettings();
    QCOMPARE(ftpPasswordLine(fixture.readFile("zam.ini")), line);
    QCOMPARE(fixture.dialogs.messages.size(), 1);

    // A password that is not empty takes the place of the kept line and can be read back as usual.
    iniFtpPasswd = "new one";
    writeIniSettings();
    iniFtpPasswd.clear();
    readIniSettings();
    QCOMPARE(iniFtpPasswd, QStringLiteral("new one"));
}

void TestSecrets::dbPasswordIsStoredProtected()
{
    SettingsFixture fixture;
    // Without a password file the result is an empty string, not an exception.
    QCOMPARE(dbPassword(), QString());

    setDbPassword("db-Pässwort 1");
    const QString file = fixture.configFolder() + "/db-password";
    QVERIFY(!holdsInClear(fixture.readFile("config/db-password"), "db-Pässwort 1"));
    QCOMPARE(QFileInfo(file).permissions(), ownerReadWrite());
    QCOMPARE(dbPassword(), QStringLiteral("db-Pässwort 1"));

    setDbPassword("second");
    QCOMPARE(dbPassword(), QStringLiteral("second"));

    // Setting an empty password deletes the file, so "none set" has a single form on disk.
    setDbPassword(QString());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(dbPassword(), QString());
}

void TestSecrets::damagedDbPasswordIsAnError()
{
    SettingsFixture fixture;
    setDbPassword("secret");
    // The value has the right prefix and only Base64 characters, but setDbPassword() did not make
    // it. Where the FTP password would read empty with a message, dbPassword() throws, so a
    // damaged file is not mistaken for a missing password.
    fixture.writeFile("config/db-password", "zamsec1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n");
    QVERIFY_THROWS_EXCEPTION(ZamError, dbPassword());
}

void TestSecrets::setDbPasswordCommand_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stored");
    // Only the first line counts, without its LF or CRLF, and blanks inside it are kept.
    QTest::newRow("one line") << QByteArray("pa ss word\nignored\n") << 0 << "pa ss word";
    QTest::newRow("CRLF") << QByteArray("pa ss word\r\n") << 0 << "pa ss word";
    QTest::newRow("no line break") << QByteArray("pa ss word") << 0 << "pa ss word";
    // An empty line is a deliberate answer and removes the password. Input that ends before any
    // byte, as in the next row, is a failure with exit code 1 and leaves "old" in place.
    QTest::newRow("empty line removes") << QByteArray("\n") << 0 << "";
    QTest::newRow("no input") << QByteArray() << 1 << "old";
}

void TestSecrets::setDbPasswordCommand()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, stored);
    SettingsFixture fixture;
    setDbPassword("old");

    // The command runs in its own process and its result is read back in this one through
    // dbPassword(), so both have to work on the same configuration folder.
    QProcess command;
    command.start(QStringLiteral(ZAM_ANALYSER), {QStringLiteral("--set-db-password")});
    QVERIFY(command.waitForStarted());
    command.write(input);
    // Closing the channel gives the command its end of input once the bytes are written. The rows
    // without a line break rely on it, as the command could otherwise go on waiting for more.
    command.closeWriteChannel();
    QVERIFY(command.waitForFinished(eventWaitMs));

    QCOMPARE(command.exitCode(), exitCode);
    QCOMPARE(dbPassword(), stored);
    // "pa ss" is part of the password in the first three rows, so the command may not echo it on
    // either channel, not even within a message.
    QVERIFY(!command.readAllStandardOutput().contains("pa ss"));
    QVERIFY(!command.readAllStandardError().contains("pa ss"));
}

QTEST_GUILESS_MAIN(TestSecrets)
#include "tst_secrets.moc"
