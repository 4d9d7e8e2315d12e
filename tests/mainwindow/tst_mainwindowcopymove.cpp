// Copy and move of elements by the menus and by drag and drop, and the
// tree's context menu.

#include "MainWindowFixture.h"

#include "EventWait.h"
#include "data/Conversions.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTreeView>

namespace {

// Nodes are found by their whole text, so this must match the output's line in the tree character
// for character. It serves as a node that can't be copied and as proof that outputs follow their
// printer.
const QString colourJob = QStringLiteral("1: (2026.03.02 10:00:00 - 2026.03.02 10:00:30) :15");

// The organisation with a second building, South, at the head office.
Organisation startWithSouth(MainWindowFixture &f, int top, int devices)
{
    // South goes in before start(), so the first tree already has it. Tests that insert rows later
    // have to press F5 before they can click the new node.
    const Organisation o = f.addOrganisation();
    f.exec(QStringLiteral("INSERT INTO G (G1, S1, G2) VALUES (3, 2, 'South')"));
    f.start();
    f.forgetStartup();
    // As the tests use it, top 1 puts locations at the top, 2 cost centres and 3 user groups;
    // devices 1 shows printers and 2 computers.
    f.showTree(top, devices);
    return o;
}

void selectNodes(MainWindowFixture &f, const QStringList &texts)
{
    // The first click replaces the old selection and the later ones add to it with Ctrl. An empty
    // list clicks nothing and leaves the old selection, so a caller wanting none must clear it.
    for (qsizetype i = 0; i < texts.size(); ++i)
        f.clickNode(texts[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
}

void trigger(MainWindowFixture &f, const char *item)
{
    f.control<QAction>(item)->trigger();
}

// The middle of a node, brought into view.
QPoint pointOf(MainWindowFixture &f, const QString &text)
{
    // visualRect() depends on the scroll position, so scrolling comes first. A point taken earlier
    // goes stale once the tree scrolls again.
    const QModelIndex node = f.node(text);
    f.tree()->scrollTo(node);
    return f.tree()->visualRect(node).center();
}

void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // `buttons` tells what is held down during the event; a move without the left button in it
    // would not count as dragging.
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons, {});
    QCoreApplication::sendEvent(viewport, &event);
}

// Starts a drag of the selected nodes from `from` as the mouse does. The
// release goes to the drag (or to the message box of a refused one), not to
// the tree.
void startDrag(MainWindowFixture &f, const QString &from)
{
    // A scroll area gets its mouse events through the viewport, and visualRect() counts from there
    // too. Callers select `from` beforehand, as a drag takes the selected nodes.
    QWidget *viewport = f.tree()->viewport();
    const QPoint start = pointOf(f, from);
    // The press marks where the distance is measured from. With a drag distance of 10 the two
    // moves land 20 and 40 pixels below it, both far enough to count.
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // The first move readies the drag, the next one beyond the drag distance starts it.
    for (int step = 1; step <= 2; ++step)
        sendMouse(viewport, QEvent::MouseMove, start + QPoint(0, step * 2 * QApplication::startDragDistance()),
                  Qt::LeftButton);
}

// Drops `data` on the tree at `pos` as a drag that reaches it does.
void drop(MainWindowFixture &f, const QMimeData &data, const QPoint &pos)
{
    QWidget *viewport = f.tree()->viewport();
    // The events merely point to `data`, so the caller keeps it alive until the drop has been
    // handled. Enter, move and drop follow in the order Qt delivers them.
    QDragEnterEvent enter(pos, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent over(pos, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &over);
    // A failure here returns from this helper alone: the drop is not sent and the test is marked
    // failed, but the calling test runs on.
    QVERIFY(over.isAccepted());
    QDropEvent dropped(pos, Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &dropped);
}

// What a drag of these nodes carries.
std::unique_ptr<QMimeData> dragged(MainWindowFixture &f, const QStringList &texts)
{
    QModelIndexList nodes;
    for (const QString &text : texts)
        nodes << f.node(text);
    // mimeData() hands over a new object that the caller must delete, hence the unique_ptr. Asking
    // the tree's own model gives data the tree recognises as its own, unlike a hand-made
    // QMimeData.
    return std::unique_ptr<QMimeData>(f.tree()->model()->mimeData(nodes));
}

QString parentOf(MainWindowFixture &f, const QString &text)
{
    // A node at the top has an invalid parent index, whose data is empty, so the result is then an
    // empty string.
    return f.node(text).parent().data().toString();
}

} // namespace

// Each test builds its own MainWindowFixture as a local variable, so window, buffer and recorded
// messages start afresh, also for each row of a data-driven test.
class TestMainWindowCopyMove : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once per row.
    void refusedCopies_data();
    void refusedCopies();
    void moveRoomOntoAnotherBuilding();
    void moveKeepsTheBufferForAnotherMove();
    void moveWithAnEmptyBuffer();
    void moveOntoANodeThatCannotTakeThem();
    void moveWithoutATarget();
    void dragAndDropMovesTheNodes();
    void dropOutsideEveryNode();
    void dragOfALocationIsRefusedAtOnce();
    void dropFromElsewhereIsNotTaken();
    void contextMenuSelectsTheNodeUnderTheMouse();
    void moveLeavesOutWhatWasDeletedSinceTheCopy_data();
    void moveLeavesOutWhatWasDeletedSinceTheCopy();
};

