// Editing the elements from the main window: saving the detail panels, New
// in every tree shape, and Delete.

#include "MainWindowFixture.h"

#include "EventWait.h"
#include "base/Errors.h"
#include "data/UnitVariables.h"
#include "jobs/JobIntake.h"
#include "mainwindow/RoutingUnit.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTreeView>

namespace {

// Must match the tree's text for output 1 exactly, since nodes are looked up by their whole text.
const QString colourJob = QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15");

// Starts the window and then discards what the start recorded, so that a test can expect the
// dialog lists to hold only what it caused itself.
void start(MainWindowFixture &f)
{
    f.start();
    f.forgetStartup();
}

// The organisation shown in a tree shape.
Organisation startWithShape(MainWindowFixture &f, int top, int devices)
{
    // The rows must exist before the window starts. The shape is set last, on the running window,
    // and the returned ids let the caller address the rows.
    const Organisation o = f.addOrganisation();
    start(f);
    f.showTree(top, devices);
    return o;
}

void setEdit(MainWindowFixture &f, const QString &name, const QString &text)
{
    // setText replaces the whole content from code, without the textEdited signal that typing
    // would send.
    f.control<QLineEdit>(name.toLatin1().constData())->setText(text);
}

// The tree keeps a node's image number under Qt::UserRole; the tests compare it with the ea
// constants or with its earlier value.
int nodeImage(MainWindowFixture &f, const QString &text)
{
    return f.node(text).data(Qt::UserRole).toInt();
}

} // namespace

// Every test works in a fixture of its own. The usual path is to fill the database, start the
// window, choose a tree shape and click a node; then an edit or command follows, and both the
// stored row and the tree are checked.
class TestMainWindowEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void save_data();
    void save();
    void printerImage_data();
    void printerImage();
    void printerManufacturerChoiceKeepsTheEdits();
    void printerKeepsAManufacturerMissingFromTheList();
    void newElement_data();
    void newElement();
    void aRefusedNewElementLeavesTheShownOneToSave();
    void newByShortcut();
    void deleteSparesTheCatchAllRows();
    void deleteSelectsTheParent();
    void deleteRefused();
    void deleteFailureLeavesTheTreeAsTheDatabaseIs();
    void saveKeepsWhatOthersWroteMeanwhile_data();
    void saveKeepsWhatOthersWroteMeanwhile();
};

