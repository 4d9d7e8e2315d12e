// The element tree: its six shapes, the forced device grouping, the
// remembered selection, the manufacturer filter and the parent lookup.

#include "MainWindowFixture.h"

#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QTreeView>

namespace {

// The text of an output's node: its number, start and end in brackets, and a last figure after a
// colon. The number in front is what getIDFromString() and the tests go by.
const QString colourJob = QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15");
const QString directJob = QStringLiteral("2: (2026.03.03 00:00:00 - 2026.03.03 00:00:00) :3");

// Lines of treeLines(): the text indented by its level and the image index.
QString line(int level, const QString &text, int image)
{
    // Two spaces for each level, so line(1, "2:PC07", 1) gives "  2:PC07 [1]". The arg() applies
    // to the suffix alone, so a percent sign in the text is left as it is.
    return QString(level * 2, u' ') + text + QStringLiteral(" [%1]").arg(image);
}

} // namespace

// The tests choose a shape through two radio groups and compare the tree with expected lines.
// Node1RadioGroup sets the top level: 0 outputs, 1 locations, 2 cost centres, 3 user groups.
// Node2RadioGroup sets the devices: 0 none, 1 printers, 2 computers. Not every pair is allowed,
// and the window then changes the second group itself.
class TestMainWindowTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shapes_data();
    void shapes();
    void locationsForcePrintersWithOneRebuild();
    void userGroupsForceNoDevicesWithOneRebuild();
    void rebuildSelectsTheRememberedNode();
    void manufacturerFilterLimitsThePrinters();
    void parentLookup_data();
    void parentLookup();
};

void TestMainWindowTree::shapes_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QStringList>("lines");
    // The newest output comes first, so the job of 3 March stands above that of 2 March although
    // its number is higher.
    QTest::newRow("all outputs") << 0 << 0
                                 << QStringList{line(0, directJob, eaOutputVirtuell), line(0, colourJob, eaOutput)};
    QTest::newRow("printers") << 0 << 1
                              << QStringList{line(0, "1:No printer", 2),     line(0, "2:Laser 1", 14),
                                             line(1, colourJob, 0),          line(0, "3:Ink 2", 13),
                                             line(1, directJob, 12),         line(0, "4:Plain 3", 2)};
    QTest::newRow("computers") << 0 << 2
                               << QStringList{line(0, "1:No computer", 1), line(0, "2:PC07", 1), line(1, directJob, 12),
                                              line(1, colourJob, 0)};
    // The deepest shape, with levels 0 to 4: location, building, room, printer, output. Elements
    // without a place hang under the nodes numbered 1, as Plain 3 does, and a room without
    // devices, Room 2, is still shown.
    QTest::newRow("locations, printers")
        << 1 << 1
        << QStringList{line(0, "1:No location", 5), line(1, "1:No building", 6), line(2, "1:No room", 7),
                       line(3, "1:No printer", 2),  line(3, "4:Plain 3", 2),     line(0, "2:Head office", 5),
                       line(1, "2:North", 6),       line(2, "2:Room 1", 7),      line(3, "2:Laser 1", 14),
                       line(4, colourJob, 0),       line(3, "3:Ink 2", 13),      line(4, directJob, 12),
                       line(2, "3:Room 2", 7)};
    QTest::newRow("locations, computers")
        << 1 << 2
        << QStringList{line(0, "1:No location", 5), line(1, "1:No building", 6), line(2, "1:No room", 7),
                       line(3, "1:No computer", 1), line(0, "2:Head office", 5), line(1, "2:North", 6),
                       line(2, "2:Room 1", 7),      line(3, "2:PC07", 1),        line(4, directJob, 12),
                       line(4, colourJob, 0),       line(2, "3:Room 2", 7)};
    QTest::newRow("cost centres, printers")
        << 2 << 1
        << QStringList{line(0, "1:No cost centre", 8), line(1, "1:No printer", 2), line(1, "4:Plain 3", 2),
                       line(0, "2:Sales", 8),          line(1, "2:Laser 1", 14),   line(2, colourJob, 0),
                       line(1, "3:Ink 2", 13),         line(2, directJob, 12)};
    QTest::newRow("cost centres, computers")
        << 2 << 2
        << QStringList{line(0, "1:No cost centre", 8), line(1, "1:No computer", 1), line(0, "2:Sales", 8),
                       line(1, "2:PC07", 1),           line(2, directJob, 12),      line(2, colourJob, 0)};
    // User groups go without devices: the outputs hang directly under their user.
    QTest::newRow("user groups")
        << 3 << 0
        << QStringList{line(0, "1:No user group", 3), line(1, "1:No user", 4), line(0, "2:Staff", 3),
                       line(1, "2:alice", 4),         line(2, directJob, 12),  line(2, colourJob, 0)};
}

void TestMainWindowTree::shapes()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QStringList, lines);
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    // The devices are chosen before the top level. Locations chosen while no devices are would
    // force printers, and the rows with computers would pass through a shape they are not about.
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(devices);
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(top);
    QCOMPARE(f.treeLines(), lines);
    // After a rebuild that finds no remembered node, the first node is shown.
    QCOMPARE(f.tree()->currentIndex().row(), 0);
    QCOMPARE(f.dialogs.messages, QStringList());
}