void TestMainWindowCopyMove::refusedCopies_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("message"); // the key's text, shown once
    QTest::newRow("nothing selected") << 0 << 1 << QStringList{} << "MSG_DIFFELEMENTSCANNOTCOPYBUFFER";
    QTest::newRow("output") << 0 << 0 << QStringList{colourJob} << "MSG_MAINELEMCANNOTBEMOVED";
    QTest::newRow("user group") << 3 << 0 << QStringList{"2:Staff"} << "MSG_MAINELEMCANNOTBEMOVED";
    // Two nodes of the same kind are refused as well, so the reason is what they are and not that
    // they differ.
    QTest::newRow("locations") << 1 << 1 << QStringList{"1:No location", "2:Head office"}
                               << "MSG_MAINELEMCANNOTBEMOVED";
    QTest::newRow("cost centre") << 2 << 1 << QStringList{"2:Sales"} << "MSG_MAINELEMCANNOTBEMOVED";
}

void TestMainWindowCopyMove::refusedCopies()
{
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(QStringList, selected);
    QFETCH(QString, message);
    MainWindowFixture f;
    startWithSouth(f, top, devices);
    // selectNodes() does nothing with an empty list, so a selection left from showing the tree
    // would otherwise be copied.
    if (selected.isEmpty())
        f.tree()->selectionModel()->clearSelection();
    selectNodes(f, selected);
    trigger(f, "Copy1");
    // The column holds the name of the message, not its text. Any name other than this one is
    // taken as MSG_MAINELEMCANNOTBEMOVED, so a row with a third message needs a new case here.
    const QString expected = message == QLatin1String("MSG_DIFFELEMENTSCANNOTCOPYBUFFER")
        ? QString(MSG_DIFFELEMENTSCANNOTCOPYBUFFER)
        : QString(MSG_MAINELEMCANNOTBEMOVED);
    // Guards the comparison below: an empty expected text would match a message box without text.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(f.dialogs.messages, QStringList{expected});

    // The refused copy left the buffer empty.
    f.dialogs.messages.clear();
    // The old messages had to be cleared first, because the whole list is compared and must hold
    // just the one from this move.
    trigger(f, "Move2");
    QCOMPARE(f.dialogs.messages, QStringList{MSG_BUFFEREMPTY});
}

void TestMainWindowCopyMove::moveRoomOntoAnotherBuilding()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("2:Room 1"));
    trigger(f, "Copy2");
    // The move takes what to move from the buffer and where to from the selection, so the target
    // is clicked after the copy.
    f.clickNode(QStringLiteral("3:South"));
    trigger(f, "Move1");

    QCOMPARE(f.dialogs.messages, QStringList());
    // 3 is the id of South, the building now stored in the room's row.
    QCOMPARE(f.scalar(QStringLiteral("SELECT G1 FROM R WHERE R1 = %1").arg(o.room1)).toInt(), 3);
    // The room takes its printers and their outputs along.
    QCOMPARE(parentOf(f, QStringLiteral("2:Room 1")), QStringLiteral("3:South"));
    QCOMPARE(parentOf(f, QStringLiteral("2:Laser 1")), QStringLiteral("2:Room 1"));
    QCOMPARE(parentOf(f, colourJob), QStringLiteral("2:Laser 1"));
    // The target stays selected after the move, not the room that was moved.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("3:South"));
}

