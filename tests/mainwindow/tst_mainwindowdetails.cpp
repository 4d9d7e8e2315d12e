// The details of the selected node: one panel per kind, the output's two
// cost views and the overwrite of its stored page price.

#include "MainWindowFixture.h"

#include "DatabaseBuilder.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "settings/INIUnit.h"
#include "base/NumberFormat.h"
#include "data/SQLZAMUnit.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

namespace {

// The node's full text in the tree, by which clickNode finds it: id 1, the start and end of the
// job, then 15. That 15 is also the factor between the stored page price and the stored total
// checked below.
const QString colourJob = QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15");
// Start and end are both midnight, so this output also shows how a time of 00:00:00 is displayed.
const QString directJob = QStringLiteral("2: (2026.03.03 00:00:00 - 2026.03.03 00:00:00) :3");
// The nine detail panels. elementPanels walks the whole list, so a panel left out here would not
// be checked for staying hidden.
const char *const panels[] = {"OutputGroupBox", "ComputerGroupBox",   "PrinterGroupBox",
                              "UserGroupBox",   "UserGruppeGroupBox", "StoGroupBox",
                              "GebGroupBox",    "RaumGroupBox",       "KostGroupBox"};

// The organisation with a black toner in Laser 1 and the colour job's
// recorded values filled in.
Organisation prepare(MainWindowFixture &f)
{
    // Comes first because the later statements address the printer and the job by the ids it
    // returns.
    const Organisation o = f.addOrganisation();
    f.withDatabase([&o](TQuery &q) {
        DatabaseBuilder rows(q);
        // Gives the toner a price and a page capacity, so that the computed cost of the colour job
        // can be above zero, as the first test demands.
        const int toner = rows.consumableType(roles::tonerBlack, "Black toner", [](TVBM &v) {
            v.preis = 100;
            v.seitenKapazitaet = 10000;
            v.swGrad = 5;
        });
        rows.install(o.laser, toner, [](TPrinterVBM &m) { m.erfahrungsKapazitaet = 10000; });
    });
    // Values chosen to make formatting visible: O10 holds markup that must appear literally, O20
    // and O21 have fractions, and O23 has more than the six decimals that are shown. O15 to O18
    // are 1, 1, 0, 1 and return as yes, yes, no, yes in labels 15 to 18.
    f.exec(QStringLiteral("UPDATE O SET O2 = 2, O8 = 'BEST', O9 = 'Microsoft Word', O10 = '<i>Report</i>.doc', "
                          "O13 = 1, O14 = 0, O15 = 1, O16 = 1, O17 = 0, O18 = 1, O19 = 10, O20 = 15.5, "
                          "O21 = 0.125, O22 = 32, O23 = 0.0123456789 WHERE O1 = %1")
               .arg(o.colourJob));
    // After the C++ escapes the share stored in P21 is \\srv\laser1. P20 = 2 returns as item index
    // 2 of RadioGroup1 in printerPanel.
    f.exec(QStringLiteral("UPDATE P SET P21 = '\\\\srv\\laser1', P20 = 2, P10 = 1 WHERE P1 = %1").arg(o.laser));
    return o;
}

QString label(MainWindowFixture &f, const QString &name)
{
    // The byte array made by toLatin1 lives until the end of this full expression, so the pointer
    // stays valid while control looks up the name.
    return f.control<QLabel>(name.toLatin1().constData())->text();
}

} // namespace

// Each test slot builds its own fixture, so no database row, selection or recorded dialog passes
// from one test to the next. A slot ending in _data supplies the rows for the slot of the same
// name, which then runs once per row.
class TestMainWindowDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputShowsItsValuesAndBothCosts();
    void virtualOutputAtMidnight();
    void elementPanels_data();
    void elementPanels();
    void printerPanel();
    void overwriteStoredPagePrice_data();
    void overwriteStoredPagePrice();
    void reportButtonsFollowTheNodeWhenTied();
    void keysInTheTree();
    void clickInEmptySpaceChangesNothing_data();
    void clickInEmptySpaceChangesNothing();
};

