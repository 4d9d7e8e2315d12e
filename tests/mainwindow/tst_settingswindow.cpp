// The settings window: filled from the settings on every show, OK stores and
// writes them, Cancel changes nothing, and the main window takes the settings
// and texts again afterwards.

#include "MainWindowFixture.h"

#include "base/MessageTexts.h"
#include "settings/INIUnit.h"
#include "settings/Languages.h"
#include "settings/SettingsUnit.h"
#include "widgets/TChart.h"
#include "widgets/ModalWindows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Opens the settings of the program through their menu item; `work` runs
// while the window is shown. Gives whether the window was still open afterwards.
bool openSettings(MainWindowFixture &f, const std::function<void(TSettingsForm &window)> &work)
{
    bool stillOpen = false;
    setModalHandler([&](QDialog &window) {
        window.show();
        work(static_cast<TSettingsForm &>(window));
        // Read before the hide() below, which would make the answer false in every case. This is
        // how a test tells a window closed by its own button from one that stayed open.
        stillOpen = window.isVisible();
        window.hide();
        // Passes on the result that OK or Cancel left in the dialog, so the program goes on as it
        // would after a real choice.
        return window.result();
    });
    f.control<QAction>("M1")->trigger();
    return stillOpen;
}

// The program started on zam.ini with the language and paper size, the
// stored secrets in a folder of the test's own; `beforeStart` adds rows.
struct Settings
{
    // The defaults are language 1, the first line of the language box, and paper size 9, which is
    // A4. `beforeStart` may be empty; it is for rows the program must already find when it starts.
    explicit Settings(int language = 1, int paperFormat = 9,
                      const std::function<void(MainWindowFixture &f)> &beforeStart = {})
    {
        // The variable and zam.ini have to be in place before start(), which runs with both of
        // them.
        qputenv("ZAM_CONFIG_DIR", f.folder.filePath(QStringLiteral("config")).toUtf8());
        f.writeSettings(databaseKindName(f.kind), language, paperFormat);
        if (beforeStart)
            beforeStart(f);
        f.start();
        // Messages of the start are dropped, so a test can compare the list with exactly what the
        // settings window caused.
        f.dialogs.messages.clear();
    }
    // The variable belongs to the whole process and would otherwise point the next test at this
    // one's folder. The body runs before `f` is destroyed, so the variable is gone before the
    // fixture is.
    ~Settings() { qunsetenv("ZAM_CONFIG_DIR"); }

    bool open(const std::function<void(TSettingsForm &window)> &work) { return openSettings(f, work); }
    // The raw bytes, for checking that a file was not touched at all. A file that cannot be opened
    // gives an empty array, the same as an empty file.
    QByteArray file() const
    {
        QFile ini(f.folder.filePath(QStringLiteral("zam.ini")));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }

    MainWindowFixture f;
};

