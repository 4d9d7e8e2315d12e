// The message texts: picking a language's text out of a value, reading
// zam_messages.ini into the variables with their capacities, and the file
// delivered with the program.

#include "settings/INIUnit.h"
#include "base/IniFile.h"
#include "SettingsFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

// The name and capacity of a message variable, without access to its text. The capacity counts
// characters, or is unboundedText for a text without a limit.
struct MessageKey
{
    QString name;
    int capacity;
};

// Keeps the order of messageVariables(), on which deliveredFileHoldsEveryKeyOnce() relies.
QList<MessageKey> messageKeys()
{
    QList<MessageKey> keys;
    for (const MessageVariable &variable : messageVariables())
        keys.append({QLatin1String(variable.key), variable.capacity});
    return keys;
}

// The variable of a key, as the program holds it now.
QString messageText(const QString &name)
{
    for (const MessageVariable &variable : messageVariables()) {
        if (name == QLatin1String(variable.key))
            return variable.text();
    }
    // qFatal() does not return, so a mistyped key in a test row ends the program, and no return
    // value is needed here.
    qFatal("No message key %s", qPrintable(name));
}

// The languages of the settings window's list, numbered from 1 as LANGUAGE counts them.
const QList<const char *> languageNames = {"English",  "Deutsch",    "Französisch", "Italienisch", "Portugisisch", "Spanisch",
                                           "Dännisch", "Hollandisch", "Finnisch",   "Norwedisch",  "Pycckuu",      "Grichisch",
                                           "Polnisch", "Tchechisch",  "Ungarisch",  "Slovenisch",  "Türkisch"};

// Reads the raw bytes from the resources folder that the build passes in as ZAM_RESOURCES_DIR, so
// the tests see the very file that goes out with the program.
QByteArray deliveredMessages()
{
    QFile file(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace

// The getLangText tests need only iniLanguage. Tests that call readIniMessages() make a
// SettingsFixture first, which empties the message variables and catches the messages shown.
class TestMessageTexts : public QObject
{
    Q_OBJECT

private slots:
    void getLangTextPicksTheLanguage_data();
    void getLangTextPicksTheLanguage();
    void readsTextsIntoVariables_data();
    void readsTextsIntoVariables();
    void missingFileChangesNothing();
    void readsALargeFileOnce();
    void deliveredFileHoldsEveryKeyOnce();
    void deliveredValuesHoldOneTextPerLanguage();
    void deliveredTextsFitTheirVariables_data();
    void deliveredTextsFitTheirVariables();
};

// Text number n lies between the n-th "<" and the n-th ">" of the value, counted separately.
// INIERROR stands for each case without a usable text: a missing bracket, an empty text, or a
// language below 1 or beyond the last text.
void TestMessageTexts::getLangTextPicksTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("second of three") << 2 << "<Printer><Drucker><Imprimante>" << "Drucker";
    QTest::newRow("third of three") << 3 << "<Printer><Drucker><Imprimante>" << "Imprimante";
    QTest::newRow("beyond the texts") << 4 << "<Printer><Drucker><Imprimante>" << "INIERROR";
    QTest::newRow("empty text") << 1 << "<><Drucker>" << "INIERROR";
    QTest::newRow("no closing bracket") << 2 << "<a><b" << "INIERROR";
    // The first ">" is at position 1 and the first "<" at position 3, so the pair encloses
    // nothing.
    QTest::newRow("closing before opening") << 1 << "x>y<a>" << "INIERROR";
    // The second "<" is at position 2 and the second ">" at position 5, with "b>" between them;
    // the bracket inside the text comes out as an exclamation mark.
    QTest::newRow("paired by position") << 2 << "<a<b>>" << "b!";
    QTest::newRow("extra closing bracket") << 1 << "<a>>" << "a";
    QTest::newRow("text outside brackets") << 1 << "note<Printer>" << "Printer";
    QTest::newRow("between texts") << 2 << "<a> and <b> rest" << "b";
    QTest::newRow("blanks kept") << 1 << "< at ><b>" << " at ";
    QTest::newRow("language 0") << 0 << "<Printer>" << "INIERROR";
    QTest::newRow("negative language") << -1 << "<Printer>" << "INIERROR";
    QTest::newRow("empty value") << 1 << "" << "INIERROR";
    QTest::newRow("no brackets") << 1 << "Printer" << "INIERROR";
    // Sixteen texts come before the one wanted; 17 is also the last language in languageNames.
    QTest::newRow("language 17") << 17 << QString("<x>").repeated(16) + "<last>" << "last";
}

void TestMessageTexts::getLangTextPicksTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    iniLanguage = language;
    QCOMPARE(getLangText(value), expected);
}

