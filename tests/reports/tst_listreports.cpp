// The seven list reports on a small organisation: the lines and images of
// their elements, the catch-all rule and the page breaks of whole elements.
#include "DatabaseBuilder.h"
#include "ReportsFixture.h"

#include "base/MessageTexts.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "reports/ReportFrame.h"
#include "reports/ZAMReportUnit.h"

#include <QtTest>

namespace {

// The ids of the fixture's elements; row 1 of each table is the catch-all element.
struct Organisation
{
    // Zero until addOrganisation() has stored the row.
    int headOffice = 0, north = 0, south = 0, room1 = 0;
    int sales = 0, staff = 0, alice = 0, bob = 0;
    int pc07 = 0, pc08 = 0, laser = 0;
};

// Stores parents before children, because each child row takes the id that the builder returned
// for its parent. The names, numbers, prices and dates set here come back in the expected lines of
// the tests, and the number of elements decides on which line the later ones stand, so a change
// here has to be followed there.
Organisation addOrganisation(TQuery &q)
{
    DatabaseBuilder rows(q);
    Organisation o;
    o.headOffice = rows.location("Head office", [](TStandort &s) {
        s.ansprechpartner = "Ms Meier";
        s.strasse = "Main street 1";
        s.plz = "12345";
        s.ort = "Springfield";
        s.telefon = "0123 456";
    });
    o.north = rows.building(o.headOffice, "North");
    // Has no rooms, which gives the location report a building with nothing below it.
    o.south = rows.building(o.headOffice, "South");
    o.room1 = rows.room(o.north, "Room 1");
    o.sales = rows.costCentre("Sales", [](TKostenstelle &k) {
        k.ansprechpartner = "Mr Roe";
        k.telefon = "0123 999";
    });
    o.staff = rows.userGroup("Staff");
    o.alice = rows.user(o.staff, "alice");
    o.bob = rows.user(o.staff, "bob");
    o.pc07 = rows.computer(o.room1, o.sales, "PC07", [](TComputer &c) {
        c.macAdresse = "00-1A-2B-3C-4D-5E";
        c.betriebssystem = "Debian GNU/Linux 12";
        c.ipAdresse = "10.0.0.7";
        c.arbeitsgruppe = "WORKGROUP";
        c.domaene = "example.com";
    });
    // In a room that no longer exists.
    o.pc08 = rows.computer(99, 1, "PC08");

    o.laser = rows.printer("Laser 1", o.room1, o.sales, [](TZAMPrinter &p) {
        p.anschlussReal = "\\\\srv\\laser";
        p.freigabe = "laser";
        p.seriennummer = "SN-1";
        p.cnsNr = 7;
        p.kostenRechnungBereit = true;
    });
    // The counters, which a new printer starts at zero.
    auto laser = getPrinter(q, o.laser);
    // These values differ from those of a fresh counter on purpose of the comparison: the reports
    // with consumables must show 120 clicks, 100 sheets and 01.05.2024, while the plain printer
    // list shows the fixture's clock time and 0 monthly clicks.
    laser->klickZaehler = 120;
    laser->druckFlaeche = sheetsToArea(100);
    laser->zaehlerStartDatum = encodeDateTime(2024, 5, 1, 8, 0, 0);
    savePrinter(q, *laser, false);

    // A toner and a drum installed in the laser printer.
    const auto type = [&](int rolle, const char *name, const char *nummer, int kapazitaet, double preis) {
        return rows.consumableType(rolle, name, [&](TVBM &v) {
            v.herstellerNr = nummer;
            v.seitenKapazitaet = kapazitaet;
            v.preis = preis;
            v.preisDatum = encodeDate(2024, 3, 1);
            // Set for every type, yet only the toner's capacity line is expected to show it as
            // 5,00 %. The drum's line ends after the capacity.
            v.swGrad = 5;
        });
    };
    // The two units cover both cases of the page price: 100 EUR / 10000 pages gives 0,010000 for
    // the toner, while the drum's capacity of 0 leaves nothing to divide by, so its price line is
    // left out.
    rows.install(o.laser, type(roles::tonerBlack, "Toner X", "T-1", 10000, 100));
    rows.install(o.laser, type(roles::drum, "Drum Y", "D-1", 0, 80));
    // A used-up unit carries two sets of figures, the manufacturer's and the calculated ones. They
    // differ here so that the report cannot mix them up unnoticed: 50 / 5000 = 0,010000 against 55
    // / 4000 = 0,013750.
    rows.usedUp(o.laser, "Toner old", [](TVBMVerbraucht &t) {
        t.rolleId = roles::tonerBlack;
        t.herstellerNr = "T-0";
        t.seitenKapazitaet = 5000;
        t.preis = 50;
        t.swGrad = 5;
        t.preisDatum = encodeDate(2024, 1, 1);
        t.kalkPreis = 55;
        t.kalkKapazitaet = 4000;
    });
    return o;
}

// Puts no blank after the colon. An empty value leaves "label:", which is how the headings of the
// consumable blocks are expected.
QString text(const QString &label, const QString &value)
{
    return label + QLatin1Char(':') + value;
}

// The lines of Laser 1 and of PC07 under their cost centre or room.
QString laserZeile(int line, int level)
{
    // The page is fixed at 1, so this fits only as long as the line stays on the first page.
    // Callers pass level 1 below a cost centre and level 3 below a room.
    return zeile(1, line, level,
                 text(MSG_CNSNO, QStringLiteral("7 - Laser 1 - ")) + MSG_CONNECTION
                     + QStringLiteral(":\\\\srv\\laser ") + text(MSG_SHARE, QStringLiteral("laser")));
}

QString pc07Zeile(int line, int level)
{
    return zeile(1, line, level, MSG_DNSNAME + QStringLiteral(": PC07 - ") + MSG_IPADDR + QStringLiteral(": 10.0.0.7"));
}

} // namespace