void TestMainWindowEditing::save_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("edits");      // "edit=text"
    QTest::addColumn<QString>("trigger");        // the save button, or the edit in which Enter is pressed
    QTest::addColumn<QString>("renamed");        // the node's text afterwards
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");

    // The name has 41 characters and the mail address 39. Cut to 40 and 30 they end in "company
    // Lt" and "@logistic", so each loses at least one character.
    const QString longName = QStringLiteral("Headquarters of the logistics company Ltd");
    const QString longMail = QStringLiteral("dispatch.and.invoices@logistics.example");
    // The node must show the shortened name too, since the tree has to agree with what was stored.
    QTest::newRow("location, texts cut to their columns")
        << 1 << 1 << "2:Head office"
        << QStringList{"StoEdit1=" + longName, "StoEdit8=" + longMail} << "StoSaveBitBtn" << "2:" + longName.left(40)
        << "SELECT S2 || '|' || S9 FROM S WHERE S1 = 2" << longName.left(40) + u'|' + longMail.left(30);
    // The trigger names an edit, so the test presses Enter there. S1 is read as well, to show that
    // the building stays in its location 2.
    QTest::newRow("building by Enter") << 1 << 1 << "2:North" << QStringList{"GebEdit1=South wing"} << "GebEdit1"
                                       << "2:South wing"
                                       << "SELECT G2 || '|' || S1 FROM G WHERE G1 = 2" << "South wing|2";
    QTest::newRow("room") << 1 << 1 << "3:Room 2" << QStringList{"RaumEdit1=Room 101"} << "RaumSaveBitBtn"
                          << "3:Room 101"
                          << "SELECT R2 || '|' || G1 FROM R WHERE R1 = 3" << "Room 101|2";
    // Enter is pressed in KostEdit2, which was not changed. The save still takes the texts of the
    // two other edits and keeps "Mr Roe".
    QTest::newRow("cost centre, Enter in another edit")
        << 2 << 1 << "2:Sales" << QStringList{"KostEdit1=Marketing", "KostEdit3=0123 111"} << "KostEdit2"
        << "2:Marketing"
        << "SELECT K2 || '|' || K3 || '|' || K4 FROM K WHERE K1 = 2" << "Marketing|Mr Roe|0123 111";
    // The node's text follows CompEdit1, which is stored in C3. R1 stays 2, so the save does not
    // move the computer out of its room.
    QTest::newRow("computer named by its DNS name")
        << 0 << 2 << "2:PC07" << QStringList{"CompEdit1=PC08", "CompEdit2=AA-BB-CC-DD-EE-FF", "CompEdit6=corp"}
        << "CompSaveBitBtn" << "2:PC08"
        << "SELECT C3 || '|' || C2 || '|' || C7 || '|' || R1 FROM C WHERE C1 = 2" << "PC08|AA-BB-CC-DD-EE-FF|corp|2";
    QTest::newRow("user group") << 3 << 0 << "2:Staff" << QStringList{"UserGruppeEdit1=Drivers"}
                                << "UserGruppeSaveBitBtn" << "2:Drivers"
                                << "SELECT E2 FROM E WHERE E1 = 2" << "Drivers";
    // 80 characters go in and 70 are stored. The group in E1 is unchanged.
    QTest::newRow("user with a remark too long") << 3 << 0 << "2:alice"
                                                 << QStringList{"UserEdit1=alice.smith", "UserEdit2=" + QString(80, u'r')}
                                                 << "UserSaveBitBtn" << "2:alice.smith"
                                                 << "SELECT U2 || '|' || length(U3) || '|' || E1 FROM U WHERE U1 = 2"
                                                 << "alice.smith|70|2";
    // The number is entered as 12a3 and stored as 123: the letter is dropped and the digits close
    // up. The manufacturer stays 2, although the panel is saved as a whole.
    QTest::newRow("printer by Enter in the CNS number")
        << 0 << 1 << "2:Laser 1" << QStringList{"PrintEdit1=Laser 9", "PrintEdit10=12a3", "PrintEdit11=\\\\srv\\l9"}
        << "PrintEdit10" << "2:Laser 9"
        << "SELECT P2 || '|' || P17 || '|' || P21 || '|' || H1 FROM P WHERE P1 = 2" << "Laser 9|123|\\\\srv\\l9|2";
}

// Runs one panel's save from edit to database and checks that the tree follows by renaming the
// node in place.
void TestMainWindowEditing::save()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QString, node);
    QFETCH(QStringList, edits);
    QFETCH(QString, trigger);
    QFETCH(QString, renamed);
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    MainWindowFixture f;
    startWithShape(f, top, devices);
    f.clickNode(node);
    // Kept from before the save, to show afterwards that renaming does not change the node's
    // image.
    const int image = nodeImage(f, node);
    // Splits at the first "=": the part before it names the edit, and everything after it is the
    // text, further "=" signs included.
    for (const QString &edit : edits)
        setEdit(f, edit.section(u'=', 0, 0), edit.section(u'=', 1));
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    // Edits have "Edit" in their name and save buttons do not: "GebEdit1" gets the Return key,
    // "StoSaveBitBtn" a click.
    if (trigger.contains(QLatin1String("Edit")))
        QTest::keyClick(f.control<QLineEdit>(trigger.toLatin1().constData()), Qt::Key_Return);
    else
        QTest::mouseClick(f.control<QPushButton>(trigger.toLatin1().constData()), Qt::LeftButton);

    QCOMPARE(f.scalar(sql).toString(), stored);
    // The same node is still selected under its new text, so work can go on without another click.
    QCOMPARE(f.selectedNodeText(), renamed);
    QCOMPARE(nodeImage(f, renamed), image);
    // A save must not reset the model; the node's text is changed where it stands.
    QCOMPARE(rebuilds.count(), 0);
    // Cutting a long text or dropping a letter happens without a message or a question.
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.dialogs.questions, QStringList());
}

// All four combinations of the two flags. The first row settles the precedence: a printer that is
// both virtual and ready gets the image of a virtual one.
void TestMainWindowEditing::printerImage_data()
{
    QTest::addColumn<bool>("virtuell");
    QTest::addColumn<bool>("bereit");
    QTest::addColumn<int>("image");
    QTest::newRow("virtual and ready") << true << true << int(eaPrinterVirtuell);
    QTest::newRow("virtual") << true << false << int(eaPrinterVirtuell);
    QTest::newRow("ready") << false << true << int(eaPrinterKostenRechnung);
    QTest::newRow("neither") << false << false << int(eaPrinter);
}

