// The settings file zam.ini: reading, defaults, integer forms, lookup, write
// path, keeping the file's other lines, and damaged or unusual files.

#include "base/Errors.h"
#include "settings/INIUnit.h"
#include "SettingsFixture.h"

#include <QDir>
#include <QTest>
#include <unistd.h>

namespace {

// Every setting as text, to compare whole states in one go.
QStringList settingsState()
{
    // The order must match the key list in settingOf() and the values in defaultState(), as all
    // three are matched by position alone. The booleans come out as "0" or "1".
    return {iniInstallDir, iniFtpRoot, QString::number(iniLanguage), QString::number(iniPaperFormat),
            QString::number(iniAnimation), iniFtpIP, iniFtpUser, iniFtpPasswd, iniDatabase,
            QString::number(iniMaxProzVBM), QString::number(iniSendInfoUser)};
}

// Finds the key's position and takes the text at the same position of settingsState(). An unknown
// key has position -1, for which value() returns an empty string instead of failing.
QString settingOf(const QString &key)
{
    static const QStringList keys = {"INSTALLDIR", "FTPROOT", "LANGUAGE", "PAPERFORMAT", "ANIMATION", "FTPIP",
                                     "FTPUSER", "FTPPASSWD", "DATABASE", "MAXPROZVBM", "SENDINFOUSER"};
    return settingsState().value(keys.indexOf(key));
}

// The state that a file without any of the keys gives in the working folder.
QStringList defaultState()
{
    // The install folder falls back to the current folder, which is why this cannot be a constant.
    // The numbers in the middle are language 1, paper format 9 and animation off; the last two are
    // iniMaxProzVBM 30 and iniSendInfoUser on.
    return {QDir::currentPath(), "", "1", "9", "0", "", "", "", "", "30", "1"};
}

// `text` as a file may carry it: behind one or more byte-order marks of the
// forms Unicode knows.
QList<std::pair<const char *, QByteArray>> encodedForms(const QString &text)
{
    // Each code unit (or code point) as `width` bytes, the big end first or last.
    const auto encoded = [&](const QList<uint> &units, int width, QSysInfo::Endian order) {
        QByteArray bytes;
        for (const uint unit : units) {
            for (int i = 0; i < width; ++i) {
                // With width 2 and the big end first, the shifts are 8 and then 0, so 0xFEFF
                // becomes FE FF. With the little end first they are 0 and then 8, which gives FF
                // FE. The shift binds tighter than the mask, so each step keeps one byte.
                const int shift = 8 * (order == QSysInfo::BigEndian ? width - 1 - i : i);
                bytes += char(unit >> shift & 0xFF);
            }
        }
        return bytes;
    };
    // Here the mark is an ordinary first character, so it goes through the same encoding as the
    // text and gets the right byte order by itself. The UTF-8 forms below start from the bare text
    // and put the mark's bytes in front.
    const QString marked = QChar(0xFEFF) + text;
    QList<uint> utf16;
    for (const QChar c : marked)
        utf16 << c.unicode();
    // UTF-32 needs whole code points, so a surrogate pair has to be joined into one unit here,
    // while UTF-16 above takes the two halves as they are.
    const QList<uint> utf32 = marked.toUcs4();
    const QByteArray mark("\xEF\xBB\xBF");
    return {{"two byte-order marks", mark + mark + text.toUtf8()},
            {"three byte-order marks", mark + mark + mark + text.toUtf8()},
            {"UTF-16, little end first", encoded(utf16, 2, QSysInfo::LittleEndian)},
            {"UTF-16, big end first", encoded(utf16, 2, QSysInfo::BigEndian)},
            {"UTF-32, little end first", encoded(utf32, 4, QSysInfo::LittleEndian)},
            {"UTF-32, big end first", encoded(utf32, 4, QSysInfo::BigEndian)}};
}

// Takes the length from the array type, so NUL bytes inside a literal are kept; a QByteArray made
// from a plain pointer would end at the first one. N - 1 leaves out the NUL that the compiler adds
// at the end.
template <size_t N>
QByteArray bytesOf(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name and _data at its end, or
// just once if there is none. The settings are global variables, so each run makes its own
// SettingsFixture before it touches them.
class TestIniSettings : public QObject
{
    Q_OBJECT

private slots:
    void readsIntegerForms_data();
    void readsIntegerForms();
    void fileWithoutSettingsGivesDefaults_data();
    void fileWithoutSettingsGivesDefaults();
    void readsUnusualFiles_data();
    void readsUnusualFiles();
    void writeKeepsOneSectionOfAnEncodedFile_data();
    void writeKeepsOneSectionOfAnEncodedFile();
    void undecodableFilesAreReported_data();
    void undecodableFilesAreReported();
    void negativeMaxProzVBMIsReadAndWrittenPositive();
    void looksInWorkingFolderThenInstallDir_data();
    void looksInWorkingFolderThenInstallDir();
    void writesIntoInstallDir_data();
    void writesIntoInstallDir();
    void writeKeepsOtherLines();
    void failedWriteLosesNothing_data();
    void failedWriteLosesNothing();
};

// The expected values are texts, because settingOf() returns numbers and booleans alike as text.
// Where a value is no valid number, the row expects the key's default from defaultState().
void TestIniSettings::readsIntegerForms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Hexadecimal 1E is 1 * 16 + 14 = 30. Since 30 is also the default of MAXPROZVBM, the decimal
    // row uses 45 to tell a value that was read from the default.
    QTest::newRow("0x hexadecimal") << "MAXPROZVBM" << "0x1E" << "30";
    QTest::newRow("0X hexadecimal") << "MAXPROZVBM" << "0X1e" << "30";
    QTest::newRow("$ hexadecimal") << "MAXPROZVBM" << "$1E" << "30";
    QTest::newRow("decimal") << "MAXPROZVBM" << "45" << "45";
    QTest::newRow("blanks around") << "PAPERFORMAT" << "  8 " << "8";
    // A prefix without digits is no number and gives the default 9, not 0.
    QTest::newRow("0x alone") << "PAPERFORMAT" << "0x" << "9";
    QTest::newRow("$ alone") << "PAPERFORMAT" << "$" << "9";
    QTest::newRow("word") << "LANGUAGE" << "two" << "1";
    // A number must fill the whole value: "2a" gives the default 1 and not the leading 2.
    QTest::newRow("digits then letters") << "LANGUAGE" << "2a" << "1";
    QTest::newRow("decimal comma") << "LANGUAGE" << "2,5" << "1";
    QTest::newRow("empty") << "LANGUAGE" << "" << "1";
    QTest::newRow("beyond 32 bits") << "PAPERFORMAT" << "4294967305" << "9";
    QTest::newRow("hexadecimal beyond 32 bits") << "PAPERFORMAT" << "$100000009" << "9";
    // 2147483647 is the largest signed 32-bit number and is still taken as it stands.
    QTest::newRow("largest") << "PAPERFORMAT" << "2147483647" << "2147483647";
    // Booleans are read as integers, and any of the non-zero numbers here means true. A word is no
    // number, so "yes" gives ANIMATION its default 0, and "no" gives SENDINFOUSER its default 1.
    QTest::newRow("boolean 7") << "ANIMATION" << "7" << "1";
    QTest::newRow("boolean yes") << "ANIMATION" << "yes" << "0";
    QTest::newRow("boolean -1") << "ANIMATION" << "-1" << "1";
    QTest::newRow("boolean 0") << "SENDINFOUSER" << "0" << "0";
    QTest::newRow("boolean no") << "SENDINFOUSER" << "no" << "1";
    QTest::newRow("boolean $0") << "SENDINFOUSER" << "$0" << "0";
}

void TestIniSettings::readsIntegerForms()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    SettingsFixture fixture;
    // Only the key under test is in the file.
    fixture.writeFile("zam.ini", QStringLiteral("[ZAM]\n%1=%2\n").arg(key, value).toUtf8());