void click(QWidget &window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Laser 1's outputs analysed on the outputs tab.
void analyseLaser(MainWindowFixture &f)
{
    // The order follows a user: the tree must list the printers before Laser 1 can be clicked, and
    // the tab is brought to the front before its button is pressed.
    f.showTree(0, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    f.control<QTabWidget>("DetORVerwPageControl")->setCurrentWidget(f.control<QWidget>("OutputsTabSheet"));
    QTest::mouseClick(f.control<QPushButton>("RefreshOutputsDatenBitBtn"), Qt::LeftButton);
}

// What the outputs tab shows of an analysis: the counts and totals, the
// paper-size tally, the points of the charts and whether it can be reported.
QStringList analysisShown(MainWindowFixture &f)
{
    // Everything becomes text in one list, so a single comparison covers it all. The twelve
    // entries, six labels, the tally, two charts and three report buttons, must keep the order of
    // noAnalysisShown().
    QWidget &tab = *f.control<QWidget>("OutputsTabSheet");
    QStringList shown;
    for (const char *figure : {"AnzOutputsLabel", "GesamtOutputsSeitenWerteLabel", "GesamtOutputsKostenWerteLabel",
                               "GesamtOutputsSeitenPreisWertLabel", "Label4", "Label6"})
        shown << child<QLabel>(tab, figure)->text();
    shown << QStringLiteral("tally: ") + comboItems(child<QComboBox>(tab, "ComboBox1")).join(u'|');
    for (const char *chart : {"SeitenChart", "KostenChart"})
        shown << QStringLiteral("points: %1").arg(child<TChart>(tab, chart)->count());
    for (const char *report : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        shown << (child<QToolButton>(tab, report)->isEnabled() ? QStringLiteral("report")
                                                                : QStringLiteral("no report"));
    return shown;
}

// The same without an analysis, in the texts of the language now chosen.
QStringList noAnalysisShown()
{
    // The texts are read when the function is called, not once for all. A test that changes the
    // language must therefore call it after the change, or it would compare with the old texts.
    const QString noCost = MSG_CURRENCY + QStringLiteral(" 0,00");
    return {MSG_OUTPUTSCOUNT + QStringLiteral(": 0  ") + MSG_CLICKS + QStringLiteral(": 0"),
            QStringLiteral("0"),
            noCost,
            noCost,
            QStringLiteral("0 % BLACK"),
            QStringLiteral("0 % ") + MSG_COLOR,
            QStringLiteral("tally: "),
            QStringLiteral("points: 0"),
            QStringLiteral("points: 0"),
            QStringLiteral("no report"),
            QStringLiteral("no report"),
            QStringLiteral("no report")};
}

} // namespace

// Each test starts a program of its own, but the ini variables and the MSG texts are globals
// shared by all of them. Every start therefore follows a freshly prepared settings file.
class TestSettingsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showFillsTheWindow();
    void noMatchingChoice_data();
    void noMatchingChoice();
    void okStoresAndTakesEffect();
    void okWithoutChoiceKeepsSetting();
    void cancelChangesNothing();
    void failedWriteKeepsWindowOpen();
    void cancelAfterFailedWriteChangesNothing();
    void closingShowsTheSelectedOutputAgain_data();
    void closingShowsTheSelectedOutputAgain();
    void analysisForgottenOnlyInAnotherLanguageOrPaperSize_data();
    void analysisForgottenOnlyInAnotherLanguageOrPaperSize();
};

void TestSettingsWindow::showFillsTheWindow()
{
    Settings s;
    // These values go into the variables after the start and never into zam.ini, so finding them
    // in the window shows that it is filled from the variables at the moment it is shown.
    iniInstallDir = QStringLiteral("/opt/zam/");
    iniAnimation = true;
    iniFtpIP = QStringLiteral("10.1.2.3");
    iniFtpUser = QStringLiteral("ftpuser");
    iniFtpPasswd = QStringLiteral("s3cret");
    s.open([&](TSettingsForm &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("ZAM Settings"));
        QCOMPARE(w.size(), QSize(273, 359));
        QCOMPARE(child<QLabel>(w, "LanguageLabel")->text(), QStringLiteral("Language"));
        QCOMPARE(child<QLabel>(w, "PapierFormatLabel")->text(), QStringLiteral("Paper size"));
        QCOMPARE(child<QLabel>(w, "InstallDIRLabel")->text(), QStringLiteral("Installation folder"));
        QCOMPARE(child<QCheckBox>(w, "CheckBox1")->text(), QString(MSG_ANIMATION));
        QCOMPARE(child<QGroupBox>(w, "GroupBox1")->title(), QString(MSG_PRNTCREATIONLIST));
        QCOMPARE(child<QPushButton>(w, "OKBitBtn")->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(w, "CancelBitBtn")->text(), QStringLiteral("Cancel"));
        QCOMPARE(child<QLabel>(w, "Label1")->text(), QStringLiteral("FTP Server IP"));
        QCOMPARE(child<QLabel>(w, "Label2")->text(), QStringLiteral("User:"));
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("Password:"));

        auto *languages = child<QComboBox>(w, "LanguageComboBox");
        QCOMPARE(comboItems(languages), languageNames());
        QCOMPARE(languages->count(), 17);
        QCOMPARE(languages->itemText(10), QStringLiteral("Pycckuu"));
        QCOMPARE(languages->currentIndex(), 0);
        QVERIFY(!languages->isEditable());
        auto *papers = child<QComboBox>(w, "PapierFormComboBox");
        // There are 66 lines although the ids go up to 68, so a line number does not give the id
        // everywhere; the id is the number before the colon.
        QCOMPARE(papers->count(), 66);
        QCOMPARE(papers->itemText(0), QStringLiteral("1:Letter 215.9 x 279.4 mm"));
        QCOMPARE(papers->currentText(), QStringLiteral("9:A4 210 x 297 mm"));

        QCOMPARE(child<QLineEdit>(w, "InstallDIREdit")->text(), QStringLiteral("/opt/zam/"));
        QVERIFY(child<QCheckBox>(w, "CheckBox1")->isChecked());
        QCOMPARE(child<QLineEdit>(w, "Edit1")->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), QStringLiteral("ftpuser"));
        QCOMPARE(child<QLineEdit>(w, "Edit3")->text(), QStringLiteral("s3cret"));
        // The password is present in the edit but is not displayed in clear.
        QCOMPARE(child<QLineEdit>(w, "Edit3")->echoMode(), QLineEdit::Password);
        QVERIFY(!child<QLabel>(w, "Image1")->pixmap().isNull());
    });
}