void TestMainWindowEditing::printerImage()
{
    QFETCH(bool, virtuell);
    QFETCH(bool, bereit);
    QFETCH(int, image);
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    // Starts from mode 2, so that the 0 expected below can only come from the save.
    f.exec(QStringLiteral("UPDATE P SET P20 = 2 WHERE P1 = %1").arg(o.laser));
    start(f);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    f.control<QCheckBox>("PrintCheckBox11")->setChecked(virtuell);
    f.control<QCheckBox>("PrintCheckBox12")->setChecked(bereit);
    // No conversion mode chosen is stored as the first.
    f.control<TRadioGroup>("RadioGroup1")->setItemIndex(-1);
    QTest::mouseClick(f.control<QPushButton>("PrintSaveBitBtn"), Qt::LeftButton);

    QCOMPARE(nodeImage(f, QStringLiteral("2:Laser 1")), image);
    // The image is read by two routes, through the node found by its text and through the tree's
    // current index, which must lead to the same result.
    QCOMPARE(f.tree()->currentIndex().data(Qt::UserRole).toInt(), image);
    // The three columns are joined into one string: virtual but not ready gives "100", ready but
    // not virtual "010". The last digit is the conversion mode.
    QCOMPARE(f.scalar(QStringLiteral("SELECT P18 || P19 || P20 FROM P WHERE P1 = %1").arg(o.laser)).toString(),
             QString::number(int(virtuell)) + QString::number(int(bereit)) + u'0');
    // The printer is found again by the next rebuild.
    QTest::keyClick(f.tree(), Qt::Key_F5);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1"));
}

