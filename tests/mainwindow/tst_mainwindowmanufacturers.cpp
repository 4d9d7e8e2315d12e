// The manufacturers tab: its list and the two manufacturer combo boxes change
// together, line by line.

#include "MainWindowFixture.h"

#include "data/UnitVariables.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

namespace {

// Each line is the id, a colon and the name. Ids start at 1 and rows at 0, so here row 2 is id 3;
// the tests click by row but compare ids in the database, and the two drift apart once a line is
// deleted or added.
const QStringList initialLines{QStringLiteral("1:Unknown"), QStringLiteral("2:HP"), QStringLiteral("3:Kyocera")};

// The program started on the organisation.
Organisation start(MainWindowFixture &f)
{
    const Organisation o = f.addOrganisation();
    f.start();
    f.forgetStartup();
    return o;
}

// Drives the tab as a user would, with mouse events on the real widgets. Each test builds it after
// start(f), because the constructor looks the controls up by object name.
struct ManufacturerTab
{
    explicit ManufacturerTab(MainWindowFixture &f)
        : f(f), list(f.control<QListWidget>("HerstellerListBox")), filter(f.control<QComboBox>("HerstellerComboBox")),
          printer(f.control<QComboBox>("PrintHerstComboBox")), edit(f.control<QLineEdit>("HerstAdminBezEdit"))
    {
        // The page has to be the current one before any click, since the clicks need widgets that
        // are visible and laid out.
        f.control<QTabWidget>("DetORVerwPageControl")->setCurrentIndex(1);
    }

    // A click on a line of the list.
    void clickLine(int line)
    {
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list itself. The line is a zero-based row that must exist.
        const QRect rect = list->visualItemRect(list->item(line));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void press(const char *button) { QTest::mouseClick(f.control<QAbstractButton>(button), Qt::LeftButton); }
    // The three lists hold the same lines.
    void verifyLines(const QStringList &lines)
    {
        // A failing QCOMPARE returns from this helper only. The test is marked as failed but its
        // own body runs on, so later failures may just follow from the first one.
        QCOMPARE(listItems(list), lines);
        QCOMPARE(comboItems(filter), lines);
        QCOMPARE(comboItems(printer), lines);
    }

    // Held by reference, so the fixture must outlive this object; the tests declare it first.
    MainWindowFixture &f;
    QListWidget *list;
    QComboBox *filter;
    QComboBox *printer;
    QLineEdit *edit;
};

} // namespace

// Each test builds its own fixture, so a deletion or rename in one does not reach the next. For
// the functions with a _data partner, Qt Test runs the test once for each row that partner adds.
class TestMainWindowManufacturers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosingALineShowsItsName();
    void newIsAddedAtTheEndOfAllThree();
    void renameOfTheOneThePrinterPanelShows();
    void renameActsOnTheSelectedLine();
    void deleteOfTheOneTheFilterShows();
    void deleteOfAnother();
    void deleteOfTheCatchAll();
    void deleteRefused();
    void withoutASelectedLineNothingHappens();
    void newTakesAFreedIdAtTheEnd();
    void saveStoresOnlyANameTypedForTheLine_data();
    void saveStoresOnlyANameTypedForTheLine();
    void deletionLeavesNoNodeOfItsPrinters_data();
    void deletionLeavesNoNodeOfItsPrinters();
};

void TestMainWindowManufacturers::choosingALineShowsItsName()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    // Filling the lists chose nothing.
    QCOMPARE(tab.edit->text(), QString());
    // Id 0 means that no manufacturer is current yet.
    QCOMPARE(aktHersteller->id, 0);
    tab.clickLine(2);
    QCOMPARE(tab.edit->text(), QStringLiteral("Kyocera"));
    QCOMPARE(aktHersteller->id, 3);
    // The keys move the choice as well.
    QTest::keyClick(tab.list, Qt::Key_Up);
    QCOMPARE(tab.edit->text(), QStringLiteral("HP"));
}