// Gives each test a database of its own: init() builds the fixture and the organisation, run()
// prints one report from them into a recording, and cleanup() drops the fixture again. Most
// expectations are exact page and line numbers, so an element that gains or loses a line moves
// those of all elements printed after it.
class TestListReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printers();
    void printerImages_data();
    void printerImages();
    void printersWithConsumables();
    void printersWithUsedUpUnits();
    void computers();
    void usersWithGroups();
    void groupOfSevenUsersStartsAPage();
    void costCentres();
    void locationsWithBuildingsAndRooms();
    void catchAllElements_data();
    void catchAllElements();
    void longLinesContinueOnTheNextLine_data();
    void longLinesContinueOnTheNextLine();
    void unknownCodeDrawsNothing();

private:
    ReportRecording run(int code);

    std::unique_ptr<ReportsFixture> m_fixture;
    // Ids of rows in the current m_fixture, filled again by init() for each test.
    Organisation m_org;
};

// Tables of cases name the message texts, so the texts are read before any
// table is made, also when a single test runs on its own.
void TestListReports::initTestCase()
{
    // Qt Test calls a _data function before init(), so the fixture made there would come too late.
    // This one goes at the end of the function, but the message texts its constructor read are
    // global and stay.
    const ReportsFixture texts;
}

void TestListReports::init()
{
    // The order matters: addOrganisation() needs the new database, and the fixture's constructor
    // switches defaultsEinbeziehen on, so it can be switched off only afterwards. With the flag
    // off, the reports start at the organisation's own elements rather than at row 1.
    m_fixture = std::make_unique<ReportsFixture>();
    m_org = addOrganisation(m_fixture->query());
    defaultsEinbeziehen = false;
}

void TestListReports::cleanup()
{
    // Without this, init() would construct the next fixture while the old one still lives, because
    // make_unique runs before the assignment releases the old object.
    m_fixture.reset();
}

ReportRecording TestListReports::run(int code)
{
    // Capturing by reference is enough, since record() runs the writer to its end before it
    // returns.
    return ReportsFixture::record([&](ReportWriter &report) { printReportByType(code, report, m_fixture->query()); });
}