void TestMainWindowEditing::printerManufacturerChoiceKeepsTheEdits()
{
    MainWindowFixture f;
    const Organisation o = startWithShape(f, 0, 1);
    // The tree shows HP's printers only.
    auto *filter = f.control<QComboBox>("HerstellerComboBox");
    // The filter is switched on first; the choice of the manufacturer follows.
    f.control<QCheckBox>("HerstSORTCheckBox")->setChecked(true);
    filter->setCurrentIndex(1);
    // setCurrentIndex does not send activated, which Qt reserves for a choice by the user, so the
    // test sends it itself.
    Q_EMIT filter->activated(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    setEdit(f, QStringLiteral("PrintEdit1"), QStringLiteral("Laser 1 (Kyocera)"));

    // Created after the filter is set, so that a rebuild caused by the filter is not counted.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    auto *manufacturer = f.control<QComboBox>("PrintHerstComboBox");
    manufacturer->setCurrentIndex(2);
    Q_EMIT manufacturer->activated(2);
    // Choosing a manufacturer in the panel is only an edit. A rebuild would show the node again
    // and lose the name just typed.
    QCOMPARE(rebuilds.count(), 0);
    QCOMPARE(f.control<QLineEdit>("PrintEdit1")->text(), QStringLiteral("Laser 1 (Kyocera)"));

    QTest::mouseClick(f.control<QPushButton>("PrintSaveBitBtn"), Qt::LeftButton);
    // Name and manufacturer are stored by the same save, not by the choice in the list.
    QCOMPARE(f.scalar(QStringLiteral("SELECT P2 || '|' || H1 FROM P WHERE P1 = %1").arg(o.laser)).toString(),
             QStringLiteral("Laser 1 (Kyocera)|%1").arg(o.kyocera));
    // The printer now belongs to Kyocera while the filter is set to HP, yet the node stays in the
    // tree and selected after the save.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Laser 1 (Kyocera)"));
}

void TestMainWindowEditing::printerKeepsAManufacturerMissingFromTheList()
{
    MainWindowFixture f;
    // The organisation comes before the start and the new manufacturer after it, which is what
    // keeps the latter out of the lists.
    const Organisation o = f.addOrganisation();
    start(f);
    // A manufacturer added after the lists were filled.
    f.exec(QStringLiteral("INSERT INTO H (H1, H2) VALUES (9, 'Brother')"));
    f.exec(QStringLiteral("UPDATE P SET H1 = 9 WHERE P1 = %1").arg(o.laser));
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    // The list has no entry for id 9, so nothing is selected in it.
    QCOMPARE(f.control<QComboBox>("PrintHerstComboBox")->currentIndex(), -1);
    QTest::mouseClick(f.control<QPushButton>("PrintSaveBitBtn"), Qt::LeftButton);
    // Without a selected entry the save must leave the stored id alone; replacing it by an empty
    // or first choice would lose the manufacturer.
    QCOMPARE(f.scalar(QStringLiteral("SELECT H1 FROM P WHERE P1 = %1").arg(o.laser)).toInt(), 9);
}

// Each row presses one New action in one tree shape. Together they settle three things: which
// parent the new row is stored under, whether the tree gets a node for it, and which panel is
// visible afterwards.
void TestMainWindowEditing::newElement_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("selected");      // empty: no node selected
    QTest::addColumn<QString>("node");          // the new node, "id:New"
    QTest::addColumn<QString>("parent");        // its parent node; "" top level; "-" no node added
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("panel");

    // The organisation has locations 1 and 2, so the new one gets id 3. The ids expected in the
    // other rows arise in the same way.
    QTest::newRow("location among locations") << "Standort1" << 1 << 1 << "2:Head office" << "3:New" << ""
                                              << "SELECT S2 FROM S WHERE S1 = 3" << "New" << "StoGroupBox";
    // S1 = 2 is the selected location: the new building is stored under it and shown as its child.
    QTest::newRow("building of the selected location") << "Gebaeude1" << 1 << 1 << "2:Head office" << "3:New"
                                                       << "2:Head office"
                                                       << "SELECT S1 FROM G WHERE G1 = 3" << "2" << "GebGroupBox";
    // This tree shows no buildings, so no location can be derived from the selection. The building
    // goes to location 1, the tree is unchanged and the panel of the cost centre stays.
    QTest::newRow("building among cost centres") << "Gebaeude2" << 2 << 1 << "2:Sales" << "3:New" << "-"
                                                 << "SELECT S1 FROM G WHERE G1 = 3" << "1" << "KostGroupBox";
    // Starts at a printer and goes up through its room to the building North, id 2, which becomes
    // the parent of the new room.
    QTest::newRow("room in the building above a printer") << "Raum1" << 1 << 1 << "2:Laser 1" << "4:New" << "2:North"
                                                           << "SELECT G1 FROM R WHERE R1 = 4" << "2" << "RaumGroupBox";
    // Cost centres stand at the top level, so the new one gets no parent although a computer
    // further down is selected.
    QTest::newRow("cost centre") << "Kostenstelle1" << 2 << 2 << "2:PC07" << "3:New" << ""
                                 << "SELECT K2 FROM K WHERE K1 = 3" << "New" << "KostGroupBox";
    // The tree lists outputs only. The group is stored, but node and panel stay with the selected
    // output.
    QTest::newRow("user group among outputs") << "UserGruppe2" << 0 << 0 << colourJob << "3:New" << "-"
                                              << "SELECT E2 FROM E WHERE E1 = 3" << "New" << "OutputGroupBox";
    // The selected node is itself a user; the new one joins the same group, E1 = 2, as its
    // sibling.
    QTest::newRow("user in the group of a user") << "User2" << 3 << 0 << "2:alice" << "3:New" << "2:Staff"
                                                 << "SELECT E1 FROM U WHERE U1 = 3" << "2" << "UserGroupBox";
    // Without a selection the user is stored in group 1. No node is added, although this tree does
    // show users.
    QTest::newRow("user without a selected node") << "User1" << 3 << 0 << "" << "3:New" << "-"
                                                  << "SELECT E1 FROM U WHERE U1 = 3" << "1" << "";
    // The room is taken from the selected printer, here room 2, and the cost centre falls back to
    // 1. As the tree shows printers and not computers, no node is added.
    QTest::newRow("computer in the room of a printer, printers shown")
        << "Computer1" << 1 << 1 << "2:Laser 1" << "3:New" << "-"
        << "SELECT R1 || '/' || K1 FROM C WHERE C1 = 3" << "2/1" << "PrinterGroupBox";
    // The same place as in the row before, but with computers shown: the new one appears under
    // Room 1.
    QTest::newRow("computer in the room of a computer") << "Computer2" << 1 << 2 << "2:PC07" << "3:New" << "2:Room 1"
                                                        << "SELECT R1 || '/' || K1 FROM C WHERE C1 = 3" << "2/1"
                                                        << "ComputerGroupBox";
    // The flat tree has no rooms, so room and cost centre both fall back to 1, whatever the
    // selected computer has.
    QTest::newRow("computer at the top") << "Computer1" << 0 << 2 << "2:PC07" << "3:New" << ""
                                         << "SELECT R1 || '/' || K1 FROM C WHERE C1 = 3" << "1/1" << "ComputerGroupBox";
    // The opposite of the room case: the cost centre comes from the selection and the room falls
    // back to 1.
    QTest::newRow("printer of the selected cost centre") << "Printer2" << 2 << 1 << "2:Sales" << "5:New" << "2:Sales"
                                                         << "SELECT R1 || '/' || K1 FROM P WHERE P1 = 5" << "1/2"
                                                         << "PrinterGroupBox";
}