    readIniSettings();

    QCOMPARE(settingOf(key), expected);
}

// None of these files has a usable key in [ZAM], yet each counts as readable text: the defaults
// must come without a message. The fixture starts with language, paper format and iniMaxProzVBM at
// 0, so 1, 9 and 30 can only come from the read.
void TestIniSettings::fileWithoutSettingsGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty section") << QByteArray("[ZAM]\n");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("missing section") << QByteArray("[OTHER]\nLANGUAGE=5\nPAPERFORMAT=8\n");
    // A key above the first section header belongs to no section, so this 5 must not reach
    // iniLanguage.
    QTest::newRow("keys before any section") << QByteArray("LANGUAGE=5\n[ZAM]\n");
    QTest::newRow("commented keys") << QByteArray("[ZAM]\n;LANGUAGE=5\n; PAPERFORMAT=8\n");
    // FF FE is a byte-order mark only at the start of a file; here it stands behind two other
    // bytes. The same garbage with NUL bytes added is reported as unreadable in
    // undecodableFilesAreReported_data().
    QTest::newRow("garbage") << QByteArrayLiteral("\x01\x02\xff\xfe garbage\n[ZAM\n=5\n[[]]\n==\n");
    // A row of A7 bytes is not valid UTF-8, but each is a character in Windows-1252, so the file
    // passes as a text without sections.
    QTest::newRow("binary") << QByteArray(4096, '\xA7');
}