void TestListReports::printers()
{
    // Only the first seven lines are compared. The start date expected here is the fixture's clock
    // time, not the printer's own counter date, which printersWithConsumables() checks.
    const ReportRecording recording = run(rtPrinters);
    // Line 1 is the empty line of the printer left out.
    QCOMPARE(bodyLines(recording).mid(0, 7),
             QStringList({
                 zeile(1, 2, 0, text(MSG_PRINTER, QStringLiteral("Laser 1")), true),
                 zeile(1, 3, 0, text(MSG_CONNECTION, QStringLiteral("\\\\srv\\laser"))),
                 zeile(1, 4, 0, text(MSG_SHARE, QStringLiteral("laser"))),
                 zeile(1, 5, 0, QStringLiteral("S\\N:SN-1")),
                 zeile(1, 6, 0, text(MSG_CNSNO, QStringLiteral("7"))),
                 zeile(1, 7, 1, text(MSG_COUNTSTARTDATE, QStringLiteral("15.06.2024 10:00:00"))),
                 zeile(1, 8, 1, text(MSG_MONTHLYCLICKS, QStringLiteral("0"))),
             }));
    // Image 14 follows from kostenRechnungBereit in addOrganisation(). Image 9 marks the counter
    // lines of this report, where the reports with consumables have image 10.
    QCOMPARE(treeIcons(recording), QStringList({icon(1, 2, 0, 14), icon(1, 7, 1, 9)}));
    // placedTexts keeps the order of drawing, and the page number is expected as the last text.
    QCOMPARE(placedTexts(recording).last(), QStringLiteral("1 Page 1"));
}

void TestListReports::printerImages_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("virtuell");
    QTest::addColumn<int>("image");

    QTest::newRow("plain") << false << false << 2;
    QTest::newRow("ready") << true << false << 14;
    QTest::newRow("virtual") << false << true << 13;
    // Virtual wins over ready: with both set, the image is 13 as for a virtual printer alone.
    QTest::newRow("ready and virtual") << true << true << 13;
}

void TestListReports::printerImages()
{
    QFETCH(bool, ready);
    QFETCH(bool, virtuell);
    QFETCH(int, image);

    // The changed printer is saved before the runs because the reports are given only the query,
    // not this record.
    auto printer = getPrinter(m_fixture->query(), m_org.laser);
    printer->kostenRechnungBereit = ready;
    printer->virtuell = virtuell;
    savePrinter(m_fixture->query(), *printer, false);
    QCOMPARE(treeIcons(run(rtPrinters)).first(), icon(1, 2, 0, image));
    QCOMPARE(treeIcons(run(rtCostcentres)).at(2), icon(1, 16, 1, image));
}

void TestListReports::printersWithConsumables()
{
    const ReportRecording recording = run(rtPrintersWsups);
    const QString price = QStringLiteral("  ") + MSG_PRICE + QLatin1Char(' ') + MSG_DATE + QLatin1Char(':');
    QCOMPARE(bodyLines(recording).mid(5),
             QStringList({
                 zeile(1, 7, 1, text(MSG_COUNTSTARTDATE, QStringLiteral("01.05.2024 08:00:00"))),
                 zeile(1, 8, 1, text(MSG_COUNTCLICK, QStringLiteral("120"))),
                 zeile(1, 9, 1, text(MSG_COUNTSITE, QStringLiteral("100  ")) + MSG_CALCULATINGBASIS
                                    + QStringLiteral(": ") + refPaperSize->anzeigeName),
                 zeile(1, 10, 2, text(MSG_PRINTERSUPS, {}), true),
                 zeile(1, 11, 2, text(MSG_DESIGNATION, QStringLiteral("Toner X / T-1")), true),
                 zeile(1, 12, 2, text(MSG_SUPGROUP, QStringLiteral("Toner K"))),
                 zeile(1, 13, 2, text(MSG_PRICE, QStringLiteral("100,00 EUR")) + price + QStringLiteral("01.03.2024")),
                 zeile(1, 14, 2, text(MSG_SITECAPACITY, QStringLiteral("10000 ")) + MSG_PAGES + QLatin1Char(' ')
                                     + MSG_BY + text(MSG_DENSITY, QStringLiteral("5,00 %"))),
                 zeile(1, 15, 2, text(MSG_MANUFACTORERPAGEPRICE, QStringLiteral("0,010000"))),
                 zeile(1, 16, 2, text(MSG_DESIGNATION, QStringLiteral("Drum Y / D-1")), true),
                 zeile(1, 17, 2, text(MSG_SUPGROUP, QStringLiteral("Drum"))),
                 zeile(1, 18, 2, text(MSG_PRICE, QStringLiteral("80,00 EUR")) + price + QStringLiteral("01.03.2024")),
                 // No coverage for a drum, and no page price without a capacity.
                 zeile(1, 19, 2, text(MSG_SITECAPACITY, QStringLiteral("0"))),
             }));
    QCOMPARE(treeIcons(recording), QStringList({icon(1, 2, 0, 14), icon(1, 7, 1, 10), icon(1, 10, 2, 11)}));
}