void TestMainWindowTree::locationsForcePrintersWithOneRebuild()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    // Watched only from here on, as start() fills the tree too.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(1);
    // Choosing locations also moves the second group to printers. That second change must not
    // rebuild the tree again, which would show as a count of 2.
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(f.control<TRadioGroup>("Node2RadioGroup")->itemIndex(), 1);
    QVERIFY(f.treeLines().contains(line(3, "2:Laser 1", 14)));
}

void TestMainWindowTree::userGroupsForceNoDevicesWithOneRebuild()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(3);
    // Created after the choice of user groups, which rebuilds the tree on its own account.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(2);
    QCOMPARE(rebuilds.count(), 1);
    // The choice of computers is taken back, since user groups allow no devices.
    QCOMPARE(f.control<TRadioGroup>("Node2RadioGroup")->itemIndex(), 0);
    QCOMPARE(f.treeLines().at(0), line(0, "1:No user group", 3));
}

// The selection is remembered across rebuilds by the element and its image, not by its row: Laser
// 1 moves from the top level to below a room and then to below a cost centre, and stays selected.
void TestMainWindowTree::rebuildSelectsTheRememberedNode()
{
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));

    // The same printer with the same image, found again in other shapes.
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(1);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
    QCOMPARE(f.tree()->currentIndex().parent().data().toString(), QStringLiteral("2:Room 1"));
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(2);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));

    // A printer whose image changed is not found again: the first node is selected.
    f.exec(QStringLiteral("UPDATE P SET P19 = 0 WHERE P1 = %1").arg(o.laser));
    // The refresh button rebuilds in the shape chosen last, cost centres, so the first node is the
    // one without a cost centre, and its details are the ones shown.
    QTest::mouseClick(f.control<QWidget>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("1:No cost centre"));
    QVERIFY(f.control<QWidget>("KostGroupBox")->isVisible());
}

void TestMainWindowTree::manufacturerFilterLimitsThePrinters()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    auto *manufacturers = f.control<QComboBox>("HerstellerComboBox");
    QCOMPARE(manufacturers->count(), 3);
    QCOMPARE(manufacturers->currentText(), QStringLiteral("1:Unknown"));
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);

    // Switching the filter on applies the manufacturer already chosen, "1:Unknown", which leaves
    // just the node for no printer.
    f.control<QCheckBox>("HerstSORTCheckBox")->setChecked(true);
    QCOMPARE(f.treeLines(), QStringList{line(0, "1:No printer", 2)});
    manufacturers->setCurrentIndex(2);
    // Qt emits activated() for a choice made by the user, not for setCurrentIndex(), so the test
    // has to emit it.
    Q_EMIT manufacturers->activated(2);
    QCOMPARE(f.treeLines(), (QStringList{line(0, "3:Ink 2", 13), line(1, directJob, 12)}));

    // Under rooms and cost centres the filter applies as well.
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(2);
    // The filter takes away printers and the outputs under them, but no cost centres: "1:No cost
    // centre" stays, though empty.
    QCOMPARE(f.treeLines(), (QStringList{line(0, "1:No cost centre", 8), line(0, "2:Sales", 8),
                                         line(1, "3:Ink 2", 13), line(2, directJob, 12)}));
    f.control<QCheckBox>("HerstSORTCheckBox")->setChecked(false);
    // The same eight lines as in the row "cost centres, printers" of shapes_data().
    QCOMPARE(f.treeLines().size(), 8);
}

// The lookup goes both ways from the selected node. Upwards it finds the ancestor of the kind;
// downwards the first one below, so Head office gives Room 1 and not Room 2. A node that is of the
// kind itself is its own answer.
void TestMainWindowTree::parentLookup_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parent");
    QTest::newRow("building of a location") << 1 << "2:Head office" << int(eaGebaeude) << "2:North";
    QTest::newRow("room of a location") << 1 << "2:Head office" << int(eaRaum) << "2:Room 1";
    QTest::newRow("room of a building") << 1 << "2:North" << int(eaRaum) << "2:Room 1";
    QTest::newRow("room above a printer") << 1 << "2:Laser 1" << int(eaRaum) << "2:Room 1";
    QTest::newRow("room of a room") << 1 << "3:Room 2" << int(eaRaum) << "3:Room 2";
    QTest::newRow("location above an output") << 1 << colourJob << int(eaStandort) << "2:Head office";
    // This shape has no cost centres, so nothing is found and the text compared is empty.
    QTest::newRow("no cost centre among locations") << 1 << "2:Laser 1" << int(eaKostenstelle) << "";
    QTest::newRow("group of a user") << 3 << "2:alice" << int(eaUserGruppe) << "2:Staff";
}

void TestMainWindowTree::parentLookup()
{
    QFETCH(int, top);
    QFETCH(QString, selected);
    QFETCH(int, kind);
    QFETCH(QString, parent);
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    // Locations bring printers with them, which is why Laser 1 and its output can be clicked
    // without setting the second group.
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(top);
    f.clickNode(selected);
    QCOMPARE(f.window().getZAMTreeElement(kind).data().toString(), parent);
}

QTEST_MAIN(TestMainWindowTree)
#include "tst_mainwindowtree.moc"