// Compares the labels of an ordinary output with the values written by prepare, then both cost
// views: one computed now, the other taken from the price stored with the job.
void TestMainWindowDetails::outputShowsItsValuesAndBothCosts()
{
    MainWindowFixture f;
    // The rows are written before the window starts, so that the window opens on the finished
    // data.
    const Organisation o = prepare(f);
    f.start();
    f.clickNode(colourJob);
    QVERIFY(f.control<QGroupBox>("OutputGroupBox")->isVisible());

    // Listed in the order of the label numbers. Dates and decimals are expected in German
    // notation, for example 15.5 in the database as "15,5 %".
    const QStringList values = {"2", "15", "1", "15", "297", "210", "A4 210 x 297 mm", "BEST", "Microsoft Word",
                                "<i>Report</i>.doc", "02.03.2026 10:00:00", "02.03.2026 10:00:30",
                                MSG_LANSCAPEFORMAT, MSG_ASCENDING, MSG_YES, MSG_YES, MSG_NO, MSG_YES, "10 %",
                                "15,5 %", "0,125 %", "32 %"};
    // Labels count from 1 and the list from 0: OutputWLabel10 is compared with values.at(9), the
    // document name with its markup.
    for (int n = 1; n <= 22; ++n) {
        QLabel *value = f.control<QLabel>(QStringLiteral("OutputWLabel%1").arg(n).toLatin1().constData());
        QCOMPARE(value->text(), values.at(n - 1));
        // text() returns the same string whether or not the markup is rendered, so the format
        // needs its own check. With the default format QLabel would recognise <i> and show the
        // name in italics.
        QCOMPARE(value->textFormat(), Qt::PlainText);
    }
    QVERIFY(!f.control<QLabel>("Label5")->isVisible());

    // The expected amounts come from the program's own cost function, so this part tests what the
    // labels show and not the calculation itself.
    const OutputKosten preis =
        berechneOutputKosten(f.window().query(), *getOutput(f.window().query(), o.colourJob), false, false);
    // With a cost of zero the next comparisons could not tell a computed amount from an empty one.
    QVERIFY(preis.kosten > 0);
    QCOMPARE(label(f, "GesOutpKostWertLabel"), QStringLiteral("EUR ") + formatFixed(preis.kosten, 6));
    QCOMPARE(label(f, "AveragePagePriceWrtLabel"), QStringLiteral("EUR ") + formatFixed(preis.seitenPreis, 6));
    // 0.0123456789 rounded to six decimals.
    QCOMPARE(label(f, "AveragePagePriceWrtLabel2"), QStringLiteral("EUR 0,012346"));
    // 15 times the unrounded price is 0.1851851835, shown as 0,185185. Multiplying the rounded
    // 0,012346 instead would give 0,185190.
    QCOMPARE(label(f, "GesOutpKostWertLabel2"), QStringLiteral("EUR 0,185185"));
    // Outputs keep no account; no consumables either.
    QVERIFY(!f.control<QAction>("ZAMaccount1")->isEnabled());
    QVERIFY(!f.control<QAction>("PrinterSUPs2")->isEnabled());
}

// Covers an output printed directly, then goes back to an ordinary one in the same window.
void TestMainWindowDetails::virtualOutputAtMidnight()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.clickNode(directJob);
    QVERIFY(f.control<QLabel>("Label5")->isVisible());
    QVERIFY(f.control<QLabel>("Label7")->isVisible());
    QCOMPARE(label(f, "Label7"), QStringLiteral("(direct printing)"));
    // A time of exactly midnight is left out and only the date remains, while the colour job shows
    // 02.03.2026 10:00:00 in the same label.
    QCOMPARE(label(f, "OutputWLabel11"), QStringLiteral("03.03.2026"));
    QCOMPARE(label(f, "GesOutpKostWertLabel"), QStringLiteral("EUR 0,000000"));
    // The panel is reused for every output, so the extra label has to be hidden again when an
    // ordinary one follows.
    f.clickNode(colourJob);
    QVERIFY(!f.control<QLabel>("Label5")->isVisible());
}

// The first two columns choose the tree shape in which the node occurs. In these rows top 1 goes
// with locations, buildings and rooms, 2 with cost centres, 3 with user groups and users; devices
// 2 brings the computers into the tree.
void TestMainWindowDetails::elementPanels_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("panel");
    // Only the common beginning of the edits' names; the test appends 1, 2, 3 and so on, one
    // number per expected text.
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("account");
    QTest::newRow("computer") << 0 << 2 << "2:PC07" << "ComputerGroupBox" << "CompEdit"
                              << QStringList{"PC07", "00-1A-2B-3C-4D-5E", "Debian GNU/Linux 12", "10.0.0.7",
                                             "WORKGROUP", "example.com"}
                              << false;
    QTest::newRow("user") << 3 << 0 << "2:alice" << "UserGroupBox" << "UserEdit"
                          << QStringList{"alice", "<b>not bold</b>"} << true;
    QTest::newRow("user group") << 3 << 0 << "2:Staff" << "UserGruppeGroupBox" << "UserGruppeEdit"
                                << QStringList{"Staff"} << true;
    QTest::newRow("location") << 1 << 1 << "2:Head office" << "StoGroupBox" << "StoEdit"
                              << QStringList{"Head office", "Ms Meier", "Main street 1", "12345", "Springfield",
                                             "0123 456", "0123 457", "office@example.com"}
                              << true;
    QTest::newRow("building") << 1 << 1 << "2:North" << "GebGroupBox" << "GebEdit" << QStringList{"North"} << true;
    QTest::newRow("room") << 1 << 1 << "3:Room 2" << "RaumGroupBox" << "RaumEdit" << QStringList{"Room 2"} << true;
    QTest::newRow("cost centre") << 2 << 1 << "2:Sales" << "KostGroupBox" << "KostEdit"
                                 << QStringList{"Sales", "Mr Roe", "0123 999"} << true;
}

