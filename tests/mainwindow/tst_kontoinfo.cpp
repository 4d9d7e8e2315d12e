// The account window of the selected node, the reset of one account and the
// reset of all accounts.

#include "MainWindowFixture.h"

#include "settings/INIUnit.h"
#include "mainwindow/KontoInfoUnit.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Now is 2 May 2026; the accounts below count from 15 March.
TDateTime now()
{
    // The window gives the span from 15 March to this moment as 2 months, and the monthly figures
    // expected below are divided by that 2.
    return encodeDateTime(2026, 5, 2, 10, 0, 0);
}

// Laser 1's account: 9,60 for 15 A4 sheets of area at 32 % black and 37 %
// colour, `pages` printed pages, and the paper sizes `sizes`.
void setLaserAccount(MainWindowFixture &f, const Organisation &o, int pages, const QString &sizes)
{
    // A4 measures 0.21 x 0.297 = 0.06237, so 15 sheets give A6 = 0.93555. A8 and A9 are that area
    // times 0.06237 times the percentage: 0.93555 x 0.06237 x 32 = 1.867208. Both are rounded to
    // six decimals, which is why the window shows 31,999998 and 36,999993 instead of 32 and 37.
    f.exec(QStringLiteral("UPDATE A SET A4 = '2026-03-15 00:00:00', A5 = 9.6, A6 = 0.93555, A7 = %1, "
                          "A8 = 1.867208, A9 = 2.158959, A10 = '%2' WHERE A3 = 2 AND A2 = %3")
               .arg(pages)
               .arg(sizes)
               .arg(o.laser));
}

// Joins A4 to A10 of one account into a single text, so that one comparison before and after an
// action shows whether any of these columns changed.
QString accountRow(MainWindowFixture &f, int kind, int element)
{
    // In SQL a NULL operand makes the whole joined text NULL, so A10 is replaced by an empty text
    // when it has no value.
    return f.scalar(QStringLiteral("SELECT A4 || ' ' || A5 || ' ' || A6 || ' ' || A7 || ' ' || A8 || ' ' || A9 || ' ' "
                                   "|| IFNULL(A10, '') FROM A WHERE A3 = %1 AND A2 = %2")
                        .arg(kind)
                        .arg(element))
        .toString();
}

// A missing label gives a text that names it, so the comparison fails with a readable message
// instead of following a null pointer.
QString text(QWidget &window, const char *name)
{
    auto *label = window.findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("no label %1").arg(QLatin1String(name));
}

// Opens the account window of the selected node through its menu item;
// `work` runs while the window is shown. False when no window opened.
bool openAccount(MainWindowFixture &f, const std::function<void(QDialog &window)> &work)
{
    bool opened = false;
    // The work has to be registered before the action is triggered: the window opens, runs it and
    // closes again within trigger(), so `opened` is final on the next line.
    f.workModal<TKontoInfoForm>([&](TKontoInfoForm &window) {
        opened = true;
        work(window);
        return int(QDialog::Accepted);
    });
    f.control<QAction>("ZAMaccount1")->trigger();
    return opened;
}

void selectLaser(MainWindowFixture &f)
{
    // The group is switched first because clickNode() finds the node by its text in the tree as it
    // stands.
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
}

// The last blank is the separator in front of an empty A10. The start date is now(), as a reset or
// a new account begins counting at the current moment.
const QString zeroedAccount = QStringLiteral("2026-05-02 10:00:00 0.0 0.0 0 0.0 0.0 ");

// The program at now() on the organisation, Laser 1's account as
// setLaserAccount() leaves it.
struct Accounts
{
    explicit Accounts(int pages = 5, const QString &sizes = QStringLiteral(";9:120;"))
    {
        o = f.addOrganisation();
        f.start();
        f.dialogs.questions.clear();
        // Written after start(), so that laserBefore is the row exactly as the test's own action
        // meets it.
        setLaserAccount(f, o, pages, sizes);
        laserBefore = accountRow(f, 2, o.laser);
    }