void TestMessageTexts::readsTextsIntoVariables_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capacity 20 kept whole")
        << QByteArray("[MSG]\nMSG_SETTINGS=<12345678901234567890>\n") << 1 << "MSG_SETTINGS" << "12345678901234567890";
    // One character more than the row above: 21 are given, and the last one is dropped without a
    // message.
    QTest::newRow("capacity 20 cut")
        << QByteArray("[MSG]\nMSG_SETTINGS=<123456789012345678901>\n") << 1 << "MSG_SETTINGS" << "12345678901234567890";
    // Ten characters fit, and only the exclamation mark is cut. In UTF-8 those ten take 22 bytes,
    // so a limit in bytes would have cut the text much earlier.
    QTest::newRow("capacity counts characters")
        << QByteArray("[MSG]\nMSG_CNSNO=<\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC!>\n")
        << 1 << "MSG_CNSNO" << "äöüß€äöüß€";
    // The error text goes through the same limit as any other: INIERROR has eight characters, of
    // which a capacity of 3 keeps "INI". The next row has room for all of it.
    QTest::newRow("missing key, capacity 3") << QByteArray("[MSG]\n") << 1 << "MSG_SUP" << "INI";
    QTest::newRow("missing key, capacity 15") << QByteArray("[MSG]\n") << 1 << "MSG_UNKNOWN" << "INIERROR";
    QTest::newRow("missing section") << QByteArray("[ZAM]\nMSG_YES=<Yes>\n") << 1 << "MSG_YES" << "INIERROR";
    QTest::newRow("language 0") << QByteArray("[MSG]\nMSG_YES=<Yes><Ja>\n") << 0 << "MSG_YES" << "INIERROR";
    QTest::newRow("language without text") << QByteArray("[MSG]\nMSG_YES=<Yes><Ja>\n") << 5 << "MSG_YES" << "INIERROR";
    QTest::newRow("broken brackets") << QByteArray("[MSG]\nMSG_YES=<Yes><Ja\n") << 2 << "MSG_YES" << "INIERROR";
    QTest::newRow("names in other case") << QByteArray("[msg]\nmsg_yes=<Yes><Ja>\n") << 2 << "MSG_YES" << "Ja";
    QTest::newRow("CRLF and byte-order mark")
        << QByteArray("\xEF\xBB\xBF[MSG]\r\nMSG_YES=<Yes><Ja>\r\n") << 2 << "MSG_YES" << "Ja";
    QTest::newRow("Windows-1252") << QByteArray("[MSG]\nMSG_BUILDING=<Building><Geb\xE4ude>\n") << 2 << "MSG_BUILDING"
                                  << "Gebäude";
    const QString german = QStringLiteral("[MSG]\r\nMSG_BUILDING=<Building><Gebäude>\r\n");
    QTest::newRow("two byte-order marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" + german.toUtf8()) << 2 << "MSG_BUILDING" << "Gebäude";
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE}) {
        // WriteBom puts the mark in front of the encoded text; the reader needs it to recognise
        // these forms, as the rows for files without a mark in tst_inisettings.cpp show.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        QTest::addRow("%s with byte-order mark", QStringConverter::nameForEncoding(encoding))
            << QByteArray(encoder.encode(german)) << 2 << "MSG_BUILDING" << "Gebäude";
    }
    // With its brackets the value has 2002 characters, which is still below the limit of 2047 for
    // a value read from a file.
    QTest::newRow("unbounded text kept whole")
        << QByteArray("[MSG]\nMSG_AREYOUSURE=<" + QByteArray(2000, 's') + ">\n") << 1 << "MSG_AREYOUSURE"
        << QString(2000, 's');
    // The first text and its brackets take 2042 characters, so the cut at 2047 leaves only "<Sind"
    // of the second. Its closing bracket is gone, and the German text is lost as a whole.
    QTest::newRow("text beyond 2047 characters lost")
        << QByteArray("[MSG]\nMSG_AREYOUSURE=<" + QByteArray(2040, 's') + "><Sind Sie sicher?>\n") << 2
        << "MSG_AREYOUSURE" << "INIERROR";
}

void TestMessageTexts::readsTextsIntoVariables()
{
    QFETCH(QByteArray, content);
    QFETCH(int, language);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    SettingsFixture fixture;
    fixture.writeFile("zam_messages.ini", content);
    iniLanguage = language;

    readIniMessages();

    QCOMPARE(messageText(key), expected);
}

// A missing file differs from a missing key: the variables keep what they held, and none of them
// becomes INIERROR. MSG_YES stands for a variable with a text and MSG_NO for one still empty.
void TestMessageTexts::missingFileChangesNothing()
{
    SettingsFixture fixture;
    iniLanguage = 1;
    // This folder is never created, so neither place holds the file, and the message must name
    // this one.
    iniInstallDir = fixture.path("inst");
    MSG_YES = "Yes";

    readIniMessages();

    QCOMPARE(MSG_YES.str(), QStringLiteral("Yes"));
    QCOMPARE(MSG_NO.str(), QString());
    QCOMPARE(fixture.dialogs.messages,
             QStringList{QStringLiteral("ERROR: %1/inst/zam_messages.ini not found!").arg(fixture.workingFolder())});
}

