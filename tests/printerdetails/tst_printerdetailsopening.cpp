/*
 * Drives two routes from the main window's tree to a modal window, a double click on a node and a
 * triggered menu action. Each test adds the organisation before start() and sets a radio group
 * before it clicks a node. The first test replaces the modal handler to look at the dialog itself,
 * the second reads the names collected in modalWindows.
 */
#include "DatabaseBuilder.h"
#include "MainWindowFixture.h"

#include "data/UnitVariables.h"
#include "printerdetails/PrinterDetailsUnit.h"
#include "widgets/ModalWindows.h"
#include "widgets/TRadioGroup.h"

#include <QAction>
#include <QTreeView>

// The main window opens the printer details window for a printer node and
// renews the node when it closes.

class TestPrinterDetailsOpening : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void doubleClickOnPrinter();
    void menuItemOnOtherNode();
};

void TestPrinterDetailsOpening::doubleClickOnPrinter()
{
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    f.withDatabase([&](TQuery &q) {
        DatabaseBuilder rows(q);
        rows.install(o.plain, rows.consumableType(roles::tonerBlack, QStringLiteral("Toner")));
    });
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    QString shown;
    // Takes the place of the modal run: the window is shown, its title kept, and it is closed
    // again before the double click returns.
    setModalHandler([&](QDialog &window) {
        window.show();
        shown = window.windowTitle();
        window.close();
        return 0;
    });
    const QString node = QString::number(o.plain) + QStringLiteral(":Plain 3");
    f.clickNode(node);
    const QModelIndex index = f.tree()->currentIndex();
    QTest::mouseDClick(f.tree()->viewport(), Qt::LeftButton, {}, f.tree()->visualRect(index).center());
    // The handler refers to the local `shown`, so it is removed before this function ends.
    setModalHandler({});
    QCOMPARE(shown, QStringLiteral("HP  -  Plain 3"));
    // A real consumable was selected on closing: the printer is ready for cost calculation.
    QCOMPARE(f.tree()->currentIndex().data(Qt::UserRole).toInt(), 14);
    QCOMPARE(f.selectedNodeText(), node);
    QVERIFY(aktPrinter->kostenRechnungBereit);
}

void TestPrinterDetailsOpening::menuItemOnOtherNode()
{
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    f.start();
    f.control<TRadioGroup>("Node2RadioGroup")->setItemIndex(1);
    // Dropped so that the comparison sees only what the action opens.
    f.modalWindows.clear();
    f.clickNode(QString::number(o.plain) + QStringLiteral(":Plain 3"));
    f.control<QAction>("PrinterSUPs1")->trigger();
    QCOMPARE(f.modalWindows, QStringList{QStringLiteral("TPrinterDetailsForm")});
    f.modalWindows.clear();
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(3);
    f.clickNode(QStringLiteral("1:No user group"));
    // With a user group node selected, the action must open no modal window.
    f.control<QAction>("PrinterSUPs2")->trigger();
    QVERIFY(f.modalWindows.isEmpty());
}

QTEST_MAIN(TestPrinterDetailsOpening)
#include "tst_printerdetailsopening.moc"