    // Members are built in the order of declaration and destroyed in reverse, so the clock stands
    // still before the fixture exists and until it is gone. Moved below `f`, it would leave the
    // fixture's construction on the real time.
    ScopedClock clock{now()};
    MainWindowFixture f;
    Organisation o;
    QString laserBefore;
};

} // namespace

// Each case builds its own Accounts, acts through the menu items and checks both sides: the labels
// while the window is shown, and the row in table A through accountRow(). The expected figures
// follow from the numbers in setLaserAccount() and from now(), so a change to either one changes
// them too.
class TestKontoInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheAccount_data();
    void showsTheAccount();
    void paperSizeChoice();
    void missingAccountIsCreated();
    void resetThisAccount_data();
    void resetThisAccount();
    void resetAllAccounts_data();
    void resetAllAccounts();
};

void TestKontoInfo::showsTheAccount_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("monthly");
    // 5 pages over 2 months are 2.5 and become 2, while 7 pages are 3.5 and become 4. Rounding
    // halves up would give 3 in the first row, so the pair tells the two ways apart.
    QTest::newRow("half to the even neighbour below") << 5 << "2";
    QTest::newRow("half to the even neighbour above") << 7 << "4";
}

void TestKontoInfo::showsTheAccount()
{
    QFETCH(int, pages);
    QFETCH(QString, monthly);
    Accounts a(pages);
    MainWindowFixture &f = a.f;
    selectLaser(f);

    // A failed comparison leaves only this lambda. The window still returns, and Qt Test keeps the
    // failure for the running case.
    const bool opened = openAccount(f, [&](QDialog &window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Konto Info"));
        QCOMPARE(window.size(), QSize(330, 288));
        // Captions and label names are paired by position, so both lists must keep the same order
        // and length.
        const QStringList captions = {MSG_PAPERSIZE,   MSG_COUNTSTARTDATE, MSG_COUNTCLICK,     MSG_COUNTSITE,
                                      MSG_AVERAGEDENSITY, MSG_PERIODRAUM,  MSG_TOTALCOSTS,     MSG_MONTHLYCOSTS,
                                      MSG_MONTHLYCLICKS, MSG_AVERAGEPAGEPRICE};
        const char *const captionLabels[] = {"PapierFormatLabel", "Label1", "Label3", "Label5", "Label7",
                                             "Label15",           "Label10", "Label13", "Label19", "Label17"};
        for (std::size_t i = 0; i < std::size(captionLabels); ++i)
            QCOMPARE(text(window, captionLabels[i]), captions.at(int(i)));
        // Names repeat across windows: the main window has a BitBtn2 too.
        QCOMPARE(f.control<QPushButton>("KontoInfoForm", "BitBtn2")->text(), QString(MSG_RESETZAMACCOUNT));

        auto *combo = window.findChild<QComboBox *>(QStringLiteral("PapierFormComboBox"));
        // The line comes from the stored text ";9:120;": paper size 9 with 120 clicks.
        QCOMPARE(comboItems(combo), QStringList{"9:Clicks:120 Paper size:A4 210 x 297 mm"});
        QCOMPARE(combo->currentIndex(), 0);
        // The 15 is calculated from the area, 0.93555 / 0.06237, and is independent of the printed
        // pages in front of it. The costs of 9,60 give 4,80 for each of the 2 months and 0,64 for
        // each of the 15 sheets.
        const QStringList expected = {"15.03.2026",        QString::number(pages), "15",
                                      "31,999998 % BLACK", "36,999993 % Colour",   "2 months",
                                      "9,6000 EUR",        "4,8000 EUR",           monthly,
                                      "0,640000 EUR"};
        const char *const values[] = {"Label2", "Label4",  "Label6",  "Label8",  "Label9",
                                      "Label16", "Label11", "Label14", "Label20", "Label18"};
        for (std::size_t i = 0; i < std::size(values); ++i)
            QCOMPARE(text(window, values[i]), expected.at(int(i)));
    });
    QVERIFY(opened);
    // Closing the window leaves no current account behind.
    QVERIFY(!aktKonto);
}