// Triggers the action and checks first the stored row, then the tree and the visible panel.
void TestMainWindowEditing::newElement()
{
    QFETCH(QString, item);
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QString, selected);
    QFETCH(QString, node);
    QFETCH(QString, parent);
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    QFETCH(QString, panel);
    MainWindowFixture f;
    startWithShape(f, top, devices);
    if (selected.isEmpty())
        f.tree()->selectionModel()->clearSelection();
    else
        f.clickNode(selected);
    // The tree's lines before the action, for the rows in which nothing may be added.
    const QStringList before = f.treeLines();
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    f.control<QAction>(item.toLatin1().constData())->trigger();

    QCOMPARE(f.scalar(sql).toString(), stored);
    QCOMPARE(rebuilds.count(), 0);
    if (parent == QLatin1String("-")) {
        QCOMPARE(f.treeLines(), before);
        // In the row without a selection both sides are empty strings.
        QCOMPARE(f.selectedNodeText(), selected);
    } else {
        // The last child of its parent, selected and shown for editing.
        const QModelIndex added = f.node(node);
        // The parent of a top-level node is an invalid index whose data converts to an empty
        // string, so "" stands for the top level.
        QCOMPARE(added.parent().data().toString(), parent);
        QCOMPARE(added.row(), f.tree()->model()->rowCount(added.parent()) - 1);
        QCOMPARE(f.selectedNodeText(), node);
        // The new node would be out of sight under a collapsed parent. A top-level node has no
        // parent that could be expanded, hence the second condition.
        QVERIFY(f.tree()->isExpanded(added.parent()) || parent.isEmpty());
    }
    if (!panel.isEmpty())
        QVERIFY(f.control<QGroupBox>(panel.toLatin1().constData())->isVisible());
}

// A new element that the database refuses changes nothing shown: a save
// afterwards stores the edits into the element the panel shows.
void TestMainWindowEditing::aRefusedNewElementLeavesTheShownOneToSave()
{
    MainWindowFixture f;
    startWithShape(f, 1, 1);
    f.clickNode(QStringLiteral("3:Room 2"));
    // RAISE(ABORT) makes SQLite reject every insert into R, while updates still pass.
    f.exec(QStringLiteral("CREATE TRIGGER no_rooms BEFORE INSERT ON R BEGIN SELECT RAISE(ABORT, 'no new rooms'); END"));
    // Called directly and not through the action, because Qt does not support exceptions that
    // leave a slot during signal delivery.
    QVERIFY_THROWS_EXCEPTION(EngineError, f.window().newElementClick(eaRaum));
    f.exec(QStringLiteral("DROP TRIGGER no_rooms"));

    setEdit(f, QStringLiteral("RaumEdit1"), QStringLiteral("Room 101"));
    QTest::mouseClick(f.control<QPushButton>("RaumSaveBitBtn"), Qt::LeftButton);
    // Room 3 gets the new name. Had the refused room already taken the place of the shown one,
    // this row would still hold its old name.
    QCOMPARE(f.scalar(QStringLiteral("SELECT R2 FROM R WHERE R1 = 3")).toString(), QStringLiteral("Room 101"));
    QCOMPARE(f.selectedNodeText(), QStringLiteral("3:Room 101"));
}

void TestMainWindowEditing::newByShortcut()
{
    MainWindowFixture f;
    startWithShape(f, 1, 1);
    f.window().activateWindow();
    // Shortcuts work only in the active window, so the key must not be sent before the window
    // system has activated it.
    QVERIFY(QTest::qWaitForWindowActive(&f.window(), eventWaitMs));
    f.clickNode(QStringLiteral("2:North"));
    QTest::keyClick(f.tree(), Qt::Key_R, Qt::ControlModifier);
    // Rooms 1 to 3 exist, so the new room is 4. It is created below the selected building and
    // selected at once.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("4:New"));
    QCOMPARE(f.control<QLineEdit>("RaumEdit1")->text(), QStringLiteral("New"));
}