void TestIniSettings::fileWithoutSettingsGivesDefaults()
{
    QFETCH(QByteArray, content);
    SettingsFixture fixture;
    fixture.writeFile("zam.ini", content);

    readIniSettings();

    QCOMPARE(settingsState(), defaultState());
    QVERIFY(fixture.dialogs.messages.isEmpty());
}

// LANGUAGE stands behind FTPUSER in each file, so the second column also shows that the reader
// found its way past the unusual part.
void TestIniSettings::readsUnusualFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("ftpUser");
    QTest::addColumn<int>("language");
    const QByteArray longValue(5000, 'x');
    QTest::newRow("CRLF") << QByteArray("[ZAM]\r\nFTPUSER=bob\r\nLANGUAGE=2\r\n") << "bob" << 2;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[ZAM]\nFTPUSER=bob\nLANGUAGE=2\n") << "bob" << 2;
    for (const auto &[name, bytes] : encodedForms(QStringLiteral("[ZAM]\r\nFTPUSER=Jürgen €\r\nLANGUAGE=2\r\n")))
        QTest::newRow(name) << bytes << "Jürgen €" << 2;
    QTest::newRow("no final line break") << QByteArray("[ZAM]\nFTPUSER=bob\nLANGUAGE=2") << "bob" << 2;
    QTest::newRow("names in other case") << QByteArray("[zam]\nFtpUser=bob\nlanguage=2\n") << "bob" << 2;
    QTest::newRow("blanks") << QByteArray("  [ ZAM ]  \n  FTPUSER =  bob  \n LANGUAGE= 2\n") << "bob" << 2;
    // Blanks around a bare value are dropped, as in the row above; quotation marks keep them and
    // are themselves removed.
    QTest::newRow("quoted value") << QByteArray("[ZAM]\nFTPUSER=\" bob \"\nLANGUAGE=2\n") << " bob " << 2;
    QTest::newRow("first of repeated keys") << QByteArray("[ZAM]\nFTPUSER=bob\nFTPUSER=eve\nLANGUAGE=2\n") << "bob" << 2;
    QTest::newRow("UTF-8") << QByteArray("[ZAM]\nFTPUSER=J\xC3\xBCrgen \xE2\x82\xAC\nLANGUAGE=2\n") << "Jürgen €" << 2;
    // FC and 80 are not valid UTF-8 here, so the file is taken as Windows-1252, where they stand
    // for ü and €. The row above has the same text in UTF-8.
    QTest::newRow("Windows-1252") << QByteArray("[ZAM]\nFTPUSER=J\xFCrgen \x80\nLANGUAGE=2\n") << "Jürgen €" << 2;
    // A value is cut after 2047 characters. The rest of the 5000 must not spill over into the next
    // line, so LANGUAGE is still 2.
    QTest::newRow("very long value")
        << QByteArray("[ZAM]\nFTPUSER=" + longValue + "\nLANGUAGE=2\n") << QString(2047, 'x') << 2;
    QTest::newRow("very long garbage line")
        << QByteArray("[ZAM]\n" + longValue + "\nFTPUSER=bob\nLANGUAGE=2\n") << "bob" << 2;
}

void TestIniSettings::readsUnusualFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, ftpUser);
    QFETCH(int, language);
    SettingsFixture fixture;
    fixture.writeFile("zam.ini", content);

    readIniSettings();

    QCOMPARE(iniFtpUser, ftpUser);
    QCOMPARE(iniLanguage, language);
}

void TestIniSettings::writeKeepsOneSectionOfAnEncodedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    for (const auto &[name, bytes] : encodedForms(QStringLiteral("[ZAM]\nFTPUSER=Jürgen\nCUSTOM=keep me\n")))
        QTest::newRow(name) << bytes;
}