void TestListReports::printersWithUsedUpUnits()
{
    const ReportRecording recording = run(rtPrintersWUsedSups);
    QCOMPARE(bodyLines(recording).mid(8),
             QStringList({
                 zeile(1, 10, 2, text(MSG_USEDSUP, {}), true),
                 zeile(1, 11, 2, text(MSG_DESIGNATION, QStringLiteral("Toner old / T-0")), true),
                 zeile(1, 12, 2, text(MSG_SUPGROUP, QStringLiteral("Toner K"))),
                 zeile(1, 13, 2, text(MSG_MANUFBASISDATA, {})),
                 zeile(1, 14, 3, text(MSG_PRICE, QStringLiteral("50,00 EUR  ")) + MSG_PRICE + QLatin1Char(' ')
                                     + text(MSG_DATE, QStringLiteral("01.01.2024"))),
                 zeile(1, 15, 3, text(MSG_SITECAPACITY, QStringLiteral("5000 ")) + MSG_PAGES + QLatin1Char(' ')
                                     + MSG_BY + text(MSG_DENSITY, QStringLiteral("5,00 %"))),
                 zeile(1, 16, 3, text(MSG_MANUFACTORERPAGEPRICE, QStringLiteral("0,010000"))),
                 zeile(1, 17, 2, text(MSG_CALCBASISDATA, {})),
                 zeile(1, 18, 3, text(MSG_PRICE, QStringLiteral("55,00 EUR"))),
                 zeile(1, 19, 3, text(MSG_SITECAPACITY, QStringLiteral("4000 ")) + MSG_PAGES + QLatin1Char(' ')
                                     + MSG_BY + text(MSG_DENSITY, QStringLiteral("5,00 %"))),
                 zeile(1, 20, 3, text(MSG_MANUFACTORERPAGEPRICE, QStringLiteral("0,013750"))),
             }));
    QCOMPARE(treeIcons(recording), QStringList({icon(1, 2, 0, 14), icon(1, 7, 1, 10), icon(1, 10, 2, 11)}));
}

void TestListReports::computers()
{
    const ReportRecording recording = run(rtComputers);
    // These labels are followed by a colon and a blank, unlike the lines built with text(), which
    // have the colon alone.
    const QString blank = QStringLiteral(": ");
    QCOMPARE(bodyLines(recording),
             QStringList({
                 zeile(1, 1, 0, text(MSG_COMPUTER, QStringLiteral("PC07")), true),
                 zeile(1, 2, 0, text(MSG_LOCATION, QStringLiteral("Room 1 > North > Head office"))),
                 zeile(1, 3, 0, text(MSG_COSTCENTRE, QStringLiteral("Sales"))),
                 zeile(1, 4, 0, MSG_MACADDR + blank + QStringLiteral("00-1A-2B-3C-4D-5E")),
                 zeile(1, 5, 0, MSG_DNSNAME + blank + QStringLiteral("PC07")),
                 zeile(1, 6, 0, MSG_OPERATINGSYSTEM + blank + QStringLiteral("Debian GNU/Linux 12")),
                 zeile(1, 7, 0, MSG_IPADDR + blank + QStringLiteral("10.0.0.7")),
                 zeile(1, 8, 0, MSG_WORKGROUP + blank + QStringLiteral("WORKGROUP")),
                 zeile(1, 9, 0, MSG_DOMAIN + blank + QStringLiteral("example.com")),
                 zeile(1, 11, 0, text(MSG_COMPUTER, QStringLiteral("PC08")), true),
                 // Its room is missing: no names between the separators.
                 zeile(1, 12, 0, text(MSG_LOCATION, QStringLiteral(" >  > "))),
                 zeile(1, 13, 0, text(MSG_COSTCENTRE, QStringLiteral("No cost centre"))),
                 zeile(1, 14, 0, MSG_MACADDR + blank),
                 zeile(1, 15, 0, MSG_DNSNAME + blank + QStringLiteral("PC08")),
                 zeile(1, 16, 0, MSG_OPERATINGSYSTEM + blank),
                 zeile(1, 17, 0, MSG_IPADDR + blank),
                 zeile(1, 18, 0, MSG_WORKGROUP + blank),
                 zeile(1, 19, 0, MSG_DOMAIN + blank),
             }));
    QCOMPARE(treeIcons(recording), QStringList({icon(1, 1, 0, 1), icon(1, 11, 0, 1)}));
}