// Deletes a selection that includes row 1, the one used where nothing else is assigned, and then
// an output that has id 1 as well.
void TestMainWindowEditing::deleteSparesTheCatchAllRows()
{
    MainWindowFixture f;
    startWithShape(f, 0, 1);
    f.dialogs.answers = {true};
    f.clickNode(QStringLiteral("1:No printer"));
    // Ctrl adds the second printer to the selection, so both go into one deletion.
    f.clickNode(QStringLiteral("4:Plain 3"), Qt::ControlModifier);
    f.control<QAction>("Delete2")->trigger();

    // One combined question for the whole selection, recorded both as a question and as a warning.
    QCOMPARE(f.dialogs.warnings, QStringList{MSG_SUREDELETE + u'\n' + MSG_SUREDELETE2});
    QCOMPARE(f.dialogs.questions, f.dialogs.warnings);
    // Only printer 4 is gone. Printer 1 was selected too and stays.
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(P1) FROM P")).toString(), QStringLiteral("1,2,3"));
    QVERIFY(!f.treeLines().join(u'\n').contains(QLatin1String("Plain 3")));
    // The bar counts the selected nodes, the spared one included, and is back at 0 after the work.
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->maximum(), 2);
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->value(), 0);
    // The remembered node is gone: the first one is shown.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("1:No printer"));

    // Outputs go whatever their id.
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(0);
    f.clickNode(colourJob);
    // Answers are set again for the second deletion, which asks its own question.
    f.dialogs.answers = {true};
    // The Delete key must lead to the same deletion as the menu actions.
    QTest::keyClick(f.tree(), Qt::Key_Delete);
    // The protection of id 1 applies to printers here and not to outputs.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O1 = 1")).toInt(), 0);
    QCOMPARE(f.dialogs.messages, QStringList());
}

void TestMainWindowEditing::deleteSelectsTheParent()
{
    MainWindowFixture f;
    startWithShape(f, 1, 1);
    f.clickNode(QStringLiteral("3:Room 2"));
    f.dialogs.answers = {true};
    // Another action for the command that the neighbouring tests start with Delete2.
    f.control<QAction>("Delete3")->trigger();
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE R1 = 3")).toInt(), 0);
    // The deleted room cannot be selected again, so its building takes over, and the panel changes
    // with it.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:North"));
    QVERIFY(f.control<QGroupBox>("GebGroupBox")->isVisible());
}

void TestMainWindowEditing::deleteRefused()
{
    MainWindowFixture f;
    startWithShape(f, 1, 1);
    f.clickNode(QStringLiteral("3:Room 2"));
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    f.dialogs.answers = {false};
    f.control<QAction>("Delete2")->trigger();
    // Exactly one question was asked, so the "no" was given to the deletion itself.
    QCOMPARE(f.dialogs.questions.size(), 1);
    // A refused deletion must not even rebuild the tree, and the row is still stored.
    QCOMPARE(rebuilds.count(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM R WHERE R1 = 3")).toInt(), 1);
}

void TestMainWindowEditing::deleteFailureLeavesTheTreeAsTheDatabaseIs()
{
    MainWindowFixture f;
    f.addOrganisation();
    // Puts two more users beside alice in group 2, so that the selection covers ids 2, 3 and 4.
    f.exec(QStringLiteral("INSERT INTO U (U1, E1, U2) VALUES (3, 2, 'bob'), (4, 2, 'carol')"));
    // Only bob is protected. He lies in the middle of the selection, so that a deletion working
    // through the users in order would already have removed alice when it fails.
    f.exec(QStringLiteral("CREATE TRIGGER keep_bob BEFORE DELETE ON U WHEN OLD.U1 = 3 "
                          "BEGIN SELECT RAISE(ABORT, 'bob stays'); END"));
    start(f);
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(3);
    f.clickNode(QStringLiteral("2:alice"));
    // Shift extends the selection from alice to carol and so takes in bob.
    f.clickNode(QStringLiteral("4:carol"), Qt::ShiftModifier);
    f.dialogs.answers = {true};
    // Calls the handler directly, so that the exception reaches the macro without passing through
    // Qt's signal delivery.
    QVERIFY_THROWS_EXCEPTION(EngineError, f.window().Delete1Click());

    // The deletion is stored whole or not at all: all three stay, and the tree says so.
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(U2) FROM U WHERE E1 = 2")).toString(),
             QStringLiteral("alice,bob,carol"));
    const QString lines = f.treeLines().join(u'\n');
    QVERIFY(lines.contains(QLatin1String("2:alice")));
    QVERIFY(lines.contains(QLatin1String("3:bob")));
    // The selection falls back to the users' group, as after a deletion that succeeds.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Staff"));
    // The view and the progress bar must be restored on the way out of the exception too, or the
    // window would stay in its working state.
    QVERIFY(f.tree()->isVisible());
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->value(), 0);
}