// A file of a few megabytes (a section full of notes before its keys) is
// read in about the time it takes to read it once, not once per key.
void TestMessageTexts::readsALargeFileOnce()
{
    QByteArray content("[MSG]\n");
    const QByteArray note("; a note of the translators, kept in the file as they wrote it\n");
    content.reserve(50000 * note.size() + 20000);
    for (int i = 0; i < 50000; ++i)
        content += note;
    // The keys come after all the notes, so a search from the start of the section for each key
    // would pass every note each time. Each text is the last three characters of its key, short
    // enough even for the capacity of 3 that MSG_SUP has.
    for (const MessageKey &key : messageKeys())
        content += key.name.toLatin1() + "=<" + key.name.right(3).toLatin1() + ">\n";
    SettingsFixture fixture;
    fixture.writeFile("zam_messages.ini", content);
    iniLanguage = 1;

    // The shortest of a few runs each: the pauses a busy machine puts into
    // one run are not the program's. The loading lets its lines go again, as
    // the reading does, so that both pay alike for the memory.
    qint64 loading = std::numeric_limits<qint64>::max();
    qint64 reading = loading;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        {
            // The inner block ends the life of the file object before the timer is read, so
            // freeing its lines counts as part of the loading.
            IniFile file;
            QVERIFY(file.load(fixture.path("zam_messages.ini")));
        }
        // restart() returns the time so far and starts again from zero, so the reading is timed
        // without the loading.
        loading = std::min(loading, timer.restart());
        readIniMessages();
        reading = std::min(reading, timer.elapsed());
    }

    // Two samples show that the fast read did fill the variables: "ALC" and "TED" are the ends of
    // their own keys.
    QCOMPARE(MSG_READYFORCOSTCALC, QStringLiteral("ALC"));
    QCOMPARE(MSG_DBCONNECTED, QStringLiteral("TED"));
    // Searching the section once per key takes ten to fifty times as long as loading it.
    QVERIFY2(reading < 5 * loading + 50,
             qPrintable(QStringLiteral("loaded in %1 ms, read in %2 ms").arg(loading).arg(reading)));
}

void TestMessageTexts::deliveredFileHoldsEveryKeyOnce()
{
    QStringList fileKeys;
    // Matches a name at the very start of a line with "=" right behind it, so comments and section
    // headers do not count. A carriage return left at the line's end by the split does no harm.
    static const QRegularExpression keyLine(QStringLiteral("^(\\w+)="));
    for (const QByteArray &line : deliveredMessages().split('\n')) {
        const auto match = keyLine.match(QString::fromUtf8(line));
        if (match.hasMatch())
            fileKeys << match.captured(1);
    }
    QStringList keys;
    for (const MessageKey &key : messageKeys())
        keys << key.name;
    // A fixed number, to be changed along with the list whenever a message is added or removed.
    QCOMPARE(keys.size(), 245);
    // Comparing the lists as a whole finds missing, unknown and repeated keys, and also demands
    // the same order in the file as in messageVariables().
    QCOMPARE(fileKeys, keys);
}

// Every value is exactly one bracketed, non-empty text per language, so no
// stray bracket inside a text shifts the languages after it.
void TestMessageTexts::deliveredValuesHoldOneTextPerLanguage()
{
    IniFile file;
    QVERIFY(file.load(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini")));
    // With 17 languages the pattern ends in {17}$, so one text too few or too many fails, as does
    // a bracket inside a text. A new entry in languageNames therefore needs a new text in each
    // value of the file.
    static const QRegularExpression oneTextPerLanguage(QStringLiteral("^(<[^<>]+>){%1}$").arg(languageNames.size()));
    // A key missing from the file reads as an empty string, which does not match either.
    for (const MessageKey &key : messageKeys())
        QVERIFY2(oneTextPerLanguage.match(file.readString("MSG", key.name, QString())).hasMatch(), qPrintable(key.name));
}

void TestMessageTexts::deliveredTextsFitTheirVariables_data()
{
    QTest::addColumn<int>("language");
    // Rows count from 1 like LANGUAGE, while the list counts from 0, hence the - 1 for the name.
    for (int language = 1; language <= languageNames.size(); ++language)
        QTest::newRow(languageNames[language - 1]) << language;
}

void TestMessageTexts::deliveredTextsFitTheirVariables()
{
    QFETCH(int, language);
    SettingsFixture fixture;
    fixture.writeFile("zam_messages.ini", deliveredMessages());
    // A second, direct load gives the texts before any cut to capacity, for comparison with what
    // readIniMessages() stores.
    IniFile file;
    QVERIFY(file.load(fixture.path("zam_messages.ini")));
    iniLanguage = language;

    readIniMessages();

    for (const MessageKey &key : messageKeys()) {
        // getLangText() picks by iniLanguage, which must be set before this loop and before the
        // read above.
        const QString text = getLangText(file.readString("MSG", key.name, QString()));
        QVERIFY2(text != "INIERROR", qPrintable(key.name));
        QVERIFY2(key.capacity == unboundedText || text.size() <= key.capacity, qPrintable(key.name));
        // Equal to the uncut text, so nothing was lost on the way into the variable.
        QCOMPARE(messageText(key.name), text);
    }
}

QTEST_GUILESS_MAIN(TestMessageTexts)
#include "tst_messagetexts.moc"