void TestKontoInfo::paperSizeChoice()
{
    Accounts a(5, QStringLiteral(";9:120;8:40;99:1;"));
    MainWindowFixture &f = a.f;
    selectLaser(f);

    QVERIFY(openAccount(f, [&](QDialog &window) {
        auto *combo = f.control<QComboBox>("PapierFormComboBox");
        // f.control() searches across windows, so this makes sure that the list found belongs to
        // the account window.
        QCOMPARE(combo->window(), &window);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("8:Clicks:40 Paper size:A3 297 x 420 mm"));
        // QComboBox emits activated() for a choice by the user and not for setCurrentIndex(), so
        // the signal is sent by hand.
        const auto choose = [&](int line) {
            combo->setCurrentIndex(line);
            Q_EMIT combo->activated(line);
        };
        // The area of 15 A4 sheets is 7,5 A3 sheets, to the even neighbour 8.
        choose(1);
        QCOMPARE(showPaperSize->id, 8);
        QCOMPARE(text(window, "Label6"), QStringLiteral("8"));
        // An A3 sheet has twice the area of A4, so the same black area covers half the percentage.
        QCOMPARE(text(window, "Label8"), QStringLiteral("15,999999 % BLACK"));
        // The price divides by the rounded sheet count: 9,60 / 8 = 1,20, where the exact 7.5
        // sheets would give 1,28.
        QCOMPARE(text(window, "Label18"), QStringLiteral("1,200000 EUR"));
        // The printed pages do not depend on the chosen size.
        QCOMPARE(text(window, "Label4"), QStringLiteral("5"));
        // A size without a row has no area: no pages, no coverage, no price.
        choose(2);
        QCOMPARE(text(window, "Label6"), QStringLiteral("0"));
        QCOMPARE(text(window, "Label8"), QStringLiteral("0,000000 % BLACK"));
        QCOMPARE(text(window, "Label9"), QStringLiteral("0,000000 % Colour"));
        QCOMPARE(text(window, "Label18"), QStringLiteral("0,0000 EUR"));
    }));
}

void TestKontoInfo::missingAccountIsCreated()
{
    Accounts a;
    MainWindowFixture &f = a.f;
    const Organisation &o = a.o;
    // Without its row the room has no account, so opening the window has to create one.
    f.exec(QStringLiteral("DELETE FROM A WHERE A3 = 7 AND A2 = %1").arg(o.room1));
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Room 1"));

    QVERIFY(openAccount(f, [&](QDialog &window) {
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("PapierFormComboBox"))->count(), 0);
        // With no sizes in the list, the figures are based on size 9.
        QCOMPARE(showPaperSize->id, 9);
        // A start with a time of day is shown with it; the laser's start at midnight appears as a
        // date alone.
        QCOMPARE(text(window, "Label2"), QStringLiteral("02.05.2026 10:00:00"));
        QCOMPARE(text(window, "Label6"), QStringLiteral("0"));
        QCOMPARE(text(window, "Label8"), QStringLiteral("0,000000 % BLACK"));
        // No month has passed and no page is counted, so the monthly values and the page price
        // have nothing to divide by and show zero.
        QCOMPARE(text(window, "Label16"), QStringLiteral("0 months"));
        QCOMPARE(text(window, "Label14"), QStringLiteral("0,0000 EUR"));
        QCOMPARE(text(window, "Label20"), QStringLiteral("0"));
        QCOMPARE(text(window, "Label18"), QStringLiteral("0,0000 EUR"));
    }));
    QCOMPARE(accountRow(f, 7, o.room1), zeroedAccount);

    // Outputs and computers keep no account: none is made, no window opens.
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(0);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(0);
    f.clickNode(QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15"));
    QVERIFY(!f.control<QAction>("ZAMaccount1")->isEnabled());
    f.modalWindows.clear();
    // A disabled action does not fire, so the handler is called directly to show that it refuses
    // such a node by itself.
    f.window().ZAMaccount1Click();
    QVERIFY(f.modalWindows.isEmpty());
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 0")).toInt(), 0);
}