void TestListReports::usersWithGroups()
{
    const ReportRecording recording = run(rtUsersWgroups);
    const QStringList lines = bodyLines(recording);
    QCOMPARE(lines.at(0), zeile(1, 1, 0, text(MSG_USERGROUP, QStringLiteral("Staff")), true));
    QCOMPARE(lines.at(1), zeile(1, 2, 1, text(MSG_USER, QStringLiteral("alice")), true));
    QCOMPARE(lines.at(2), zeile(1, 3, 2, text(MSG_COUNTSTARTDATE, QStringLiteral("15.06.2024 10:00:00"))));
    // The block's nine lines, its empty line and the empty line after the user.
    QCOMPARE(lines.at(11), zeile(1, 14, 1, text(MSG_USER, QStringLiteral("bob")), true));
    QCOMPARE(treeIcons(recording),
             QStringList({icon(1, 1, 0, 3), icon(1, 2, 1, 4), icon(1, 3, 2, 9), icon(1, 14, 1, 4), icon(1, 15, 2, 9)}));
}

void TestListReports::groupOfSevenUsersStartsAPage()
{
    DatabaseBuilder rows(m_fixture->query());
    // Five more users make seven with alice and bob.
    for (int i = 0; i < 5; ++i)
        rows.user(m_org.staff, QStringLiteral("user%1").arg(i));
    // 8 x 7 + 1 = 57 lines wanted: even an empty page cannot hold them.
    const ReportRecording recording = run(rtUsersWgroups);
    QVERIFY(recording.pages.size() >= 2);
    QVERIFY(recording.pages.first().texts.size() == 3);
    QCOMPARE(placedTexts(recording).mid(0, 3),
             QStringList({QStringLiteral("1 15.06.2024 10:00:00"), QStringLiteral("1 Zamolin Analyser report"),
                          QStringLiteral("1 Page 1")}));
    QCOMPARE(bodyLines(recording).first(), zeile(2, 1, 0, text(MSG_USERGROUP, QStringLiteral("Staff")), true));
}

void TestListReports::costCentres()
{
    const ReportRecording recording = run(rtCostcentres);
    const QStringList lines = bodyLines(recording);
    QCOMPARE(lines.mid(0, 5), QStringList({
                                  zeile(1, 1, 0, text(MSG_COSTCENTRE, QStringLiteral("Sales")), true),
                                  zeile(1, 2, 0, text(MSG_DESIGNATION, QStringLiteral("Sales"))),
                                  zeile(1, 3, 0, text(MSG_PARTNER, QStringLiteral("Mr Roe"))),
                                  zeile(1, 4, 0, text(MSG_TELEFON, QStringLiteral("0123 999"))),
                                  zeile(1, 5, 1, text(MSG_COUNTSTARTDATE, QStringLiteral("15.06.2024 10:00:00"))),
                              }));
    QCOMPARE(lines.mid(13), QStringList({laserZeile(16, 1), pc07Zeile(18, 1)}));
    QCOMPARE(treeIcons(recording),
             QStringList({icon(1, 1, 0, 8), icon(1, 5, 1, 9), icon(1, 16, 1, 14), icon(1, 18, 1, 1)}));
}

