// The routing window: its lists with the preselected pair, the pair chosen by
// a click, and saving and deleting the links.

#include "MainWindowFixture.h"

#include "DatabaseBuilder.h"
#include "RefusedChange.h"
#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "mainwindow/RoutingUnit.h"
#include "widgets/ModalWindows.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>

namespace {

// Gives the text of the list's current line, or an empty string when no line is current, so a lost
// selection shows up as a failed comparison and not as a null dereference.
QString selectedLine(QWidget &window, const char *list)
{
    const QListWidgetItem *item = child<QListWidget>(window, list)->currentItem();
    return item ? item->text() : QString();
}

// Opens the routing window through the menu item; `work` runs while it is shown.
bool openRouting(MainWindowFixture &f, const std::function<void(TRoutingForm &window)> &work,
                 const char *menuItem = "Routing1")
{
    // Stays false when the menu item brings up no dialog. Callers check it because the comparisons
    // inside `work` would otherwise be skipped without a failure.
    bool opened = false;
    // The handler borrows `opened` and `work` by reference, so it has to run inside the trigger()
    // call below. A failing QCOMPARE in `work` leaves only that lambda: the failure is recorded,
    // and the window is still hidden here.
    setModalHandler([&](QDialog &window) {
        opened = true;
        window.show();
        // The cast is unchecked, so `menuItem` must be one that opens the routing window.
        work(static_cast<TRoutingForm &>(window));
        window.hide();
        return int(QDialog::Accepted);
    });
    f.control<QAction>(menuItem)->trigger();
    return opened;
}

// Sets both radio groups before the click, since they decide which nodes can be clicked. `node` is
// the full node text, id and name, such as "2:Laser 1".
void showPrinter(MainWindowFixture &f, const QString &node)
{
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(0);
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    f.clickNode(node);
}

// Sets only the first group; the second keeps the value that an earlier showPrinter gave it.
// Called after showPrinter, it leaves both a printer and a user as last shown.
void showUser(MainWindowFixture &f, const QString &node)
{
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(3);
    f.clickNode(node);
}

// Sends mouse events instead of calling the slot, so the connection between the button and its
// slot is tested as well.
void click(QWidget &window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Puts the texts in as they are, without a validator having a say, which lets a test enter
// something like "x1,5 EUR". Only the wanted radio button is checked; the other one goes off
// because the two exclude each other.
void setLimits(QWidget &window, const QString &limit, bool perPage, const QString &min, const QString &max)
{
    child<QLineEdit>(window, "Edit1")->setText(limit);
    child<QRadioButton>(window, perPage ? "RadioButton2" : "RadioButton1")->setChecked(true);
    child<QLineEdit>(window, "Edit2")->setText(min);
    child<QLineEdit>(window, "Edit3")->setText(max);
}

// The order is limit, minimum, maximum, the same as the text arguments of setLimits, so an
// unlinked pair reads "0", "0", "0".
QStringList edits(QWidget &window)
{
    return {child<QLineEdit>(window, "Edit1")->text(), child<QLineEdit>(window, "Edit2")->text(),
            child<QLineEdit>(window, "Edit3")->text()};
}

// The program with the organisation, started, Laser 1 and alice shown last.
struct Routing
{
    Routing()
    {
        // The rows must be in the database before the program starts, and the two nodes can be
        // clicked only after it. The last printer and user shown are what the routing window
        // preselects.
        o = f.addOrganisation();
        f.start();
        showPrinter(f, QStringLiteral("2:Laser 1"));
        showUser(f, QStringLiteral("%1:alice").arg(o.alice));
    }

    // The links as "printer user limit per-page min max", by id.
    QString links()
    {
        // The inner SELECT sorts by id before the rows are joined, which keeps the text comparable
        // when there are several links. GROUP_CONCAT over no rows gives NULL, so IFNULL turns "no
        // links" into an empty string. Example: printer 2, user 2, limit 5 per page, no minimum or
        // maximum reads "2 2 5.0 1 0 0".
        return f.scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(N2 || ' ' || N3 || ' ' || N4 || ' ' || N5 || ' ' "
                                       "|| N6 || ' ' || N7, '; '), '') FROM (SELECT * FROM N ORDER BY N1)"))
            .toString();
    }
    // Through the window's connection, which holds the database open.
    void addLink(int printer, int user, double limit, int min, int max, bool perPage = false)
    {
        DatabaseBuilder(f.window().query()).routing(printer, user, [&](TRouting &link) {
            link.kostenLimit = limit;
            link.proSeite = perPage;
            link.minSeiten = min;
            link.maxSeiten = max;
        });
    }
    // The flag is a column of the user's row, not of the link, so it can be set while links() is
    // empty.
    bool aliceOnlyFavourable() { return f.scalar(QStringLiteral("SELECT U4 FROM U WHERE U1 = %1").arg(o.alice)).toBool(); }

    MainWindowFixture f;
    Organisation o;
};

} // namespace