void TestMainWindowManufacturers::newIsAddedAtTheEndOfAllThree()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    // The filter is moved off its first line so that the check further down can tell a kept
    // selection from one put back to the start.
    tab.filter->setCurrentIndex(2);
    tab.press("NeuHerstBitBtn");
    tab.verifyLines(initialLines + QStringList{QStringLiteral("4:New")});
    QCOMPARE(tab.list->currentRow(), 3);
    QCOMPARE(tab.edit->text(), QStringLiteral("New"));
    // The whole name is selected, so the user's first key replaces it.
    QCOMPARE(tab.edit->selectedText(), QStringLiteral("New"));
    QCOMPARE(aktHersteller->id, 4);
    QCOMPARE(tab.filter->currentIndex(), 2);
    QCOMPARE(tab.printer->currentIndex(), 0);
    // The record is in the table as soon as the button is pressed, under the placeholder name and
    // before any save.
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("New"));

    // Enter does nothing of its own; the name is stored by the save button.
    tab.edit->setText(QStringLiteral("Brother"));
    QTest::keyClick(tab.edit, Qt::Key_Return);
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("New"));
    // setText emits no textEdited and leaves isModified() false, yet the name has to be stored
    // here. Saving therefore can't depend on either of those.
    tab.press("SaveHerstBitBtn");
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("Brother"));
    tab.verifyLines(initialLines + QStringList{QStringLiteral("4:Brother")});
}

void TestMainWindowManufacturers::renameOfTheOneThePrinterPanelShows()
{
    MainWindowFixture f;
    start(f);
    // Index 1 makes the tree show printers, which must happen before the node of Laser 1 can be
    // clicked. That click brings its manufacturer, HP, into the printer panel.
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    ManufacturerTab tab(f);
    QCOMPARE(tab.printer->currentText(), QStringLiteral("2:HP"));
    tab.clickLine(1);
    tab.edit->setText(QStringLiteral("Hewlett-Packard, a name of more than forty characters"));
    tab.press("SaveHerstBitBtn");

    // Only the name is cut to 40 characters, without the "2:" in front. The 53 characters typed
    // become "Hewlett-Packard, a name of more than for", and mid(2) below takes the prefix off
    // again.
    const QString renamed = QStringLiteral("2:") + QStringLiteral("Hewlett-Packard, a name of more than forty characters").left(40);
    tab.verifyLines({initialLines[0], renamed, initialLines[2]});
    // Changing the text of a line must not move a selection: the printer panel stays on HP and the
    // filter on the first line.
    QCOMPARE(tab.printer->currentIndex(), 1);
    QCOMPARE(tab.filter->currentIndex(), 0);
    QCOMPARE(tab.list->currentRow(), 1);
    QCOMPARE(tab.edit->text(), renamed.mid(2));
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 2")).toString(), renamed.mid(2));
}

void TestMainWindowManufacturers::renameActsOnTheSelectedLine()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.clickLine(2);
    // The list moves on without a click (as the lists are filled again).
    {
        // With its signals blocked the list moves to HP while the window hears nothing of it, and
        // Kyocera is still the last line clicked. Saving has to go by the list's current row, or
        // Kyocera would be renamed instead.
        const QSignalBlocker quiet(tab.list);
        tab.list->setCurrentRow(1);
    }
    tab.edit->selectAll();
    QTest::keyClicks(tab.edit, QStringLiteral("HP Inc."));
    tab.press("SaveHerstBitBtn");
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(H2, '|') FROM H")).toString(),
             QStringLiteral("Unknown|HP Inc.|Kyocera"));
    tab.verifyLines({initialLines[0], QStringLiteral("2:HP Inc."), initialLines[2]});
}

void TestMainWindowManufacturers::deleteOfTheOneTheFilterShows()
{
    MainWindowFixture f;
    const Organisation o = start(f);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    ManufacturerTab tab(f);
    tab.filter->setCurrentIndex(2);
    tab.clickLine(2);
    // The answer has to be in place before the click, because the question is asked while the
    // button's handler runs.
    f.dialogs.answers = {true};
    // The spy is made after the tree has its shape, so it counts only the rebuilds that the
    // deletion causes.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    tab.press("DeleteHerstBitBtn");

    QCOMPARE(f.dialogs.warnings, QStringList{MSG_ATTENTIONDELETEMANUFACTURER + u'\n' + MSG_CONTINUE});
    tab.verifyLines({initialLines[0], initialLines[1]});
    // The deleted line was the last, row 2, so the list and the filter both fall back to row 1.
    QCOMPARE(tab.list->currentRow(), 1);
    QCOMPARE(tab.filter->currentIndex(), 1);
    // Its printer went with it, and the tree of printers shows so.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM P WHERE P1 = %1").arg(o.ink)).toInt(), 0);
    // The deletion reaches two levels down: the manufacturer's printer goes, and so does the
    // output that printer made.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O1 = %1").arg(o.directJob)).toInt(), 0);
    QCOMPARE(rebuilds.count(), 1);
    QVERIFY(!f.treeLines().join(u'\n').contains(QLatin1String("Ink 2")));
}