// If the writer did not recognise the section header behind the marks, it could not update that
// section in place. One [ZAM] header after writing shows that it did, and CUSTOM shows that a line
// unknown to the program survived the change of encoding.
void TestIniSettings::writeKeepsOneSectionOfAnEncodedFile()
{
    QFETCH(QByteArray, content);
    SettingsFixture fixture;
    fixture.writeFile("zam.ini", content);
    readIniSettings();
    // An empty install folder sends the write to zam.ini in the working folder, the file that was
    // just read.
    iniInstallDir = "";
    iniLanguage = 3;

    writeIniSettings();
    // The second write starts from the file that the first one produced, so it must not add a
    // section either.
    writeIniSettings();
    // Both values are wiped, so the checks below can only pass with what the file holds.
    iniLanguage = 0;
    iniFtpUser.clear();
    readIniSettings();

    QCOMPARE(iniLanguage, 3);
    QCOMPARE(iniFtpUser, QStringLiteral("Jürgen"));
    const QString written = QString::fromUtf8(fixture.readFile("zam.ini"));
    QCOMPARE(written.count(QStringLiteral("[ZAM]")), 1);
    QVERIFY(written.contains(QStringLiteral("\nCUSTOM=keep me\n")));
    // fromUtf8() itself drops one mark at the very start, so this looks for marks left anywhere
    // behind it.
    QVERIFY(!written.contains(QChar(0xFEFF)));
}

void TestIniSettings::undecodableFilesAreReported_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    // Each character is followed by a NUL, as in UTF-16 with the little end first. The literal is
    // split before the 2 because "\02" would be read as one octal escape and not as a NUL and a
    // digit.
    const QByteArray utf16WithoutMark = bytesOf("[\0Z\0A\0M\0]\0\n\0L\0A\0N\0G\0U\0A\0G\0E\0=\0" "2\0\n\0");
    // Behind the mark FF FE, the bytes 3D D8 form the unit D83D, the first half of a surrogate
    // pair. A line break follows where the second half is needed.
    const QByteArray brokenUtf16 = bytesOf("\xFF\xFE[\0Z\0A\0M\0]\0\n\0\x3D\xD8\n\0");
    // FF FE 00 00 is the UTF-32 mark with the little end first. The second unit is 7FFFFFFF, far
    // above 10FFFF, the last code point of Unicode.
    const QByteArray brokenUtf32 = bytesOf("\xFF\xFE\0\0[\0\0\0\xFF\xFF\xFF\x7F]\0\0\0");
    for (const char *file : {"zam.ini", "zam_messages.ini"}) {
        QTest::addRow("%s, garbage with NUL bytes", file)
            << file << QByteArrayLiteral("\x01\x02\xff\xfe garbage\n[ZAM\n=5\n[[]]\n==\n\x00\x00");
        QTest::addRow("%s, UTF-16 without byte-order mark", file) << file << utf16WithoutMark;
        QTest::addRow("%s, broken UTF-16", file) << file << brokenUtf16;
        QTest::addRow("%s, broken UTF-32", file) << file << brokenUtf32;
    }
}

// A file that is no text of any form we know is reported, and nothing is
// read from it; a write does not replace it.
void TestIniSettings::undecodableFilesAreReported()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    SettingsFixture fixture;
    // Both files are good at first and are read once, so that there are values to lose: language 2
    // and the text "Ja", which is the second one in MSG_YES. Only then is one of them replaced by
    // the damaged content.
    fixture.writeFile("zam.ini", "[ZAM]\nLANGUAGE=2\n");
    fixture.writeFile("zam_messages.ini", "[MSG]\nMSG_YES=<Yes><Ja>\n");
    readIniSettings();
    readIniMessages();
    fixture.writeFile(fileName, content);
    const QStringList before = settingsState();

    readIniSettings();
    readIniMessages();

    QCOMPARE(settingsState(), before);
    QCOMPARE(MSG_YES.str(), QStringLiteral("Ja"));
    const QString path = QDir::toNativeSeparators(fixture.path(fileName));
    // The list must hold exactly one message, so the other file, which is still good, was read
    // again without complaint.
    QCOMPARE(fixture.dialogs.messages,
             QStringList{QStringLiteral("ERROR: %1 cannot be read: it is not a text in UTF-8, UTF-16, UTF-32 or "
                                        "Windows-1252.").arg(path)});
    // The write takes the existing file as its basis, so it must throw rather than start afresh,
    // and the damaged bytes must stay as they were.
    if (fileName == QLatin1String("zam.ini")) {
        iniInstallDir = fixture.workingFolder();
        QVERIFY_THROWS_EXCEPTION(ZamError, writeIniSettings());
        QCOMPARE(fixture.readFile(fileName), content);
    }
}