// Each test builds its own Routing, so no test sees the links another one left. Qt Test runs a
// test once for every row of the function with the same name and the ending _data, again with a
// new Routing each time.
class TestRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsAndLists();
    void preselection_data();
    void preselection();
    void clickChoosesPair();
    void save_data();
    void save();
    void saveAfterDeletingInsertsAgain();
    void saveWithEmptyListDoesNothing();
    void saveKeepsWhatOthersWroteMeanwhile();
    void saveAfterARefusedSaveStoresItAll_data();
    void saveAfterARefusedSaveStoresItAll();
    void deleteLink();
    void deleteAllLinks_data();
    void deleteAllLinks();
};

void TestRouting::captionsAndLists()
{
    Routing r;
    const bool opened = openRouting(r.f, [&](TRoutingForm &w) {
        QCOMPARE(w.windowTitle(), QStringLiteral("Routing"));
        QCOMPARE(w.size(), QSize(489, 475));
        // Reads the caption through the "text" property, so one helper serves labels, radio
        // buttons, check boxes and push buttons. The name must exist, as the found widget is used
        // at once.
        const auto text = [&w](const char *name) { return w.findChild<QWidget *>(QLatin1String(name))->property("text").toString(); };
        QCOMPARE(text("Label1"), QString(MSG_PRINTER));
        QCOMPARE(text("Label2"), QString(MSG_USER));
        QCOMPARE(text("Label3"), MSG_COSTSLIMIT);
        QCOMPARE(text("Label4"), QString(MSG_CURRENCY));
        QCOMPARE(text("RadioButton1"), MSG_PRINTJOBCOST);
        QCOMPARE(text("RadioButton2"), MSG_PAGE.str() + QLatin1Char(' ') + MSG_COSTS.str());
        QCOMPARE(text("Label5"), MSG_MINVOLUMES);
        QCOMPARE(text("Label6"), QString(MSG_PAGES));
        QCOMPARE(text("Label7"), MSG_MAXVOLUMES);
        QCOMPARE(text("Label8"), QString(MSG_PAGES));
        QCOMPARE(text("CheckBox1"), MSG_ONLYMOSTFAVORABLEPOS);
        QCOMPARE(text("BitBtn1"), QString(MSG_SAVE));
        QCOMPARE(text("BitBtn3"), MSG_DELETEROUTLINK);
        QCOMPARE(text("BitBtn4"), MSG_DELETEALLROUTLINKS);
        QCOMPARE(text("BitBtn2"), QStringLiteral("OK"));
        // The virtual printer Ink 2 is not routed.
        QCOMPARE(listItems(child<QListWidget>(w, "ListBox1")),
                 (QStringList{"1:No printer", QStringLiteral("%1:Laser 1").arg(r.o.laser),
                              QStringLiteral("%1:Plain 3").arg(r.o.plain)}));
        QCOMPARE(listItems(child<QListWidget>(w, "ListBox2")),
                 (QStringList{"1:No user", QStringLiteral("%1:alice").arg(r.o.alice)}));
        for (const char *picture : {"Image1", "Image2", "Image3"})
            QVERIFY(!child<QLabel>(w, picture)->pixmap().isNull());
        // The OK button has to hide the window by itself; this is checked here, before openRouting
        // hides it anyway.
        click(w, "BitBtn2");
        QVERIFY(!w.isVisible());
    });
    QVERIFY(opened);
}