void TestMainWindowManufacturers::deleteOfAnother()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.filter->setCurrentIndex(1);
    tab.printer->setCurrentIndex(2);
    tab.clickLine(2);
    f.dialogs.answers = {true};
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    tab.press("DeleteHerstBitBtn");
    tab.verifyLines({initialLines[0], initialLines[1]});
    // The filter was on HP, which is not deleted, so it must stay there.
    QCOMPARE(tab.filter->currentText(), initialLines[1]);
    // The printer panel showed the deleted one: now the line before.
    QCOMPARE(tab.printer->currentText(), initialLines[1]);
    // The tree shows no printers, but the outputs of the deleted one: they go.
    QCOMPARE(rebuilds.count(), 1);

    // The second round swaps the roles: the printer panel now shows the line to be deleted and the
    // filter does not.
    tab.clickLine(1);
    tab.filter->setCurrentIndex(0);
    f.dialogs.answers = {true};
    tab.press("DeleteHerstBitBtn");
    tab.verifyLines({initialLines[0]});
    QCOMPARE(tab.filter->currentText(), initialLines[0]);
    QCOMPARE(tab.printer->currentText(), initialLines[0]);
}

void TestMainWindowManufacturers::deleteOfTheCatchAll()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.clickLine(0);
    f.dialogs.answers = {true};
    tab.press("DeleteHerstBitBtn");
    // The question is asked and answered with Yes, so the unchanged lines below come from the rule
    // for this entry and not from the answer. No message tells the user.
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.dialogs.messages, QStringList());
    tab.verifyLines(initialLines);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM H")).toInt(), 3);
}

void TestMainWindowManufacturers::deleteRefused()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.clickLine(1);
    // The same line does go when the answer is Yes, as newTakesAFreedIdAtTheEnd shows, so here the
    // refusal alone keeps it.
    f.dialogs.answers = {false};
    tab.press("DeleteHerstBitBtn");
    tab.verifyLines(initialLines);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM H")).toInt(), 3);
}

void TestMainWindowManufacturers::withoutASelectedLineNothingHappens()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.list->setCurrentRow(-1);
    tab.edit->setText(QStringLiteral("Nobody"));
    // A Yes stands ready, so a deletion that wrongly got as far as asking would go through and
    // show up in the checks.
    f.dialogs.answers = {true};
    tab.press("SaveHerstBitBtn");
    tab.press("DeleteHerstBitBtn");
    QCOMPARE(f.dialogs.questions, QStringList());
    tab.verifyLines(initialLines);
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(H2, '|') FROM H")).toString(),
             QStringLiteral("Unknown|HP|Kyocera"));
}

void TestMainWindowManufacturers::newTakesAFreedIdAtTheEnd()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    tab.clickLine(1);
    f.dialogs.answers = {true};
    tab.press("DeleteHerstBitBtn");
    tab.press("NeuHerstBitBtn");
    // Deleting HP frees id 2 and the new entry takes it, not 4. Its line still goes to the end, so
    // the ids read 1, 3, 2.
    tab.verifyLines({initialLines[0], initialLines[2], QStringLiteral("2:New")});
    QCOMPARE(tab.list->currentRow(), 2);

    // Only a reload puts the lines in the order of the ids; the edit and the
    // current manufacturer stay.
    tab.press("SpeedButton2");
    tab.verifyLines({initialLines[0], QStringLiteral("2:New"), initialLines[2]});
    QCOMPARE(tab.edit->text(), QStringLiteral("New"));
    QCOMPARE(aktHersteller->id, 2);
}

void TestMainWindowManufacturers::saveStoresOnlyANameTypedForTheLine_data()
{
    // Steps: "click N" (a line), "type TEXT" (keys into the name edit),
    // "clear" (the edit emptied by the keys), "delete" (with Yes), "reload",
    // "settings" (the settings window opened and closed); Save follows them.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("names"); // afterwards, by id
    QTest::addColumn<QString>("edit");  // the name edit afterwards
    // The first line is current without a click while the edit is still empty. Save must not write
    // that empty text over "Unknown".
    QTest::newRow("right after start-up") << QStringList{} << "Unknown|HP|Kyocera" << "";
    // The typed name goes to the line that is current, here the first.
    QTest::newRow("typed after start-up") << QStringList{"type Other"} << "Other|HP|Kyocera" << "Other";
    QTest::newRow("after a deletion") << QStringList{"click 2", "delete"} << "Unknown|HP" << "";
    // After the deletion HP is the current line although the edit is empty, so the typed name
    // renames HP.
    QTest::newRow("typed after a deletion") << QStringList{"click 2", "delete", "type Hewlett"} << "Unknown|Hewlett"
                                            << "Hewlett";
    QTest::newRow("after the settings window") << QStringList{"click 1", "settings"} << "Unknown|HP|Kyocera" << "";
    QTest::newRow("emptied edit") << QStringList{"click 1", "clear"} << "Unknown|HP|Kyocera" << "";
    QTest::newRow("after a reload") << QStringList{"click 2", "reload"} << "Unknown|HP|Kyocera" << "Kyocera";
    // A reload puts the list back on its first line but leaves "Kyocera" in the edit. Text left
    // over like this must not be stored, as the row before checks, while newly typed text goes to
    // the first line.
    QTest::newRow("typed after a reload") << QStringList{"click 2", "reload", "type Other"} << "Other|HP|Kyocera"
                                          << "Other";
}