// The sign is dropped on reading, so -25 becomes 25 in the variable, while the file keeps -25
// until the next write. The line break in the searched text makes sure the whole value is
// compared.
void TestIniSettings::negativeMaxProzVBMIsReadAndWrittenPositive()
{
    SettingsFixture fixture;
    fixture.writeFile("zam.ini", "[ZAM]\nINSTALLDIR=\nMAXPROZVBM=-25\n");

    readIniSettings();
    QCOMPARE(iniMaxProzVBM, 25);
    QVERIFY(fixture.readFile("zam.ini").contains("MAXPROZVBM=-25\n"));

    writeIniSettings();
    QVERIFY(fixture.readFile("zam.ini").contains("MAXPROZVBM=25\n"));
}

// The two files hold different languages, 2 in the working folder and 3 in the install folder, so
// the number read tells which file was used. A language of 0 is the fixture's starting value, left
// alone when no file is found.
void TestIniSettings::looksInWorkingFolderThenInstallDir_data()
{
    QTest::addColumn<bool>("inWorkingFolder");
    QTest::addColumn<bool>("inInstallDir");
    QTest::addColumn<QString>("installDir"); // below the working folder
    QTest::addColumn<int>("language");       // 0: nothing read
    QTest::addColumn<QString>("message");    // below the working folder
    QTest::newRow("working folder first") << true << true << "inst" << 2 << "";
    QTest::newRow("install dir without separator") << false << true << "inst" << 3 << "";
    QTest::newRow("install dir with separator") << false << true << "inst/" << 3 << "";
    // The message names the last place tried, the install folder; with no install folder set, that
    // is the working folder.
    QTest::newRow("nowhere") << false << false << "inst" << 0 << "ERROR: %1/inst/zam.ini not found!";
    QTest::newRow("nowhere, no install dir") << false << false << "" << 0 << "ERROR: %1/zam.ini not found!";
}

void TestIniSettings::looksInWorkingFolderThenInstallDir()
{
    QFETCH(bool, inWorkingFolder);
    QFETCH(bool, inInstallDir);
    QFETCH(QString, installDir);
    QFETCH(int, language);
    QFETCH(QString, message);
    SettingsFixture fixture;
    if (inWorkingFolder)
        fixture.writeFile("zam.ini", "[ZAM]\nLANGUAGE=2\n");
    if (inInstallDir)
        fixture.writeFile("inst/zam.ini", "[ZAM]\nLANGUAGE=3\n");
    iniInstallDir = installDir.isEmpty() ? QString() : fixture.path(installDir);

    readIniSettings();

    QCOMPARE(iniLanguage, language);
    // An empty message column means that no message at all may appear.
    const QStringList messages = message.isEmpty() ? QStringList() : QStringList{message.arg(fixture.workingFolder())};
    QCOMPARE(fixture.dialogs.messages, messages);
}

void TestIniSettings::writesIntoInstallDir_data()
{
    QTest::addColumn<QString>("installDir"); // below the working folder
    QTest::addColumn<QString>("written");
    QTest::newRow("empty: working folder") << "" << "zam.ini";
    QTest::newRow("without separator") << "inst" << "inst/zam.ini";
    QTest::newRow("with separator") << "inst/" << "inst/zam.ini";
}

void TestIniSettings::writesIntoInstallDir()
{
    QFETCH(QString, installDir);
    QFETCH(QString, written);
    SettingsFixture fixture;
    // The folder has to exist beforehand, because a write does not create it;
    // failedWriteLosesNothing() has a row for a missing one.
    QDir(fixture.workingFolder()).mkdir("inst");
    fixture.writeFile("zam.ini", "[ZAM]\nLANGUAGE=2\n");
    iniInstallDir = installDir.isEmpty() ? QString() : fixture.path(installDir);
    iniLanguage = 5;

    writeIniSettings();

    QVERIFY(fixture.readFile(written).contains("LANGUAGE=5\n"));
    // The next read takes the working folder's file again.
    readIniSettings();
    // Only in the first row did the 5 go to the working folder. In the others it went to
    // inst/zam.ini, and the old file with 2 in the working folder still comes first when reading.
    QCOMPARE(iniLanguage, written == "zam.ini" ? 5 : 2);
}