void TestMainWindowCopyMove::moveKeepsTheBufferForAnotherMove()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 2, 2);
    // Computers and printers of a cost centre get another one and keep their room.
    f.exec(QStringLiteral("INSERT INTO K (K1, K2) VALUES (3, 'Logistics')"));
    // The cost centre was written straight to the database, so the tree must be read again before
    // its node can be clicked.
    QTest::keyClick(f.tree(), Qt::Key_F5);
    f.clickNode(QStringLiteral("2:PC07"));
    trigger(f, "Copy1");
    f.clickNode(QStringLiteral("3:Logistics"));
    trigger(f, "Move1");
    QCOMPARE(parentOf(f, QStringLiteral("2:PC07")), QStringLiteral("3:Logistics"));
    // There is no second copy before this move; it works because the first one left the buffer
    // filled.
    f.clickNode(QStringLiteral("1:No cost centre"));
    trigger(f, "Move1");
    QCOMPARE(parentOf(f, QStringLiteral("2:PC07")), QStringLiteral("1:No cost centre"));
    // Room and cost centre are read as one text. Room 1 has the id 2 and "No cost centre" the id
    // 1, so "2/1" is expected: the room unchanged, the cost centre new.
    QCOMPARE(f.scalar(QStringLiteral("SELECT R1 || '/' || K1 FROM C WHERE C1 = %1").arg(o.pc07)).toString(),
             QStringLiteral("%1/1").arg(o.room1));
}

void TestMainWindowCopyMove::moveWithAnEmptyBuffer()
{
    MainWindowFixture f;
    startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("3:South"));
    // The spy is set up after the window has started and the node is clicked, so it counts the
    // rebuilds of the move alone.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    trigger(f, "Move1");
    QCOMPARE(f.dialogs.messages, QStringList{MSG_BUFFEREMPTY});
    QCOMPARE(rebuilds.count(), 0);
}

void TestMainWindowCopyMove::moveOntoANodeThatCannotTakeThem()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 1, 2);
    f.clickNode(QStringLiteral("2:PC07"));
    // The computer is copied while the tree shows computers; the radio group then switches to
    // printers, which makes Laser 1 available as a target.
    trigger(f, "Copy1");
    // The buffer outlives a change of shape.
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    // Created after the switch to printers, so that a rebuild caused by the switch is not counted
    // as the move's.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    trigger(f, "Move1");
    QCOMPARE(f.dialogs.messages, QStringList{MSG_COMPUTER + u' ' + MSG_ELEMENTCANNOTBEASSIGNED});
    // A refusal by the target still rebuilds the tree once, whereas an empty buffer or a missing
    // target leaves it alone.
    QCOMPARE(rebuilds.count(), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT R1 || '/' || K1 FROM C WHERE C1 = %1").arg(o.pc07)).toString(),
             QStringLiteral("%1/%2").arg(o.room1).arg(o.sales));
}

void TestMainWindowCopyMove::moveWithoutATarget()
{
    MainWindowFixture f;
    startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    trigger(f, "Copy1");
    // The buffer holds the printer, but no node is selected as its target. The message is the one
    // for an unsuitable target, with the kind of element in front.
    f.tree()->selectionModel()->clearSelection();
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    trigger(f, "Move1");
    QCOMPARE(f.dialogs.messages, QStringList{MSG_PRINTER + u' ' + MSG_ELEMENTCANNOTBEASSIGNED});
    QCOMPARE(rebuilds.count(), 0);
}

