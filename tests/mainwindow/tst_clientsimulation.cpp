// The simulated print job: the record built from this workstation, and the
// demonstration button that hands it to the job intake.

#include "MainWindowFixture.h"

#include "jobs/ClientSimulation.h"
#include "data/UnitVariables.h"
#include "platform/WorkstationIdentity.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>

// Checks the simulated print job on two levels: first the bare record, then a click on Button1
// with its effect on the database, the tree and the dialogs. The record case needs no window; the
// other three each start the program in a fixture of their own, so their row counts begin from a
// known state. demoCostControl and demoRouting steer what a click does, and the cases set them
// after start() and before the click. costControlAnsweredNoProducesNothing() leaves
// demoCostControl alone and expects the question to appear.
class TestClientSimulation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordHoldsIdentityAndJobValues();
    void buttonStoresOneJobPerClick();
    void costControlAnsweredNoProducesNothing();
    void routingNoticeComesFirst();
};

void TestClientSimulation::recordHoldsIdentityAndJobValues()
{
    const TZAMRecord r = simulatedJobRecord();
    const QString computer = getComputerName();
    QCOMPARE(r.version.str(), QStringLiteral("1.0"));
    QCOMPARE(r.computerName.str(), computer);
    // The record holds at most 40 characters of the user name and 50 of the system, work group and
    // domain, so the expected values are cut to the same lengths.
    QCOMPARE(r.userName.str(), getWindowsUserName().left(40));
    QCOMPARE(r.macAdresse.str(), getMACAddress());
    QCOMPARE(r.ipAdresse.str(), getLocalIP());
    QCOMPARE(r.betriebssystem.str(), getWindowsVersion().left(50));
    QCOMPARE(r.arbeitsgruppe.str(), getWorkGroup().left(50));
    QCOMPARE(r.domaene.str(), getDomainName().left(50));
    QCOMPARE(r.anschlussReal.str(), computer + QStringLiteral(",LPT1:"));
    QCOMPARE(r.anschluss.str(), computer + QStringLiteral(",LPT1:"));
    // The date in 2020 only shows that a real time was filled in. Start and end may be equal.
    QVERIFY(r.startZeit > encodeDate(2020, 1, 1) && r.endZeit >= r.startZeit);
    QCOMPARE(r.printerName.str(), QStringLiteral("Printername One"));
    QCOMPARE(r.anwendung.str(), QStringLiteral("Microsoft Word"));
    QCOMPARE(r.dokumentName.str(), QStringLiteral("ZAM - Bedienungsanleitung.doc"));
    QCOMPARE(r.paperSizeId, 9);
    QCOMPARE(r.papierSchacht, 2);
    QVERIFY(r.farbDrucker && !r.duplex && !r.querFormat && !r.absteigend && !r.sortiert && !r.geheftet);
    QCOMPARE(r.seitenZahl, 15);
    QCOMPARE(r.gedruckteSeiten, 15);
    QCOMPARE(r.dokumentZahl, 1);
    QCOMPARE(r.aufloesung.str(), QStringLiteral("600dpi"));
    // The brackets around each list keep the commas in the braces from splitting the macro's
    // arguments. The order is cyan, yellow, magenta, black.
    QCOMPARE((QList<double>{r.cyanProzent, r.yellowProzent, r.magentaProzent, r.blackProzent}),
             (QList<double>{10, 15, 12, 32}));
    QCOMPARE(r.meldungen, QStringLiteral("ONLINE"));
    QCOMPARE(r.treiber.str(), QStringLiteral("Prinerone.dll"));
    QCOMPARE(r.qualitaet.str(), QStringLiteral("BEST"));
    QCOMPARE(r.druckerOrt.str(), QStringLiteral("Raum 32"));
    QCOMPARE(r.treiberVersion.str(), QStringLiteral("1.00.23"));
    QCOMPARE(r.papierHoehe, 297);
    QCOMPARE(r.papierBreite, 210);
    QVERIFY(r.bemerkung.isEmpty() && r.freigabe.isEmpty() && !r.virtuell);
}

void TestClientSimulation::buttonStoresOneJobPerClick()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    demoCostControl = false;
    // Windows noted during start-up would otherwise stand in the list compared after the click.
    f.modalWindows.clear();
    const auto count = [&f](const char *table) {
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
    };
    // The organisation already has computers, users and printers, so these are compared as growth.
    // Outputs are compared as totals: its 2 outputs plus this job make 3.
    const int computers = count("C"), users = count("U"), printers = count("P");

    QTest::mouseClick(f.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(f.modalWindows, QStringList({"TForm1"}));
    QCOMPARE(count("O"), 3);
    QCOMPARE(count("C"), computers + 1);
    QCOMPARE(count("U"), users + 1);
    QCOMPARE(count("P"), printers + 1);
    // The stored printer carries the same port text as the record's anschluss, computer name
    // included.
    const QString lpt1 = getComputerName() + QStringLiteral(",LPT1:");
    QCOMPARE(f.scalar(QStringLiteral("SELECT P22 FROM P WHERE P2 = 'Printername One'")).toString(), lpt1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT P19 FROM P WHERE P2 = 'Printername One'")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT O10 FROM O ORDER BY O1 DESC LIMIT 1")).toString(),
             QStringLiteral("ZAM - Bedienungsanleitung.doc"));
    // The refreshed tree shows the new output first, newest first.
    QVERIFY(f.treeLines().at(0).startsWith(QStringLiteral("3: (")));

    // The second job finds the computer, the user and the printer of the first.
    QTest::mouseClick(f.control<QPushButton>("Button1"), Qt::LeftButton);
    // Only the outputs grow, from 3 to 4. A second row in C, U or P would mean that the lookup of
    // the first job's elements had failed.
    QCOMPARE(count("O"), 4);
    QCOMPARE(count("C"), computers + 1);
    QCOMPARE(count("U"), users + 1);
    QCOMPARE(count("P"), printers + 1);
    QCOMPARE(f.dialogs.messages, QStringList());
}

void TestClientSimulation::costControlAnsweredNoProducesNothing()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    f.dialogs.questions.clear();
    // The spy is attached after start(), so the tree built at start-up does not count. Zero resets
    // after the click show that a refused job does not refresh the tree either.
    QSignalSpy rebuilds(f.tree()->model(), &QAbstractItemModel::modelReset);
    QTest::mouseClick(f.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(f.dialogs.questions, QStringList({costControlQuestion()}));
    QVERIFY(f.dialogs.questions.at(0).endsWith(QStringLiteral("\n\nTrotzdem fortfahren ?")));
    QVERIFY(f.dialogs.warnings.isEmpty());
    // Just the organisation's own 2 outputs remain.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM O")).toInt(), 2);
    QCOMPARE(rebuilds.count(), 0);
}

void TestClientSimulation::routingNoticeComesFirst()
{
    MainWindowFixture f;
    f.start();
    demoRouting = true;
    demoCostControl = false;
    f.modalWindows.clear();
    QTest::mouseClick(f.control<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(f.modalWindows, QStringList({"TForm1"}));
    QCOMPARE(f.dialogs.messages, QStringList({routingSampleText()}));
    QVERIFY(routingSampleText().startsWith(QStringLiteral("Routing Sample ...\n\nLaut Routing Regeln")));
    // No organisation was added, so the single output comes from this click: the notice informs
    // but does not stop the job.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM O")).toInt(), 1);
    demoRouting = false;
}

QTEST_MAIN(TestClientSimulation)
#include "tst_clientsimulation.moc"