void TestListReports::locationsWithBuildingsAndRooms()
{
    // Each building shows its own account.
    m_fixture->db.exec(QStringLiteral("UPDATE A SET A5 = 2.5 WHERE A2 = %1 AND A3 = 6").arg(m_org.north));
    // Runs after the update, since the report reads the stored amounts while it prints.
    const ReportRecording recording = run(rtLocBuildRoom);
    const QStringList lines = bodyLines(recording);
    QCOMPARE(lines.mid(0, 7), QStringList({
                                  zeile(1, 1, 0, text(MSG_LOCATION, QStringLiteral("Head office")), true),
                                  zeile(1, 2, 0, text(MSG_DESIGNATION, QStringLiteral("Head office"))),
                                  zeile(1, 3, 0, text(MSG_PARTNER, QStringLiteral("Ms Meier"))),
                                  zeile(1, 4, 0, text(MSG_TELEFON, QStringLiteral("0123 456"))),
                                  zeile(1, 5, 0, text(MSG_STREET, QStringLiteral("Main street 1"))),
                                  zeile(1, 6, 0, text(MSG_POSTALCODE, QStringLiteral("12345"))),
                                  zeile(1, 7, 0, text(MSG_PLACE, QStringLiteral("Springfield"))),
                              }));
    QVERIFY(lines.contains(zeile(1, 20, 1, text(MSG_BUILDING, QStringLiteral("North")), true)));
    QVERIFY(lines.contains(zeile(1, 33, 2, text(MSG_AREA, QStringLiteral("Room 1")), true)));
    QVERIFY(lines.contains(laserZeile(46, 3)));
    QVERIFY(lines.contains(pc07Zeile(48, 3)));
    QVERIFY(lines.contains(zeile(1, 50, 1, text(MSG_BUILDING, QStringLiteral("South")), true)));
    // Location, building North, its room, building South.
    QStringList totals;
    // Keeps what follows the first colon of each line with total costs, in the order of printing.
    for (const QString &line : lines) {
        if (line.contains(MSG_TOTALCOSTS))
            totals << line.trimmed().section(QLatin1Char(':'), 1);
    }
    // Only North shows the 2.5 stored for it. The amount is neither added to the location above
    // nor passed on to the room below or to the other building.
    QCOMPARE(totals, QStringList({"0,0000 EUR", "2,5000 EUR", "0,0000 EUR", "0,0000 EUR"}));
    // Eight images reach as far as the computer in Room 1. Those of South come after them and are
    // not compared. The order shows that a building's rooms and devices are printed before the
    // next building.
    QCOMPARE(treeIcons(recording).mid(0, 8),
             QStringList({icon(1, 1, 0, 5), icon(1, 9, 0, 9), icon(1, 20, 1, 6), icon(1, 22, 1, 9), icon(1, 33, 2, 7),
                          icon(1, 35, 2, 9), icon(1, 46, 3, 14), icon(1, 48, 3, 1)}));
}

void TestListReports::catchAllElements_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("catchAll");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("nextLine");

    QTest::newRow("printers") << int(rtPrinters) << QString(MSG_PRINTER) << "No printer" << "Laser 1" << 2;
    QTest::newRow("printers with consumables") << int(rtPrintersWsups) << QString(MSG_PRINTER) << "No printer"
                                               << "Laser 1" << 2;
    QTest::newRow("printers with used-up units") << int(rtPrintersWUsedSups) << QString(MSG_PRINTER) << "No printer"
                                                 << "Laser 1" << 2;
    QTest::newRow("computers") << int(rtComputers) << QString(MSG_COMPUTER) << "No computer" << "PC07" << 1;
    QTest::newRow("user groups") << int(rtUsersWgroups) << QString(MSG_USERGROUP) << "No user group" << "Staff" << 1;
    QTest::newRow("cost centres") << int(rtCostcentres) << QString(MSG_COSTCENTRE) << "No cost centre" << "Sales"
                                  << 1;
    QTest::newRow("locations") << int(rtLocBuildRoom) << QString(MSG_LOCATION) << "No location" << "Head office"
                               << 1;
}

void TestListReports::catchAllElements()
{
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, catchAll);
    QFETCH(QString, next);
    QFETCH(int, nextLine);

    QCOMPARE(bodyLines(run(code)).first(), zeile(1, nextLine, 0, text(label, next), true));
    defaultsEinbeziehen = true;
    QCOMPARE(bodyLines(run(code)).first(), zeile(1, 1, 0, text(label, catchAll), true));
}

void TestListReports::longLinesContinueOnTheNextLine_data()
{
    QTest::addColumn<int>("code");
    // This report gives name, connection and share a line each. The other two join them in one
    // line, as laserZeile() has it, so there a single line must break several times.
    QTest::newRow("printers") << int(rtPrinters);
    QTest::newRow("cost centres") << int(rtCostcentres);
    QTest::newRow("locations") << int(rtLocBuildRoom);
}