void TestMainWindowManufacturers::saveStoresOnlyANameTypedForTheLine()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, names);
    QFETCH(QString, edit);
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    for (const QString &step : std::as_const(steps)) {
        // Everything after the first space, so "type Other" gives "Other"; steps of one word give
        // an empty string.
        const QString argument = step.section(u' ', 1);
        if (step.startsWith(QLatin1String("click"))) {
            tab.clickLine(argument.toInt());
        } else if (step.startsWith(QLatin1String("type"))) {
            // The edit may still hold a name, such as "Kyocera" after a reload; selecting it lets
            // the keys replace it and not add to it.
            tab.edit->selectAll();
            QTest::keyClicks(tab.edit, argument);
        } else if (step == QLatin1String("clear")) {
            tab.edit->selectAll();
            QTest::keyClick(tab.edit, Qt::Key_Backspace);
        } else if (step == QLatin1String("delete")) {
            f.dialogs.answers = {true};
            tab.press("DeleteHerstBitBtn");
        } else if (step == QLatin1String("reload")) {
            tab.press("SpeedButton2");
        } else if (step == QLatin1String("settings")) {
            f.window().M1Click();
        }
    }
    tab.press("SaveHerstBitBtn");
    // group_concat leaves out NULL values, so without COALESCE a name stored as NULL would simply
    // be missing from the text.
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(COALESCE(H2, 'NULL'), '|') FROM H")).toString(), names);
    QStringList lines;
    // The expected lines are numbered from 1 without gaps. This holds because the rows above
    // delete only the last manufacturer; deleting one in the middle would need its ids given.
    for (const QString &name : names.split(u'|'))
        lines << QString::number(lines.size() + 1) + u':' + name;
    tab.verifyLines(lines);
    QCOMPARE(tab.edit->text(), edit);
}

void TestMainWindowManufacturers::deletionLeavesNoNodeOfItsPrinters_data()
{
    // The two numbers choose the shape of the tree. As the row names tell, top is 1 for locations,
    // 2 for cost centres and 3 for users, and devices is 1 for printers and 2 for computers; 0
    // leaves that level out.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::newRow("all outputs") << 0 << 0;
    QTest::newRow("computers") << 0 << 2;
    QTest::newRow("users") << 3 << 0;
    QTest::newRow("locations with printers") << 1 << 1;
    QTest::newRow("cost centres with computers") << 2 << 2;
}

void TestMainWindowManufacturers::deletionLeavesNoNodeOfItsPrinters()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    MainWindowFixture f;
    start(f);
    f.showTree(top, devices);
    // Kyocera's one printer, Ink 2, printed the one virtual output, which
    // every shape shows.
    const auto shown = [&f] {
        // The tree is read anew on each call, so the same check serves before and after the
        // deletion. Shapes without printers can only be recognised by the output's "[12]".
        const QString lines = f.treeLines().join(u'\n');
        return lines.contains(QLatin1String("Ink 2")) || lines.contains(QLatin1String("[12]"));
    };
    // Makes sure the shape showed the node at first; otherwise the check after the deletion would
    // prove nothing.
    QVERIFY(shown());
    ManufacturerTab tab(f);
    tab.clickLine(2);
    f.dialogs.answers = {true};
    tab.press("DeleteHerstBitBtn");
    QVERIFY(!shown());
    // The selection may be empty or on another node, but must not keep the deleted printer.
    QVERIFY(f.selectedNodeText().isEmpty() || !f.selectedNodeText().contains(QLatin1String("Ink 2")));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestMainWindowManufacturers)
#include "tst_mainwindowmanufacturers.moc"