// Compares the file byte for byte after one write. A known key is replaced on its own line, in the
// program's spelling; missing keys are added at the end of the section, before its blank line and
// with the file's CRLF line ends. Comments, unknown keys and other sections keep their place, and
// so does the LANGUAGE=7 of [Other].
void TestIniSettings::writeKeepsOtherLines()
{
    SettingsFixture fixture;
    fixture.writeFile("zam.ini", "; site settings\r\n"
                                 "[Other]\r\n"
                                 "LANGUAGE=7\r\n"
                                 "\r\n"
                                 "[zam]\r\n"
                                 "language=2\r\n"
                                 "; kept comment\r\n"
                                 "CUSTOM=keep me\r\n"
                                 "FTPPASSWD=\r\n"
                                 "\r\n"
                                 "[Last]\r\n"
                                 "x=1\r\n");
    iniInstallDir = "";
    iniFtpRoot = "/pub";
    iniLanguage = 1;
    iniPaperFormat = 8;
    iniAnimation = true;
    iniFtpIP = "10.0.0.1";
    // A line break inside a value would split it into two lines of the file, so it is written as a
    // blank.
    iniFtpUser = "line\nbreak";
    iniDatabase = "access";
    iniMaxProzVBM = 30;
    iniSendInfoUser = false;

    writeIniSettings();

    // LANGUAGE and FTPPASSWD already had lines in the section, so the other nine keys are added,
    // in the writer's own order, which is not that of settingsState().
    QCOMPARE(fixture.readFile("zam.ini"), QByteArray("; site settings\r\n"
                                                     "[Other]\r\n"
                                                     "LANGUAGE=7\r\n"
                                                     "\r\n"
                                                     "[zam]\r\n"
                                                     "LANGUAGE=1\r\n"
                                                     "; kept comment\r\n"
                                                     "CUSTOM=keep me\r\n"
                                                     "FTPPASSWD=\r\n"
                                                     "INSTALLDIR=\r\n"
                                                     "FTPROOT=/pub\r\n"
                                                     "PAPERFORMAT=8\r\n"
                                                     "ANIMATION=1\r\n"
                                                     "DATABASE=access\r\n"
                                                     "FTPIP=10.0.0.1\r\n"
                                                     "FTPUSER=line break\r\n"
                                                     "MAXPROZVBM=30\r\n"
                                                     "SENDINFOUSER=0\r\n"
                                                     "\r\n"
                                                     "[Last]\r\n"
                                                     "x=1\r\n"));
}

void TestIniSettings::failedWriteLosesNothing_data()
{
    QTest::addColumn<QString>("installDir"); // below the working folder
    QTest::addColumn<bool>("needsPermissions");
    // Here a file stands where the folder should be, so blocker/zam.ini cannot exist.
    QTest::newRow("install dir is a file") << "blocker" << false;
    QTest::newRow("install dir is missing") << "missing/inst" << false;
    QTest::newRow("read-only folder and file") << "readonly" << true;
}

void TestIniSettings::failedWriteLosesNothing()
{
    QFETCH(QString, installDir);
    QFETCH(bool, needsPermissions);
    // Root may write regardless of permission bits, so the read-only row would not fail as it has
    // to.
    if (needsPermissions && geteuid() == 0)
        QSKIP("File permissions do not stop root");
    SettingsFixture fixture;
    const QByteArray original("[ZAM]\nLANGUAGE=2\nCUSTOM=keep me\n");
    fixture.writeFile("blocker", original);
    fixture.writeFile("readonly/zam.ini", original);
    QFile::setPermissions(fixture.path("readonly/zam.ini"), QFile::ReadOwner);
    // The execute bit lets the folder be entered and its file read; without the write bit nothing
    // can be created, renamed or deleted in it.
    QFile::setPermissions(fixture.path("readonly"), QFile::ReadOwner | QFile::ExeOwner);
    iniInstallDir = fixture.path(installDir);
    iniLanguage = 5;

    // Stays empty if nothing is thrown, and then the comparison with the expected message fails.
    QString error;
    try {
        writeIniSettings();
    } catch (const ZamError &e) {
        error = e.message();
    }
    // Comes before the checks because a failing QCOMPARE leaves the function at once, and files in
    // a folder without write permission cannot be deleted afterwards.
    QFile::setPermissions(fixture.path("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(error, QStringLiteral("In %1/zam.ini kann nicht geschrieben werden").arg(iniInstallDir));
    QCOMPARE(fixture.readFile("blocker"), original);
    QCOMPARE(fixture.readFile("readonly/zam.ini"), original);
    // The folder must hold nothing but zam.ini, so a failed write leaves no temporary file behind.
    QCOMPARE(QDir(fixture.path("readonly")).entryList(QDir::Files), QStringList{"zam.ini"});
}

// Runs the tests without a GUI application; the messages go to the fixture's dialogs instead of
// windows.
QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