// In each row one value changes in the database while the panel still shows the old one. The save
// may write only what was edited, and the query reads an edited column next to the foreign change
// where the row has edits.
void TestMainWindowEditing::saveKeepsWhatOthersWroteMeanwhile_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QString>("node");
    // What another writer does while the node is shown: a statement on a
    // connection of its own, "job" (a job of 4 pages on Laser 1 through the
    // job intake) or "routing" (the routing window sets the user's flag).
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QStringList>("edits"); // "edit=text"
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");
    // The name is edited here and the contact person elsewhere; both must be in the row
    // afterwards.
    QTest::newRow("location") << 1 << 1 << "2:Head office" << "UPDATE S SET S3 = 'Ms Kunz' WHERE S1 = 2"
                              << QStringList{"StoEdit1=Head office 2"} << "StoSaveBitBtn"
                              << "SELECT S2 || '|' || S3 FROM S WHERE S1 = 2" << "Head office 2|Ms Kunz";
    // The other writer moves the building to location 1. Saving the name must not move it back to
    // 2.
    QTest::newRow("building") << 1 << 1 << "2:North" << "UPDATE G SET S1 = 1 WHERE G1 = 2"
                              << QStringList{"GebEdit1=North wing"} << "GebSaveBitBtn"
                              << "SELECT G2 || '|' || S1 FROM G WHERE G1 = 2" << "North wing|1";
    QTest::newRow("room") << 1 << 1 << "3:Room 2" << "UPDATE R SET G1 = 1 WHERE R1 = 3"
                          << QStringList{"RaumEdit1=Room 102"} << "RaumSaveBitBtn"
                          << "SELECT R2 || '|' || G1 FROM R WHERE R1 = 3" << "Room 102|1";
    QTest::newRow("cost centre") << 2 << 1 << "2:Sales" << "UPDATE K SET K4 = '0123 000' WHERE K1 = 2"
                                 << QStringList{"KostEdit1=Marketing"} << "KostSaveBitBtn"
                                 << "SELECT K2 || '|' || K3 || '|' || K4 FROM K WHERE K1 = 2"
                                 << "Marketing|Mr Roe|0123 000";
    QTest::newRow("computer") << 0 << 2 << "2:PC07" << "UPDATE C SET R1 = 1, C5 = '10.0.0.8' WHERE C1 = 2"
                              << QStringList{"CompEdit1=PC08"} << "CompSaveBitBtn"
                              << "SELECT C3 || '|' || C5 || '|' || R1 FROM C WHERE C1 = 2" << "PC08|10.0.0.8|1";
    // Nothing is edited, and the panel still shows "Staff". The save must not write that old name
    // over "Crew".
    QTest::newRow("user group, its panel untouched")
        << 3 << 0 << "2:Staff" << "UPDATE E SET E2 = 'Crew' WHERE E1 = 2" << QStringList{} << "UserGruppeSaveBitBtn"
        << "SELECT E2 FROM E WHERE E1 = 2" << "Crew";
    QTest::newRow("user moved") << 3 << 0 << "2:alice" << "UPDATE U SET E1 = 1 WHERE U1 = 2"
                                << QStringList{"UserEdit1=alice.smith"} << "UserSaveBitBtn"
                                << "SELECT U2 || '|' || E1 FROM U WHERE U1 = 2" << "alice.smith|1";
    // The routing window sets the flag in U4, and the panel's save of the remark in U3 must leave
    // it at 1.
    QTest::newRow("user after the routing window")
        << 3 << 0 << "2:alice" << "routing" << QStringList{"UserEdit2=Night shift"} << "UserSaveBitBtn"
        << "SELECT U3 || '|' || U4 FROM U WHERE U1 = 2" << "Night shift|1";
    // Booking 4 pages raises P12 and P13 to 4. A save that wrote the whole printer as it was
    // loaded would set the counters back.
    QTest::newRow("printer while a job is booked")
        << 0 << 1 << "2:Laser 1" << "job" << QStringList{"PrintEdit1=Laser 9"} << "PrintSaveBitBtn"
        << "SELECT P2 || '|' || P12 || '|' || P13 FROM P WHERE P1 = 2" << "Laser 9|4|4";
    // The button may write the page price only, so the document name changed meanwhile stays.
    // SQLite turns a real zero into the text 0.0 when joining it.
    QTest::newRow("output's page price") << 0 << 0 << colourJob << "UPDATE O SET O10 = 'renamed.odt' WHERE O1 = 1"
                                         << QStringList{} << "OverwrSavDataButton"
                                         << "SELECT O10 || '|' || O23 FROM O WHERE O1 = 1" << "renamed.odt|0.0";
}