void TestMainWindowCopyMove::dragAndDropMovesTheNodes()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 1, 1);
    f.exec(QStringLiteral("INSERT INTO R (R1, G1, R2) VALUES (4, 3, 'Store')"));
    QTest::keyClick(f.tree(), Qt::Key_F5);
    selectNodes(f, {QStringLiteral("2:Laser 1"), QStringLiteral("3:Ink 2")});
    // Built before the drag starts, while both nodes are selected; the drop below is given this
    // object as what the drag carries.
    const std::unique_ptr<QMimeData> data = dragged(f, {QStringLiteral("2:Laser 1"), QStringLiteral("3:Ink 2")});

    // The drag copies the printers and leaves no node selected.
    startDrag(f, QStringLiteral("3:Ink 2"));
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.selectedNodeText(), QString());
    QVERIFY(f.tree()->selectionModel()->selectedIndexes().isEmpty());

    // Counts from here on, so what the drag itself did to the tree is left out.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    drop(f, *data, pointOf(f, QStringLiteral("4:Store")));
    QCOMPARE(f.dialogs.messages, QStringList());
    // Both printers must be in room 4. Had one stayed in room 2, the text would contain a 2; since
    // both values are equal, the order of the rows doesn't matter.
    QCOMPARE(f.scalar(QStringLiteral("SELECT group_concat(R1) FROM P WHERE P1 IN (%1, %2)").arg(o.laser).arg(o.ink))
                 .toString(),
             QStringLiteral("4,4"));
    QCOMPARE(parentOf(f, QStringLiteral("3:Ink 2")), QStringLiteral("4:Store"));
    // The node shown last is shown again, in its new place.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("3:Ink 2"));
    QVERIFY(f.control<QGroupBox>("PrinterGroupBox")->isVisible());
    QCOMPARE(rebuilds.count(), 2);
}

void TestMainWindowCopyMove::dropOutsideEveryNode()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    const std::unique_ptr<QMimeData> data = dragged(f, {QStringLiteral("2:Laser 1")});
    startDrag(f, QStringLiteral("2:Laser 1"));
    // Taken after the drag has begun, so a difference later could come from the drop alone.
    const QStringList before = f.treeLines();
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    // Five pixels above the lower edge of the viewport. The test needs the tree to end above that
    // point, or the drop would hit a node. drop() also checks that the move over this empty space
    // is accepted.
    drop(f, *data, QPoint(f.tree()->viewport()->width() / 2, f.tree()->viewport()->height() - 5));
    QCOMPARE(rebuilds.count(), 0);
    QCOMPARE(f.treeLines(), before);
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.scalar(QStringLiteral("SELECT R1 FROM P WHERE P1 = %1").arg(o.laser)).toInt(), o.room1);
}

void TestMainWindowCopyMove::dragOfALocationIsRefusedAtOnce()
{
    MainWindowFixture f;
    startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("2:Head office"));
    // The drag runs into the same refusal as the menu's copy, so the message appears before
    // anything is dropped.
    startDrag(f, QStringLiteral("2:Head office"));
    QCOMPARE(f.dialogs.messages, QStringList{MSG_MAINELEMCANNOTBEMOVED});
    // Nothing is dragged; the node stays selected.
    QCOMPARE(f.selectedNodeText(), QStringLiteral("2:Head office"));
}