// Covers both ends of the choices. Language 17 is the last line, 16, while 0 and 18 lie just
// outside and select nothing, which is index -1. A paper size that is not in the table leaves the
// box with an empty text instead of falling back to some line.
void TestSettingsWindow::noMatchingChoice_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("paperFormat");
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<QString>("paper");
    QTest::newRow("language 17, paper 68") << 17 << 68 << 16 << "68:A3 Extra Transverse 322 x 445 mm";
    QTest::newRow("paper size not in the table") << 1 << 999 << 0 << "";
    QTest::newRow("paper size 0") << 1 << 0 << 0 << "";
    QTest::newRow("language 0") << 0 << 9 << -1 << "9:A4 210 x 297 mm";
    QTest::newRow("language 18") << 18 << 9 << -1 << "9:A4 210 x 297 mm";
}

void TestSettingsWindow::noMatchingChoice()
{
    QFETCH(int, language);
    QFETCH(int, paperFormat);
    QFETCH(int, languageIndex);
    QFETCH(QString, paper);
    Settings s(language, paperFormat);
    s.open([&](TSettingsForm &w) {
        QCOMPARE(child<QComboBox>(w, "LanguageComboBox")->currentIndex(), languageIndex);
        QCOMPARE(child<QComboBox>(w, "PapierFormComboBox")->currentText(), paper);
    });
}

void TestSettingsWindow::okStoresAndTakesEffect()
{
    Settings s;
    // Kept for the comparison at the end, which shows that zam.ini itself was rewritten.
    const QByteArray before = s.file();
    const bool stillOpen = s.open([&](TSettingsForm &w) {
        child<QComboBox>(w, "LanguageComboBox")->setCurrentIndex(1);
        child<QComboBox>(w, "PapierFormComboBox")->setCurrentIndex(7);
        // zam.ini is written into the installation folder, with the name put straight after this
        // text. The folder must therefore end in a slash, and it must be the test's own for file()
        // and setting() to find the result.
        child<QLineEdit>(w, "InstallDIREdit")->setText(s.f.folder.path() + QLatin1Char('/'));
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("ftp.example.com"));
        child<QLineEdit>(w, "Edit2")->setText(QStringLiteral("anna"));
        child<QLineEdit>(w, "Edit3")->setText(QStringLiteral("pa55word"));
        click(w, "OKBitBtn");
    });
    QVERIFY(!stillOpen);
    QCOMPARE(s.f.setting(QStringLiteral("LANGUAGE")), QStringLiteral("2"));
    QCOMPARE(s.f.setting(QStringLiteral("PAPERFORMAT")), QStringLiteral("8"));
    QCOMPARE(s.f.setting(QStringLiteral("INSTALLDIR")), s.f.folder.path() + QLatin1Char('/'));
    QCOMPARE(s.f.setting(QStringLiteral("ANIMATION")), QStringLiteral("1"));
    QCOMPARE(s.f.setting(QStringLiteral("FTPIP")), QStringLiteral("ftp.example.com"));
    QCOMPARE(s.f.setting(QStringLiteral("FTPUSER")), QStringLiteral("anna"));
    // The password is stored protected, and read back as it was typed.
    QVERIFY(!s.file().contains("pa55word"));
    QVERIFY(!s.f.setting(QStringLiteral("FTPPASSWD")).isEmpty());
    // Only the stored form is protected; the variable holds the password as it was typed.
    QCOMPARE(iniFtpPasswd, QStringLiteral("pa55word"));
    // The settings the window has no control for are written back unchanged.
    QCOMPARE(s.f.setting(QStringLiteral("DATABASE")), databaseKindName(s.f.kind));
    QCOMPARE(s.f.setting(QStringLiteral("MAXPROZVBM")), QStringLiteral("30"));
    QCOMPARE(s.f.setting(QStringLiteral("SENDINFOUSER")), QStringLiteral("0"));
    QVERIFY(s.file() != before);

    // The main window took the new language and paper size at once.
    QCOMPARE(iniLanguage, 2);
    // The menu text was set in the first language at the start, so the German text proves that the
    // open main window was given its texts again.
    QCOMPARE(s.f.control<QAction>("M1")->text(), QStringLiteral("Einstellungen"));
    // The reference paper size is kept apart from the setting and must follow it without a
    // restart.
    QCOMPARE(refPaperSize->id, 8);
    QVERIFY(s.f.dialogs.messages.isEmpty());
}