void TestMainWindowEditing::saveKeepsWhatOthersWroteMeanwhile()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QString, node);
    QFETCH(QString, meanwhile);
    QFETCH(QStringList, edits);
    QFETCH(QString, button);
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    MainWindowFixture f;
    // The ids are needed before the window starts, since the printer's connection is set in
    // between.
    const Organisation o = f.addOrganisation();
    // The connection by which the workstation's jobs find the printer.
    f.exec(QStringLiteral("UPDATE P SET P22 = 'LPT1:' WHERE P1 = %1").arg(o.laser));
    start(f);
    f.showTree(top, devices);
    // From here on the panel holds the values as they were before the other writer.
    f.clickNode(node);

    if (meanwhile == QLatin1String("job")) {
        // Computer, user, printer and connection name rows that exist in the organisation; LPT1:
        // is the connection written to the printer above.
        TZAMRecord job;
        job.computerName = QStringLiteral("PC07");
        job.userName = QStringLiteral("alice");
        job.printerName = QStringLiteral("Laser 1");
        job.anschluss = QStringLiteral("LPT1:");
        job.paperSizeId = 9;
        job.papierHoehe = 297;
        job.papierBreite = 210;
        // Both page counts become 4, the number expected in P12 and P13.
        job.gedruckteSeiten = job.seitenZahl = 4;
        job.blackProzent = 5;
        job.startZeit = job.endZeit = encodeDateTime(2026, 3, 4, 9, 0, 0);
        f.withDatabase([&job](TQuery &q) {
            TJobIntake intake(q);
            // Replaces the sending of notices by an empty function, so that the intake sends none
            // during the test.
            intake.setNoticeSender([](const QString &, const QString &) {});
            intake.zamDBzuordnung(job, TVBM());
        });
    } else if (meanwhile == QLatin1String("routing")) {
        // Registered before the action is triggered: the action opens a modal window, and the
        // function must be ready to work in it while the trigger call is still waiting.
        f.workModal<TRoutingForm>([](TRoutingForm &routing) {
            child<QCheckBox>(routing, "CheckBox1")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(routing, "BitBtn1"), Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        f.control<QAction>("Routing1")->trigger();
        // Proves that the routing window really opened; otherwise the flag would be missing for a
        // reason unrelated to the save.
        QCOMPARE(f.modalWindows, QStringList{QStringLiteral("TRoutingForm")});
    } else {
        f.withDatabase([&meanwhile](TQuery &q) {
            QSqlQuery other(q.database().connection());
            // Inside the lambda, QVERIFY returns only from the lambda. A failing statement is
            // recorded as a failure, but the test goes on to the save.
            QVERIFY(other.exec(meanwhile));
        });
    }
    for (const QString &edit : edits)
        setEdit(f, edit.section(u'=', 0, 0), edit.section(u'=', 1));
    // Two answers for the page price button, which asks twice when the first answer is yes.
    f.dialogs.answers = {true, true};
    QTest::mouseClick(f.control<QPushButton>(button.toLatin1().constData()), Qt::LeftButton);
    // One query shows the saved edit and the foreign change side by side, read from the database
    // and not from the panel.
    QCOMPARE(f.scalar(sql).toString(), stored);
}

// The tests drive real widgets, so the main() made here has to create the application object
// before the first fixture is built.
QTEST_MAIN(TestMainWindowEditing)
#include "tst_mainwindowediting.moc"
