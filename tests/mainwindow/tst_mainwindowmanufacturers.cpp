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

const QStringList initialLines{QStringLiteral("1:Unknown"), QStringLiteral("2:HP"), QStringLiteral("3:Kyocera")};

// The program started on the organisation.
Organisation start(MainWindowFixture &f)
{
    const Organisation o = f.addOrganisation();
    f.start();
    f.forgetStartup();
    return o;
}

struct ManufacturerTab
{
    explicit ManufacturerTab(MainWindowFixture &f)
        : f(f), list(f.control<QListWidget>("HerstellerListBox")), filter(f.control<QComboBox>("HerstellerComboBox")),
          printer(f.control<QComboBox>("PrintHerstComboBox")), edit(f.control<QLineEdit>("HerstAdminBezEdit"))
    {
        f.control<QTabWidget>("DetORVerwPageControl")->setCurrentIndex(1);
    }

    // A click on a line of the list.
    void clickLine(int line)
    {
        const QRect rect = list->visualItemRect(list->item(line));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void press(const char *button) { QTest::mouseClick(f.control<QAbstractButton>(button), Qt::LeftButton); }
    // The three lists hold the same lines.
    void verifyLines(const QStringList &lines)
    {
        QCOMPARE(listItems(list), lines);
        QCOMPARE(comboItems(filter), lines);
        QCOMPARE(comboItems(printer), lines);
    }

    MainWindowFixture &f;
    QListWidget *list;
    QComboBox *filter;
    QComboBox *printer;
    QLineEdit *edit;
};

} // namespace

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
};

void TestMainWindowManufacturers::choosingALineShowsItsName()
{
    MainWindowFixture f;
    start(f);
    ManufacturerTab tab(f);
    // Filling the lists chose nothing.
    QCOMPARE(tab.edit->text(), QString());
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
    tab.filter->setCurrentIndex(2);
    tab.press("NeuHerstBitBtn");
    tab.verifyLines(initialLines + QStringList{QStringLiteral("4:New")});
    QCOMPARE(tab.list->currentRow(), 3);
    QCOMPARE(tab.edit->text(), QStringLiteral("New"));
    QCOMPARE(tab.edit->selectedText(), QStringLiteral("New"));
    QCOMPARE(aktHersteller->id, 4);
    QCOMPARE(tab.filter->currentIndex(), 2);
    QCOMPARE(tab.printer->currentIndex(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("New"));

    // Enter does nothing of its own; the name is stored by the save button.
    tab.edit->setText(QStringLiteral("Brother"));
    QTest::keyClick(tab.edit, Qt::Key_Return);
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("New"));
    tab.press("SaveHerstBitBtn");
    QCOMPARE(f.scalar(QStringLiteral("SELECT H2 FROM H WHERE H1 = 4")).toString(), QStringLiteral("Brother"));
    tab.verifyLines(initialLines + QStringList{QStringLiteral("4:Brother")});
}

void TestMainWindowManufacturers::renameOfTheOneThePrinterPanelShows()
{
    MainWindowFixture f;
    start(f);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    ManufacturerTab tab(f);
    QCOMPARE(tab.printer->currentText(), QStringLiteral("2:HP"));
    tab.clickLine(1);
    tab.edit->setText(QStringLiteral("Hewlett-Packard, a name of more than forty characters"));
    tab.press("SaveHerstBitBtn");

    const QString renamed = QStringLiteral("2:") + QStringLiteral("Hewlett-Packard, a name of more than forty characters").left(40);
    tab.verifyLines({initialLines[0], renamed, initialLines[2]});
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
        const QSignalBlocker quiet(tab.list);
        tab.list->setCurrentRow(1);
    }
    tab.edit->setText(QStringLiteral("HP Inc."));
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
    f.dialogs.answers = {true};
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    tab.press("DeleteHerstBitBtn");

    QCOMPARE(f.dialogs.warnings, QStringList{MSG_ATTENTIONDELETEMANUFACTURER + u'\n' + MSG_CONTINUE});
    tab.verifyLines({initialLines[0], initialLines[1]});
    QCOMPARE(tab.list->currentRow(), 1);
    QCOMPARE(tab.filter->currentIndex(), 1);
    // Its printer went with it, and the tree of printers shows so.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM P WHERE P1 = %1").arg(o.ink)).toInt(), 0);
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
    QCOMPARE(tab.filter->currentText(), initialLines[1]);
    // The printer panel showed the deleted one: now the line before.
    QCOMPARE(tab.printer->currentText(), initialLines[1]);
    // The tree shows no printers: it stays.
    QCOMPARE(rebuilds.count(), 0);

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
    tab.verifyLines({initialLines[0], initialLines[2], QStringLiteral("2:New")});
    QCOMPARE(tab.list->currentRow(), 2);

    // Only a reload puts the lines in the order of the ids; the edit and the
    // current manufacturer stay.
    tab.press("SpeedButton2");
    tab.verifyLines({initialLines[0], QStringLiteral("2:New"), initialLines[2]});
    QCOMPARE(tab.edit->text(), QStringLiteral("New"));
    QCOMPARE(aktHersteller->id, 2);
}

QTEST_MAIN(TestMainWindowManufacturers)
#include "tst_mainwindowmanufacturers.moc"