void TestSettingsWindow::okWithoutChoiceKeepsSetting()
{
    // Neither value has a line, so both boxes open without a selection. OK must write 0 and 999
    // back instead of turning the missing selection into a setting.
    Settings s(0, 999);
    s.open([&](TSettingsForm &w) { click(w, "OKBitBtn"); });
    QCOMPARE(s.f.setting(QStringLiteral("PAPERFORMAT")), QStringLiteral("999"));
    QCOMPARE(s.f.setting(QStringLiteral("LANGUAGE")), QStringLiteral("0"));
}

void TestSettingsWindow::cancelChangesNothing()
{
    Settings s;
    const QByteArray before = s.file();
    // A copy of the text, because MSG_SETTINGS itself changes with the language; comparing it
    // afterwards shows that choosing another language in the box switched nothing.
    const QString settingsText = MSG_SETTINGS;
    s.open([&](TSettingsForm &w) {
        child<QComboBox>(w, "LanguageComboBox")->setCurrentIndex(1);
        child<QComboBox>(w, "PapierFormComboBox")->setCurrentIndex(2);
        child<QLineEdit>(w, "InstallDIREdit")->setText(QStringLiteral("/elsewhere/"));
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("x"));
        click(w, "CancelBitBtn");
    });
    // The file, the variables and the texts are checked separately, since each of them could
    // change without the others.
    QCOMPARE(s.file(), before);
    QCOMPARE(iniLanguage, 1);
    QCOMPARE(iniPaperFormat, 9);
    QCOMPARE(iniInstallDir, QString());
    QCOMPARE(iniFtpIP, QString());
    QCOMPARE(QString(MSG_SETTINGS), settingsText);
    // Abandoned edits are not seen again.
    s.open([&](TSettingsForm &w) {
        QCOMPARE(child<QLineEdit>(w, "InstallDIREdit")->text(), QString());
        QCOMPARE(child<QComboBox>(w, "LanguageComboBox")->currentIndex(), 0);
    });
}

void TestSettingsWindow::failedWriteKeepsWindowOpen()
{
    Settings s;
    const QByteArray before = s.file();
    // The folder is never created, so writing zam.ini there must fail. The closing slash is needed
    // because the file name is appended directly.
    const QString missing = s.f.folder.filePath(QStringLiteral("no such folder/"));
    const bool stillOpen = s.open([&](TSettingsForm &w) {
        child<QLineEdit>(w, "InstallDIREdit")->setText(missing);
        child<QLineEdit>(w, "Edit2")->setText(QStringLiteral("anna"));
        click(w, "OKBitBtn");
        // The failed OK must leave the entries in the window, so the user can correct the folder
        // and try again.
        QCOMPARE(child<QLineEdit>(w, "Edit2")->text(), QStringLiteral("anna"));
    });
    QVERIFY(stillOpen);
    // Exactly one message is expected, naming the full path that was tried. Its text is German
    // although language 1 is set.
    QCOMPARE(s.f.dialogs.messages,
             QStringList{QStringLiteral("In %1zam.ini kann nicht geschrieben werden").arg(missing)});
    // The file of the old installation folder must stay as it was when writing to the new folder
    // fails.
    QCOMPARE(s.file(), before);
}

void TestSettingsWindow::cancelAfterFailedWriteChangesNothing()
{
    Settings s;
    const QString missing = s.f.folder.filePath(QStringLiteral("no such folder/"));
    s.open([&](TSettingsForm &w) {
        child<QComboBox>(w, "LanguageComboBox")->setCurrentIndex(1);
        child<QLineEdit>(w, "InstallDIREdit")->setText(missing);
        child<QLineEdit>(w, "Edit2")->setText(QStringLiteral("anna"));
        // This OK fails and leaves the window open, so Cancel is pressed in the same showing. By
        // then the typed values must not remain in the variables, or the program would go on with
        // settings that were never written.
        click(w, "OKBitBtn");
        click(w, "CancelBitBtn");
    });
    QCOMPARE(iniLanguage, 1);
    QCOMPARE(iniInstallDir, QString());
    QCOMPARE(iniFtpUser, QString());
}