// The ids are written out because these rows are built before a Routing exists: Laser 1 is 2, Ink
// 2 is 3 and alice is 2. When the thing last shown has no line in its list, the line with id 1 is
// expected instead.
void TestRouting::preselection_data()
{
    QTest::addColumn<QString>("printerShown");
    QTest::addColumn<bool>("deleteAlice");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("user");
    QTest::newRow("printer and user shown") << "2:Laser 1" << false << "2:Laser 1" << "2:alice";
    QTest::newRow("user deleted meanwhile") << "2:Laser 1" << true << "2:Laser 1" << "1:No user";
    QTest::newRow("virtual printer shown") << "3:Ink 2" << false << "1:No printer" << "2:alice";
}

void TestRouting::preselection()
{
    QFETCH(QString, printerShown);
    QFETCH(bool, deleteAlice);
    QFETCH(QString, printer);
    QFETCH(QString, user);
    Routing r;
    // Replaces the Laser 1 that the constructor showed. The user is shown again afterwards because
    // showPrinter switches the first radio group away from the users.
    showPrinter(r.f, printerShown);
    showUser(r.f, QStringLiteral("2:alice"));
    // The row goes after alice was shown but before the window opens, so the program still
    // remembers a user whom the list no longer contains.
    if (deleteAlice)
        r.f.exec(QStringLiteral("DELETE FROM U WHERE U1 = %1").arg(r.o.alice));
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        QCOMPARE(selectedLine(w, "ListBox1"), printer);
        QCOMPARE(selectedLine(w, "ListBox2"), user);
        // The pair that the lists show is the pair a save stores.
        QCOMPARE(QStringLiteral("%1:%2").arg(w.pair().printer().id).arg(w.pair().printer().bezeichnung.str()), printer);
        QCOMPARE(QStringLiteral("%1:%2").arg(w.pair().user().id).arg(w.pair().user().userName.str()), user);
    }, "Routing2"));
}

void TestRouting::clickChoosesPair()
{
    Routing r;
    // The link belongs to Plain 3 while Laser 1 is preselected, so its values may appear only
    // after the click on the other printer.
    r.addLink(r.o.plain, r.o.alice, 2.5, 10, 200, true);
    // Set without a link for the preselected pair: CheckBox1 must follow the user even where the
    // three edits show zeros.
    r.f.exec(QStringLiteral("UPDATE U SET U4 = 1 WHERE U1 = %1").arg(r.o.alice));
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        // Laser 1 and alice have no link: zeros, and the radio buttons as they were.
        QCOMPARE(edits(w), (QStringList{"0", "0", "0"}));
        QVERIFY(child<QRadioButton>(w, "RadioButton1")->isChecked());
        QVERIFY(child<QCheckBox>(w, "CheckBox1")->isChecked());
        auto *printers = child<QListWidget>(w, "ListBox1");
        // A list widget receives mouse events in its viewport, so the click goes there, to the
        // middle of the line. Lines count from 0: "No printer", Laser 1, then Plain 3 as item 2.
        QTest::mouseClick(printers->viewport(), Qt::LeftButton, {}, printers->visualItemRect(printers->item(2)).center());
        // The stored 2.5 is shown with a decimal comma.
        QCOMPARE(edits(w), (QStringList{"2,5", "10", "200"}));
        QVERIFY(child<QRadioButton>(w, "RadioButton2")->isChecked());
        QCOMPARE(w.pair().link().printerId, r.o.plain);
    }));
}