void TestKontoInfo::resetThisAccount_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("reset");
    // A list of answers ends with the first No, so its length is also the number of questions that
    // must have been asked.
    QTest::newRow("yes, yes") << QList<bool>{true, true} << true;
    QTest::newRow("yes, no") << QList<bool>{true, false} << false;
    QTest::newRow("no") << QList<bool>{false} << false;
}

void TestKontoInfo::resetThisAccount()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, reset);
    Accounts a;
    MainWindowFixture &f = a.f;
    selectLaser(f);
    // Set before the window opens, because the questions come up during the click inside it.
    f.dialogs.answers = answers;

    QVERIFY(openAccount(f, [&](QDialog &window) {
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
        // The list of paper sizes goes whatever the answers; the values show again.
        QCOMPARE(window.findChild<QComboBox *>(QStringLiteral("PapierFormComboBox"))->count(), 0);
        // A reset moves the start to now(), which leaves 0 months and no costs. After a No the old
        // figures return.
        QCOMPARE(text(window, "Label16"), reset ? QStringLiteral("0 months") : QStringLiteral("2 months"));
        QCOMPARE(text(window, "Label11"), reset ? QStringLiteral("0,0000 EUR") : QStringLiteral("9,6000 EUR"));
    }));
    const QStringList questions = {MSG_WARNINGRESETZAMKONTO + u'\n' + MSG_CONTINUE, MSG_AREYOUSURE};
    QCOMPARE(f.dialogs.questions, questions.mid(0, answers.size()));
    // The first question warns; the confirmation is a plain question.
    QCOMPARE(f.dialogs.warnings, questions.mid(0, 1));
    // The labels could change without the database, so the stored row is compared as well.
    QCOMPARE(accountRow(f, 2, a.o.laser), reset ? zeroedAccount : a.laserBefore);
}

void TestKontoInfo::resetAllAccounts_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::newRow("no") << QList<bool>{false};
    QTest::newRow("yes, no") << QList<bool>{true, false};
    QTest::newRow("yes, yes, no") << QList<bool>{true, true, false};
    // Three questions guard this reset, one more than for a single account, and only this row
    // clears anything.
    QTest::newRow("yes, yes, yes") << QList<bool>{true, true, true};
}

void TestKontoInfo::resetAllAccounts()
{
    QFETCH(QList<bool>, answers);
    Accounts a;
    MainWindowFixture &f = a.f;
    f.dialogs.answers = answers;

    f.control<QAction>("ResetallZAMaccounts1")->trigger();
    const QStringList questions = {
        QStringList{MSG_WARNINGALLACCOUNTSRESET, MSG_CONTINUE, MSG_NOTEKONTOEXPL1, MSG_NOTEKONTOEXPL2,
                    MSG_NOTEKONTOEXPL3, MSG_NOTEKONTOEXPL4}
            .join(u'\n'),
        MSG_THATMAKEWRONGRESINREP + u'\n' + MSG_CONTINUE, MSG_AREYOUSURE};
    QCOMPARE(f.dialogs.questions, questions.mid(0, answers.size()));
    // The first two questions are warnings and the third is a plain one, so at most two are
    // expected here, even after three answers.
    QCOMPARE(f.dialogs.warnings, questions.mid(0, std::min<qsizetype>(answers.size(), 2)));
    // A third answer exists only when the first two were Yes, so looking at the last one is
    // enough.
    const bool reset = answers.size() == 3 && answers.last();
    QCOMPARE(accountRow(f, 2, a.o.laser), reset ? zeroedAccount : a.laserBefore);
    // Looks beyond the laser: no account of any kind may keep costs or an older start date.
    if (reset)
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A5 <> 0 OR A4 <> '2026-05-02 10:00:00'")).toInt(), 0);
}

QTEST_MAIN(TestKontoInfo)
#include "tst_kontoinfo.moc"