void TestSettingsWindow::closingShowsTheSelectedOutputAgain_data()
{
    // The name is kept as bytes because click() takes a C string; constData() stays valid as long
    // as the fetched value lives.
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("OK") << QByteArray("OKBitBtn");
    QTest::newRow("Cancel") << QByteArray("CancelBitBtn");
}

void TestSettingsWindow::closingShowsTheSelectedOutputAgain()
{
    QFETCH(QByteArray, button);
    MainWindowFixture f;
    qputenv("ZAM_CONFIG_DIR", f.folder.filePath(QStringLiteral("config")).toUtf8());
    // A failing QCOMPARE returns from the test early; the guard removes the variable on that way
    // out too.
    const auto unsetConfig = qScopeGuard([] { qunsetenv("ZAM_CONFIG_DIR"); });
    const Organisation o = f.addOrganisation();
    // Gives the job a price before the program starts, so that there is a cost to show: 15, the
    // number at the end of the node's text, times 0.5 is the 7,500000 expected below.
    f.exec(QStringLiteral("UPDATE O SET O23 = 0.5 WHERE O1 = %1").arg(o.colourJob));
    f.start();
    f.clickNode(QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15"));
    const char *const figures[] = {"GesOutpKostWertLabel", "AveragePagePriceWrtLabel", "GesOutpKostWertLabel2",
                                   "AveragePagePriceWrtLabel2"};
    QStringList shown;
    for (const char *figure : figures)
        shown << f.control<QLabel>(figure)->text();
    // Makes sure that a real figure is on display. Without it the comparison at the end would also
    // hold if the labels had been empty both times.
    QCOMPARE(shown.at(2), QStringLiteral("EUR 7,500000"));

    // Nothing is edited, so closing the window must bring back the same node and the same four
    // figures, whichever button is used.
    openSettings(f, [&](TSettingsForm &w) { click(w, button.constData()); });
    QCOMPARE(f.selectedNodeText(), QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15"));
    QStringList shownAgain;
    for (const char *figure : figures)
        shownAgain << f.control<QLabel>(figure)->text();
    QCOMPARE(shownAgain, shown);
}

// `paper` is only the start of a line; the colon ends the id, so it cannot match a longer id
// beginning with the same digits. The first row changes both choices and then cancels, which must
// keep the analysis just as an OK without a change does.
void TestSettingsWindow::analysisForgottenOnlyInAnotherLanguageOrPaperSize_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("languageIndex");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("forgotten");
    QTest::newRow("Cancel after choosing others") << QByteArray("CancelBitBtn") << 1 << "8:" << false;
    QTest::newRow("OK, the same ones") << QByteArray("OKBitBtn") << 0 << "9:" << false;
    QTest::newRow("OK, another language") << QByteArray("OKBitBtn") << 1 << "9:" << true;
    // Its pages were counted in reference pages of the size before.
    QTest::newRow("OK, another paper size") << QByteArray("OKBitBtn") << 0 << "8:" << true;
}

void TestSettingsWindow::analysisForgottenOnlyInAnotherLanguageOrPaperSize()
{
    QFETCH(QByteArray, button);
    QFETCH(int, languageIndex);
    QFETCH(QString, paper);
    QFETCH(bool, forgotten);
    // The organisation goes in before the start, so that Laser 1 is in the tree and has outputs to
    // analyse.
    Settings s(1, 9, [](MainWindowFixture &f) { f.addOrganisation(); });
    analyseLaser(s.f);
    const QStringList analysed = analysisShown(s.f);
    // Without a real analysis to begin with, "forgotten" and "kept" would look the same and the
    // test would prove nothing.
    QVERIFY(analysed != noAnalysisShown());

    s.open([&](TSettingsForm &w) {
        child<QComboBox>(w, "LanguageComboBox")->setCurrentIndex(languageIndex);
        auto *papers = child<QComboBox>(w, "PapierFormComboBox");
        // The line is looked up by its id text, as the line numbers do not match the ids
        // throughout.
        papers->setCurrentIndex(papers->findText(paper, Qt::MatchStartsWith));
        click(w, button.constData());
    });
    // noAnalysisShown() is called only now, after the window has closed, so its texts are in the
    // language just chosen. When the analysis is kept, all twelve entries must be exactly as
    // before.
    QCOMPARE(analysisShown(s.f), forgotten ? noAnalysisShown() : analysed);
}

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