// `links` is the whole link table expected after the save, in the format of Routing::links(). A
// pair with limit, minimum and maximum all zero is kept as no row at all, so such a save stores
// nothing or removes the row that was there.
void TestRouting::save_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<bool>("perPage");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("favourable");
    QTest::addColumn<QString>("links");
    const QString laserAlice = QStringLiteral("2 2 ");
    QTest::newRow("no link, all zero: nothing stored") << false << "0" << false << "0" << "0" << false << "";
    QTest::newRow("no link, limit 5 per page") << false << "5" << true << "0" << "0" << false
                                               << laserAlice + "5.0 1 0 0";
    // Characters that do not belong to a number are dropped: "x1,5 EUR" is stored as 1.5 and "1a0"
    // as 10, while an empty maximum counts as 0.
    QTest::newRow("no link, letters dropped") << false << "x1,5 EUR" << false << "1a0" << "" << false
                                              << laserAlice + "1.5 0 10 0";
    QTest::newRow("link updated") << true << "7,25" << false << "5" << "50" << false << laserAlice + "7.25 0 5 50";
    QTest::newRow("link, all zero: deleted") << true << "0" << false << "0" << "0" << false << "";
    // The flag is saved with the user even though the zeros leave no link to store.
    QTest::newRow("user flag saved with all zero") << false << "0" << false << "0" << "0" << true << "";
}

void TestRouting::save()
{
    QFETCH(bool, linked);
    QFETCH(QString, limit);
    QFETCH(bool, perPage);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, favourable);
    QFETCH(QString, links);
    Routing r;
    // The starting values 3, 1 and 2 differ from those in the rows, so an update that did not
    // happen would show.
    if (linked)
        r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        setLimits(w, limit, perPage, min, max);
        child<QCheckBox>(w, "CheckBox1")->setChecked(favourable);
        click(w, "BitBtn1");
    }));
    QCOMPARE(r.links(), links);
    QCOMPARE(r.aliceOnlyFavourable(), favourable);
}

void TestRouting::saveAfterDeletingInsertsAgain()
{
    Routing r;
    r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        // All zeros delete the stored link while the window stays open. The second save must then
        // insert a new row, since an update would find no row to change.
        setLimits(w, "0", false, "0", "0");
        click(w, "BitBtn1");
        QCOMPARE(r.links(), QString());
        setLimits(w, "4", false, "0", "9");
        click(w, "BitBtn1");
    }));
    QCOMPARE(r.links(), QStringLiteral("2 2 4.0 0 0 9"));
}

void TestRouting::saveWithEmptyListDoesNothing()
{
    Routing r;
    // Removes the "No user" row along with alice, so the user list is empty and the window has no
    // user to pair. Save and delete must then both do nothing.
    r.f.exec(QStringLiteral("DELETE FROM U"));
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        QCOMPARE(child<QListWidget>(w, "ListBox2")->count(), 0);
        setLimits(w, "5", true, "1", "2");
        click(w, "BitBtn1");
        click(w, "BitBtn3");
    }));
    QCOMPARE(r.links(), QString());
}

void TestRouting::saveKeepsWhatOthersWroteMeanwhile()
{
    Routing r;
    r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        // Another workstation moves alice to another group, gives her a
        // remark and the link another maximum.
        r.f.withDatabase([&](TQuery &q) {
            // Plain SQL goes past the window's own objects, so the window still holds the old
            // group, remark and maximum when it saves.
            QSqlQuery other(q.database().connection());
            QVERIFY(other.exec(QStringLiteral("UPDATE U SET U3 = 'Night shift', E1 = 1 WHERE U1 = %1").arg(r.o.alice)));
            QVERIFY(other.exec(QStringLiteral("UPDATE N SET N7 = 99")));
        });
        // Only the limit and the flag are touched, not the other edits as setLimits would do. The
        // save may write just what was changed here: the limit becomes 7, the minimum stays 1, and
        // the maximum stays at the 99 written meanwhile although the window loaded 2.
        child<QLineEdit>(w, "Edit1")->setText(QStringLiteral("7"));
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        click(w, "BitBtn1");
    }));
    QCOMPARE(r.links(), QStringLiteral("2 2 7.0 0 1 99"));
    QCOMPARE(r.f.scalar(QStringLiteral("SELECT U3 || '|' || E1 || '|' || U4 FROM U WHERE U1 = %1").arg(r.o.alice))
                 .toString(),
             QStringLiteral("Night shift|1|1"));
}