void TestListReports::longLinesContinueOnTheNextLine()
{
    QFETCH(int, code);
    // Printers with names, connections (without a blank) and shares as long as
    // they may be, enough for their lines to fill more than a page.
    const QString connection = QStringLiteral("\\\\printserver-north.logistics.example.com\\")
                                   .append(QStringLiteral("Colour-Laser-Second-Floor-West-Wing-").repeated(5))
                                   .left(200);
    // Five times 46 characters is 230, cut to 200. The share has blanks at which a line can break,
    // the connection has none and must be cut inside a word.
    const QString share = QStringLiteral("Colour Laser Second Floor West Wing Room 2.14 ").repeated(5).left(200).trimmed();
    const int printers = 10;
    // The field width of 2 pads the digits 0 to 9 with a blank.
    const auto name = [](int i) { return QStringLiteral("Colour laser printer on the second floor, west %1").arg(i, 2); };
    // Being ready for cost calculation gives these printers image 14, which the loop over the
    // images below looks for.
    const auto longTexts = [&](TZAMPrinter &p) {
        p.anschlussReal = connection;
        p.freigabe = share;
        p.kostenRechnungBereit = true;
    };
    DatabaseBuilder rows(m_fixture->query());
    // Starts at 1 because Laser 1 is renamed to name(0) below and counts as the tenth printer. The
    // three counts at the end of the test depend on this total.
    for (int i = 1; i < printers; ++i)
        rows.printer(name(i), m_org.room1, m_org.sales, longTexts);
    auto laser = getPrinter(m_fixture->query(), m_org.laser);
    laser->bezeichnung = name(0);
    longTexts(*laser);
    savePrinter(m_fixture->query(), *laser, false);

    const ReportRecording recording = run(code);
    // Shows that long texts are continued rather than squeezed below 70 % of their width or run
    // past the margin.
    QCOMPARE(unreadableTexts(recording), QStringList());

    // Every line stands on a line of its page's grid of its own.
    const QStringList lines = bodyLines(recording);
    QMap<QString, QString> lineTexts;
    for (const QString &line : lines) {
        // "1/2* text" gives the label "1/2". The star has to go, as the labels from treeIcons
        // carry none and are looked up in this map below.
        const QString label = line.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('*'));
        // A label found twice means that two texts were printed over each other on one line.
        QVERIFY2(!lineTexts.contains(label), qPrintable(line));
        QVERIFY2(label.section(QLatin1Char('/'), 1).toInt() <= zeilenProSeite, qPrintable(line));
        lineTexts.insert(label, line.mid(line.indexOf(QLatin1Char(' ')) + 1));
    }
    // Nothing is lost.
    QString all;
    for (const QString &line : lines)
        all += line.mid(line.indexOf(QLatin1Char(' ')) + 1);
    // A continued line brings its indentation with it, and a break may fall on a blank. Without
    // any blanks the pieces join up again, so a text cut in the middle can be found whole. The
    // share is stripped in the same way before it is counted, the connection has no blanks to
    // strip.
    all.remove(QLatin1Char(' '));
    QCOMPARE(all.count(connection), printers);
    QCOMPARE(all.count(QString(share).remove(QLatin1Char(' '))), printers);
    // A printer's image stands beside the first line of its text.
    int images = 0;
    for (const QString &image : treeIcons(recording)) {
        // Skips the images of cost centres, locations, counters and the like, which have other
        // numbers.
        if (!image.endsWith(QStringLiteral(" #14")))
            continue;
        ++images;
        // value() gives an empty text for a line that holds none, so an image beside an empty line
        // fails the check too. A continuation line fails as well, since only the first line of a
        // printer starts with the label.
        const QString text = lineTexts.value(image.section(QLatin1Char(' '), 0, 0)).trimmed();
        QVERIFY2(text.startsWith(code == rtPrinters ? QString(MSG_PRINTER) : QString(MSG_CNSNO)), qPrintable(image + QLatin1Char(' ') + text));
    }
    // One image for each printer: a continued text must not repeat it, nor a page break lose it.
    QCOMPARE(images, printers);
}

void TestListReports::unknownCodeDrawsNothing()
{
    // The code 4 belongs to no report here. The writer still delivers one page, but it stays
    // without header, page number and pictures, so the frame is not drawn either.
    const ReportRecording recording = run(4);
    QCOMPARE(recording.pages.size(), 1);
    QVERIFY(recording.pages.first().texts.isEmpty());
    QVERIFY(recording.pages.first().pictures.isEmpty());
}

QTEST_MAIN(TestListReports)
#include "tst_listreports.moc"