void TestMainWindowCopyMove::dropFromElsewhereIsNotTaken()
{
    MainWindowFixture f;
    const Organisation o = startWithSouth(f, 1, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    // Fills the buffer, so that a drop wrongly taken would move the printer. With an empty buffer
    // the last check would pass for the wrong reason.
    trigger(f, "Copy1");
    // The same texts, but not dragged from this tree.
    QMimeData foreign;
    foreign.setData(QStringLiteral("application/x-zamolin-tree-nodes"), "2:Laser 1");
    QWidget *viewport = f.tree()->viewport();
    const QPoint pos = pointOf(f, QStringLiteral("3:Room 2"));
    // The events are sent by hand because drop() insists on the move being accepted, and here it
    // must be refused.
    QDragMoveEvent over(pos, Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &over);
    QVERIFY(!over.isAccepted());
    // Qt would not deliver a drop after a refused move. Sending it all the same checks that the
    // drop is turned down by itself.
    QDropEvent dropped(pos, Qt::MoveAction, &foreign, Qt::LeftButton, {});
    QCoreApplication::sendEvent(viewport, &dropped);
    QCOMPARE(f.scalar(QStringLiteral("SELECT R1 FROM P WHERE P1 = %1").arg(o.laser)).toInt(), o.room1);
}

void TestMainWindowCopyMove::contextMenuSelectsTheNodeUnderTheMouse()
{
    MainWindowFixture f;
    startWithSouth(f, 1, 1);
    // Two nodes are selected so that the right click has something to reduce; afterwards just the
    // one under the mouse may remain.
    selectNodes(f, {QStringLiteral("2:Room 1"), QStringLiteral("3:Room 2")});
    const QPoint pos = pointOf(f, QStringLiteral("3:Room 2"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, f.tree()->viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(f.tree()->viewport(), &event);
    auto *menu = f.control<QMenu>("PopupMenu1");
    // Waits with a time limit, as the menu need not be visible yet when sendEvent() returns.
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), eventWaitMs);
    menu->close();
    QCOMPARE(f.tree()->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(f.selectedNodeText(), QStringLiteral("3:Room 2"));
    // The edit field shows that the details follow the selection, not just the highlighting in the
    // tree.
    QCOMPARE(f.control<QLineEdit>("RaumEdit1")->text(), QStringLiteral("Room 2"));
}

void TestMainWindowCopyMove::moveLeavesOutWhatWasDeletedSinceTheCopy_data()
{
    QTest::addColumn<int>("devices");    // the locations shown with printers (1) or computers (2)
    QTest::addColumn<QString>("copied"); // its element's id is the next free one after the deletion
    QTest::addColumn<QString>("deleted"); // a node, or "manufacturer N" for a line of the manufacturers
    QTest::addColumn<QString>("newItem");
    // The three rows delete the copied element directly, through the room that contains it, and
    // through its manufacturer.
    QTest::newRow("its node deleted") << 2 << "2:PC07" << "2:PC07" << "Computer1";
    QTest::newRow("deleted with its room") << 2 << "2:PC07" << "2:Room 1" << "Computer1";
    QTest::newRow("deleted with its manufacturer") << 1 << "3:Ink 2" << "manufacturer 2" << "Printer1";
}

void TestMainWindowCopyMove::moveLeavesOutWhatWasDeletedSinceTheCopy()
{
    QFETCH(int, devices);
    QFETCH(QString, copied);
    QFETCH(QString, deleted);
    QFETCH(QString, newItem);
    MainWindowFixture f;
    startWithSouth(f, 1, devices);
    f.clickNode(copied);
    trigger(f, "Copy1");
    // Must be set before the deletion, which takes this as the yes to its question.
    f.dialogs.answers = {true};
    if (deleted.startsWith(QLatin1String("manufacturer"))) {
        // For "manufacturer 2" section() gives "2", and since rows count from 0 this is the third
        // line of the list.
        f.control<QListWidget>("HerstellerListBox")->setCurrentRow(deleted.section(u' ', 1).toInt());
        QTest::mouseClick(f.control<QPushButton>("DeleteHerstBitBtn"), Qt::LeftButton);
    } else {
        f.clickNode(deleted);
        trigger(f, "Delete2");
    }
    // A new element takes the freed id, at the top of the tree (in room 1).
    f.showTree(0, devices);
    // The temporary byte array lives until the call has returned, so the pointer stays valid for
    // trigger().
    trigger(f, newItem.toLatin1().constData());
    const bool printers = devices == 1;
    const QString table = printers ? QStringLiteral("P") : QStringLiteral("C");
    // For "2:PC07" this gives " FROM C WHERE C1 = 2", for "3:Ink 2" " FROM P WHERE P1 = 3". Both
    // queries below share it.
    const QString ofCopied = QStringLiteral(" FROM %1 WHERE %2 = %3").arg(table, table + u'1').arg(getIDFromString(copied));
    const QString name = printers ? QStringLiteral("SELECT P2") : QStringLiteral("SELECT C3");
    // Proves that the new element really got the freed id. Otherwise the rest would not show
    // whether the buffer confuses the new element with the deleted one.
    QCOMPARE(f.scalar(name + ofCopied).toString(), MSG_NEW.str());

    f.showTree(1, devices);
    f.clickNode(QStringLiteral("3:Room 2"));
    // Drops whatever the deletion and the new element reported, so the comparison sees the move
    // alone.
    f.dialogs.messages.clear();
    trigger(f, "Move1");
    // The id exists again, yet the buffer counts as empty: its one entry went with the deleted
    // element.
    QCOMPARE(f.dialogs.messages, QStringList{MSG_BUFFEREMPTY});
    // The new element is still in room 1; a buffer that went by the id alone would have moved it
    // to room 3.
    QCOMPARE(f.scalar(QStringLiteral("SELECT R1") + ofCopied).toInt(), 1);
}

// Creates the application object that widgets need and runs the test slots. The moc file is
// included below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestMainWindowCopyMove)
#include "tst_mainwindowcopymove.moc"