void TestMainWindowDetails::elementPanels()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QString, node);
    QFETCH(QString, panel);
    QFETCH(QString, edits);
    QFETCH(QStringList, texts);
    QFETCH(bool, account);
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.showTree(top, devices);
    f.clickNode(node);
    // Checks all nine panels in both directions: the expected one is visible and the other eight
    // are hidden.
    for (const char *name : panels)
        QCOMPARE(f.control<QGroupBox>(name)->isVisible(), panel == QLatin1String(name));
    for (int n = 1; n <= texts.size(); ++n)
        QCOMPARE(f.control<QLineEdit>((edits + QString::number(n)).toLatin1().constData())->text(), texts.at(n - 1));
    // The account command exists as two actions, and both must agree. Among these rows only the
    // computer has no account.
    QCOMPARE(f.control<QAction>("ZAMaccount1")->isEnabled(), account);
    QCOMPARE(f.control<QAction>("ZAMaccount2")->isEnabled(), account);
    // No row selects a printer, so the supplies action must be disabled throughout.
    QVERIFY(!f.control<QAction>("PrinterSUPs1")->isEnabled());
}

void TestMainWindowDetails::printerPanel()
{
    MainWindowFixture f;
    const Organisation o = prepare(f);
    // Prepares the second printer as a contrast: no list entry has manufacturer id 9, and its
    // share differs in length from that of Laser 1.
    f.exec(QStringLiteral("UPDATE P SET H1 = 9, P21 = 'abcd' WHERE P1 = %1").arg(o.plain));
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    QVERIFY(f.control<QGroupBox>("PrinterGroupBox")->isVisible());
    QCOMPARE(f.control<QComboBox>("PrintHerstComboBox")->currentText(), QStringLiteral("2:HP"));
    QCOMPARE(f.control<QLineEdit>("PrintEdit1")->text(), QStringLiteral("Laser 1"));
    QCOMPARE(f.control<QLineEdit>("PrintEdit11")->text(), QStringLiteral("\\\\srv\\laser1"));
    QVERIFY(f.control<QLabel>("Image1")->isVisible());
    QVERIFY(f.control<QCheckBox>("PrintCheckBox9")->isChecked());
    QVERIFY(!f.control<QCheckBox>("PrintCheckBox11")->isChecked());
    QVERIFY(f.control<QCheckBox>("PrintCheckBox12")->isChecked());
    QCOMPARE(f.control<TRadioGroup>("RadioGroup1")->itemIndex(), 2);
    QVERIFY(f.control<QAction>("PrinterSUPs1")->isEnabled());
    QVERIFY(f.control<QAction>("ZAMaccount1")->isEnabled());

    // A manufacturer that is not in the list, and a share of four characters.
    f.clickNode(QStringLiteral("4:Plain 3"));
    // Index -1 shows that HP, left over from the printer selected before, is cleared and not kept.
    QCOMPARE(f.control<QComboBox>("PrintHerstComboBox")->currentIndex(), -1);
    QVERIFY(!f.control<QLabel>("Image1")->isVisible());
    // Laser 1 had index 2, so 0 proves that the group is filled anew for this printer.
    QCOMPARE(f.control<TRadioGroup>("RadioGroup1")->itemIndex(), 0);
}

// The answers are given in the order of the questions. After a first "no" the second question must
// not come, hence one answer and a count of 1.
void TestMainWindowDetails::overwriteStoredPagePrice_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("overwritten");
    QTest::newRow("yes, yes") << QList<bool>{true, true} << 2 << true;
    QTest::newRow("yes, no") << QList<bool>{true, false} << 2 << false;
    QTest::newRow("no") << QList<bool>{false} << 1 << false;
}