void TestRouting::saveAfterARefusedSaveStoresItAll_data()
{
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QString>("change"); // the change of the link that the database refuses
    QTest::addColumn<bool>("atCommit");
    // Refusal at the statement stops the link change itself. At the commit the statements have
    // already succeeded, and everything must be undone at the end.
    QTest::newRow("new link refused") << false << "INSERT" << false;
    QTest::newRow("new link refused at the commit") << false << "INSERT" << true;
    QTest::newRow("changed link refused at the commit") << true << "UPDATE" << true;
}

void TestRouting::saveAfterARefusedSaveStoresItAll()
{
    QFETCH(bool, linked);
    QFETCH(QString, change);
    QFETCH(bool, atCommit);
    Routing r;
    if (linked)
        r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    const QString before = r.links();
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        setLimits(w, "7", true, "5", "50");
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        {
            // The inner block limits the refusal to the first save; once the object is gone, the
            // click further down must succeed.
            const RefusedChange refused(r.f.window().query().database().connection(), change, QStringLiteral("N"),
                                        atCommit ? RefusedChange::At::Commit : RefusedChange::At::Statement);
            // Calls the slot directly because the exception has to reach this check; Qt does not
            // support exceptions thrown through its signal and event delivery.
            QVERIFY_THROWS_EXCEPTION(EngineError, w.BitBtn1Click());
        }
        QCOMPARE(r.links(), before);
        // The user's flag and the link are stored together or not at all, so refusing the link
        // must leave the flag unset too.
        QVERIFY(!r.aliceOnlyFavourable());
        // The window still shows what was typed, and the next save stores all of it.
        QVERIFY(child<QCheckBox>(w, "CheckBox1")->isChecked());
        // Nothing is typed again. Had the refused save marked its values as stored, this one would
        // find nothing to change, or would update a link that was never inserted.
        click(w, "BitBtn1");
    }));
    QCOMPARE(r.links(), QStringLiteral("2 2 7.0 1 5 50"));
    QVERIFY(r.aliceOnlyFavourable());
}

void TestRouting::deleteLink()
{
    Routing r;
    // A second link of the same user, which must survive: deletion goes by the pair, not by the
    // user alone.
    r.addLink(r.o.plain, r.o.alice, 1, 1, 1);
    r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    // Drops the questions asked up to now, so the last check proves that deleting a single link
    // asks none.
    r.f.dialogs.questions.clear();
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        QCOMPARE(edits(w), (QStringList{"3", "1", "2"}));
        click(w, "BitBtn3");
        QCOMPARE(edits(w), (QStringList{"0", "0", "0"}));
        QVERIFY(!w.pair().hasLink());
    }));
    QCOMPARE(r.links(), QStringLiteral("4 2 1.0 0 1 1"));
    QVERIFY(r.f.dialogs.questions.isEmpty());
}

void TestRouting::deleteAllLinks_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestRouting::deleteAllLinks()
{
    QFETCH(bool, answer);
    Routing r;
    r.addLink(r.o.plain, r.o.alice, 1, 1, 1);
    r.addLink(r.o.laser, r.o.alice, 3, 1, 2);
    const QString before = r.links();
    r.f.dialogs.questions.clear();
    // The answer has to be in place before the click, as the question is answered while the click
    // is handled.
    r.f.dialogs.answers = {answer};
    QVERIFY(openRouting(r.f, [&](TRoutingForm &w) {
        click(w, "BitBtn4");
        // After "yes" the window must also forget the link it shows; after "no" it keeps the 3, 1,
        // 2 of Laser 1 and alice.
        QCOMPARE(edits(w), answer ? (QStringList{"0", "0", "0"}) : (QStringList{"3", "1", "2"}));
    }));
    // Comparing the whole list shows that exactly one question was asked, whatever the answer.
    QCOMPARE(r.f.dialogs.questions, QStringList{MSG_SUREDELETEA.str()});
    QCOMPARE(r.links(), answer ? QString() : before);
}

QTEST_MAIN(TestRouting)
#include "tst_routing.moc"