void TestMainWindowDetails::overwriteStoredPagePrice()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, overwritten);
    MainWindowFixture f;
    const Organisation o = prepare(f);
    f.start();
    f.clickNode(colourJob);
    // Read before the click, as the price that a confirmed overwrite should store.
    const QString computed = label(f, "AveragePagePriceWrtLabel");
    // Drops whatever was asked before, so that index 0 is the button's own first question.
    f.dialogs.questions.clear();
    f.dialogs.answers = answers;
    QTest::mouseClick(f.control<QPushButton>("OverwrSavDataButton"), Qt::LeftButton);

    // The count is checked before at(0), which must not be called on an empty list.
    QCOMPARE(f.dialogs.questions.size(), questions);
    QCOMPARE(f.dialogs.questions.at(0), MSG_NINDICVALSREFERTOACTINSSUPS + QStringLiteral("\n") + MSG_CONTINUE);
    if (questions == 2)
        QCOMPARE(f.dialogs.questions.at(1), MSG_AREYOUSURE);
    // The first question is a warning too, while the second is a plain question; mid(0, 1) picks
    // out just the first.
    QCOMPARE(f.dialogs.warnings, f.dialogs.questions.mid(0, 1));
    // Read back from the database, so that the result does not rest on the label alone. In the
    // comparison below, mid(4) cuts the leading "EUR " from the label text.
    const double stored = getOutput(f.window().query(), o.colourJob)->seitenPreis;
    // The price as it was shown, with its six decimals.
    QCOMPARE(formatFixed(stored, 6), overwritten ? computed.mid(4) : QStringLiteral("0,012346"));
    QCOMPARE(label(f, "AveragePagePriceWrtLabel2"), overwritten ? computed : QStringLiteral("EUR 0,012346"));
}

void TestMainWindowDetails::reportButtonsFollowTheNodeWhenTied()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Room 1"));
    // Not tied: every button stays enabled.
    QVERIFY(f.control<QPushButton>("showAllCostCntrsBtn")->isEnabled());

    f.control<QCheckBox>("TreeRefRepsCheckBox")->setChecked(true);
    // Clicked again after the box is ticked, so that the check does not depend on the tick alone
    // updating the buttons.
    f.clickNode(QStringLiteral("2:Room 1"));
    // For a room, the reports on printers, computers and rooms remain available; the loop expects
    // the other listed buttons to be disabled.
    const QStringList enabled = {"showAllPrntsBtn", "showAllPrnsWSUPsBtn", "showAllPrnsWUsedSUPsBtn", "showAllCompsBtn",
                                 "showAllRoomsBtn"};
    for (const char *name : {"showAllPrntsBtn", "showAllPrnsWSUPsBtn", "showAllPrnsWUsedSUPsBtn", "showAllCompsBtn",
                             "showAllUsersBtn", "showUserGroupsBtn", "showAllCostCntrsBtn", "showAllRoomsBtn",
                             "showAllBuildBtn", "showAllLocationsBtn"})
        QCOMPARE(f.control<QPushButton>(name)->isEnabled(), enabled.contains(QLatin1String(name)));
    // Stays enabled even when tied, which is why it is not in the loop's list.
    QVERIFY(f.control<QPushButton>("showAllRomBulLocBitBtn")->isEnabled());
}

void TestMainWindowDetails::keysInTheTree()
{
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("1:No printer"));
    // Moving with the keyboard must fill the panel just as a click does.
    QTest::keyClick(f.tree(), Qt::Key_Down);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
    QCOMPARE(f.control<QLineEdit>("PrintEdit1")->text(), QStringLiteral("Laser 1"));

    // Created after the tree shape is set, so that only resets caused by the keys are counted.
    // Each full rebuild resets the model once.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    QTest::keyClick(f.tree(), Qt::Key_F5);
    QCOMPARE(rebuilds.count(), 1);
    QTest::keyClick(f.tree(), Qt::Key_T);
    QCOMPARE(rebuilds.count(), 2);
    // A reset invalidates every model index, so the node has to be found again and selected after
    // each rebuild.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
}

void TestMainWindowDetails::clickInEmptySpaceChangesNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    // Ctrl and Shift change how an item view treats a click on its selection, so each is tried
    // besides the plain click.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("ctrl left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("shift left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
}

void TestMainWindowDetails::clickInEmptySpaceChangesNothing()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    MainWindowFixture f;
    prepare(f);
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    // An edit not yet saved: showing the node again would lose it.
    f.control<QLineEdit>("PrintEdit1")->setText(QStringLiteral("Laser 1 (edited)"));

    // The viewport receives the mouse events of a scroll area, and indexAt expects its
    // coordinates.
    QWidget *viewport = f.tree()->viewport();
    const QPoint below(20, viewport->height() - 5);
    // Makes sure that the tree is short enough for the point, five pixels above the lower edge, to
    // lie below the last node.
    QVERIFY(!f.tree()->indexAt(below).isValid());
    QTest::mouseClick(viewport, button, modifiers, below);
    QTest::mouseDClick(viewport, button, modifiers, below);

    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
    QCOMPARE(f.tree()->selectionModel()->selectedIndexes().size(), 1);
    QVERIFY(f.control<QGroupBox>("PrinterGroupBox")->isVisible());
    // The text would be back to "Laser 1" if either click had loaded the node again.
    QCOMPARE(f.control<QLineEdit>("PrintEdit1")->text(), QStringLiteral("Laser 1 (edited)"));
    QVERIFY(f.control<QAction>("PrinterSUPs1")->isEnabled());
}

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMainWindowDetails)
#include "tst_mainwindowdetails.moc"
