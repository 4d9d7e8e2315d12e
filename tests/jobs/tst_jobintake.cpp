/*
 * Feeds print job records and supply change commands to TJobIntake and checks what reaches the
 * database and which notices go out. A test builds a JobsFixture, adds the printers and supply
 * units it needs, wraps the fixture in an Intake and sends it records made by job(); the results
 * are read back through getters or plain queries. Expected figures follow from one A4 sheet having
 * 0.21 m x 0.297 m = 0.06237 m² and from a toner priced at 100 for 1000 pages at 5 % coverage. The
 * fixture must outlive the Intake, which works on its query object.
 */
#include "base/Errors.h"
#include "jobs/JobIntake.h"
#include "JobsFixture.h"

#include <cmath>

namespace {

// The coverage list is read in the order black, cyan, yellow, magenta and needs at least four
// entries. Paper 8 gets the A3 size of 420 x 297 mm; any other id gets A4, whatever the id says.
// One port text is built from the computer name and the other from the printer name, so tests can
// look a printer up by either.
TZAMRecord job(const QString &computer, const QString &user, const QString &printer, int pages = 15,
               QList<double> coverage = {32, 10, 15, 12}, int paper = 9)
{
    TZAMRecord r;
    r.version = QStringLiteral("1.0");
    r.computerName = computer;
    r.macAdresse = QStringLiteral("00-11-22-33-44-55");
    r.ipAdresse = QStringLiteral("10.0.0.7");
    r.userName = user;
    r.printerName = printer;
    r.anschlussReal = computer + QStringLiteral(",LPT1:");
    r.anschluss = printer + QStringLiteral(",LPT1:");
    r.anwendung = QStringLiteral("Microsoft Word");
    r.dokumentName = QStringLiteral("Letter.doc");
    r.paperSizeId = paper;
    r.papierHoehe = paper == 8 ? 420 : 297;
    r.papierBreite = paper == 8 ? 297 : 210;
    r.gedruckteSeiten = r.seitenZahl = pages;
    r.blackProzent = coverage[0];
    r.cyanProzent = coverage[1];
    r.yellowProzent = coverage[2];
    r.magentaProzent = coverage[3];
    r.startZeit = r.endZeit = encodeDateTime(2026, 3, 2, 9, 30, 0);
    return r;
}

// Collects notices as "computer|text" instead of sending them. The callback keeps a pointer to
// this object, so an Intake must not be copied or moved: the copy's notices would still land in
// the first object.
struct Intake
{
    explicit Intake(JobsFixture &f) : intake(f.q())
    {
        intake.setNoticeSender([this](const QString &computer, const QString &text) {
            notices << computer + QLatin1Char('|') + text;
        });
    }
    // The standard unit matters when the job creates its printer, which then gets a unit with this
    // capacity. Tests with a printer of their own leave it at 0.
    void run(const TZAMRecord &record, int standardCapacity = 0)
    {
        TVBM standard;
        standard.seitenKapazitaet = standardCapacity;
        intake.zamDBzuordnung(record, standard);
    }
    TJobIntake intake;
    QStringList notices;
};

// A black toner (100, rated 5 % for 1000 pages) in a printer ready for cost
// calculation, the unit having printed `sheets` A4 sheets at 5 % black.
struct BlackTonerPrinter
{
    BlackTonerPrinter(JobsFixture &f, int sheets, double preis = 100, double swGrad = 5, int capacity = 1000)
    {
        printer = f.addPrinter(QStringLiteral("Laser 1"));
        vbm = f.addVBM(roles::tonerBlack, preis, swGrad, capacity, QStringLiteral("TN-1"));
        unit = f.install(printer, vbm, capacity);
        // Sheets, printed area and black area must agree, because wear by coverage is judged from
        // the areas. For 1300 sheets that is 81.081 m² printed and 4.05405 m² black.
        unit.klicks = sheets;
        unit.druckFlaeche = sheetsToArea(sheets);
        unit.blackFlaeche = unit.druckFlaeche * 0.05;
        savePrinterVBM(f.q(), unit, false);
    }
    int printer = 0;
    int vbm = 0;
    TPrinterVBM unit;
};

// The tolerance is absolute. Expected values are written with about six decimals, which puts them
// at most 0.0000005 off, so the default of 0.000001 absorbs the rounding.
bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) < tolerance;
}

} // namespace

// Messages and settings such as MSG_SUPCHANGED or iniMaxProzVBM are globals. Tests that depend on
// a certain value set it themselves after building the fixture.
class TestJobIntake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data: QTest runs the tests once for each engine row added here, on top of the rows of
    // their own tables.
    void initTestCase_data() { addEngineColumn(); }
    void init() { skipUnavailableEngine(); }

    void createsAndFindsElements_data() { QTest::addColumn<DatabaseKind>("kind"); addDatabaseKindRows(); }
    void createsAndFindsElements();
    void namesAreFoundAgainAsStored_data();
    void namesAreFoundAgainAsStored();
    void emptyNamesUseTheCatchAllRows();
    void printerDetectionStoresNoOutput();
    void virtualPrinterBooksOnlyThePrinter();
    void booksAllSevenAccounts_data() { QTest::addColumn<DatabaseKind>("kind"); addDatabaseKindRows(); }
    void booksAllSevenAccounts();
    void wearByCoverage_data();
    void wearByCoverage();
    void wearByPages_data();
    void wearByPages();
    void degenerateUnitsRetireOnceAtMost_data();
    void degenerateUnitsRetireOnceAtMost();
    void aFailedJobStoresNothing();
    void commandTextChange();
    void commandTextRefusals_data();
    void commandTextRefusals();
};

// Counts are compared with those taken before the first job, since the fixture already brings rows
// such as the catch-all ones. Three rounds follow: new names, the same names in other case, and
// names with umlauts.
void TestJobIntake::createsAndFindsElements()
{
    QFETCH(DatabaseKind, kind);
    JobsFixture f(kind);
    const int computers = f.count(QStringLiteral("C")), users = f.count(QStringLiteral("U"));
    const int printers = f.count(QStringLiteral("P")), accounts = f.count(QStringLiteral("A"));
    Intake intake(f);
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1")), 500);

    QCOMPARE(f.count(QStringLiteral("C")), computers + 1);
    QCOMPARE(f.count(QStringLiteral("U")), users + 1);
    QCOMPARE(f.count(QStringLiteral("P")), printers + 1);
    QCOMPARE(f.count(QStringLiteral("A")), accounts + 2); // the new user's and the new printer's
    QCOMPARE(f.count(QStringLiteral("O")), 1);
    // Looked up by name and by the port text that job() builds from the printer name, so the port
    // must have been stored too.
    const int printer = findPrinterID(f.q(), QStringLiteral("Laser 1"), QString(), QString(),
                                      QStringLiteral("Laser 1,LPT1:"));
    const auto p = getPrinter(f.q(), printer);
    QVERIFY(!p->kostenRechnungBereit && !p->virtuell);
    QCOMPARE(p->herstellerId, 1);
    // The new printer holds one unit, of supply 1 and with the capacity of 500 handed to run().
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT V1 || '/' || M9 FROM M WHERE P1 = %1").arg(printer)).toString(),
             QStringLiteral("1/500"));
    const auto c = getComputer(f.q(), findComputerID(f.q(), QStringLiteral("PC07")));
    QCOMPARE(c->macAdresse.str(), QStringLiteral("00-11-22-33-44-55"));
    QCOMPARE(c->raumId, 1);

    // the same elements, spelled in other cases
    intake.run(job(QStringLiteral("pc07"), QStringLiteral("JDOE"), QStringLiteral("laser 1")), 500);
    QCOMPARE(f.count(QStringLiteral("C")), computers + 1);
    QCOMPARE(f.count(QStringLiteral("U")), users + 1);
    QCOMPARE(f.count(QStringLiteral("P")), printers + 1);
    // The elements are reused, but each job still leaves an output of its own.
    QCOMPARE(f.count(QStringLiteral("O")), 2);
    // not ready for cost calculation: nothing booked
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT SUM(A7) FROM A")).toInt(), 0);
    QCOMPARE(getPrinter(f.q(), printer)->papierZaehler, 0);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM O WHERE O15 = 1")).toInt(), 2);

    // every letter, not only A to Z
    intake.run(job(QStringLiteral("pc-müller"), QStringLiteral("jörg"), QStringLiteral("Laser 1")), 500);
    intake.run(job(QStringLiteral("PC-MÜLLER"), QStringLiteral("JÖRG"), QStringLiteral("Laser 1")), 500);
    QCOMPARE(f.count(QStringLiteral("C")), computers + 2);
    QCOMPARE(f.count(QStringLiteral("U")), users + 2);
}

// Both database kinds get the same names, each of which changes when it is stored. The second job
// brings the unchanged name again, so a search with the raw text would miss the row and add a
// duplicate.
void TestJobIntake::namesAreFoundAgainAsStored_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored"); // empty: no name, the catch-all rows
    const QChar half(0xD83D), replacement(0xFFFD);
    for (const DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        const QByteArray form = databaseKindName(kind).toLatin1();
        QTest::addRow("%s, double quotes dropped", form.constData()) << kind << "HP \"Laser\"" << "HP Laser";
        QTest::addRow("%s, double quotes only", form.constData()) << kind << "\"\"" << "";
        // The NUL is joined in as a QChar because "\0" followed by 07 in one literal would be read
        // as the octal escape \007.
        QTest::addRow("%s, NUL dropped", form.constData()) << kind << QStringLiteral("PC") + QChar(0) + "07" << "PC07";
        QTest::addRow("%s, NUL only", form.constData()) << kind << QString(QChar(0)) << "";
        // 0xD83D is the first half of a surrogate pair and no character without its second half.
        // It is stored as U+FFFD, the replacement character.
        QTest::addRow("%s, unpaired surrogate", form.constData())
            << kind << QStringLiteral("PC") + half + "07" << QStringLiteral("PC") + replacement + "07";
    }
}

// The next job with the same names finds the computer, user and printer the
// first one stored, whatever the storing changed in their names.
void TestJobIntake::namesAreFoundAgainAsStored()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    JobsFixture f(kind);
    Intake intake(f);
    const int rows = f.count(QStringLiteral("C")) + f.count(QStringLiteral("U")) + f.count(QStringLiteral("P"));
    intake.run(job(name, name, name));
    const int afterFirst = f.count(QStringLiteral("C")) + f.count(QStringLiteral("U")) + f.count(QStringLiteral("P"));
    // A usable name adds one computer, one user and one printer, thus three rows. A name that ends
    // up empty adds none.
    QCOMPARE(afterFirst, stored.isEmpty() ? rows : rows + 3);
    intake.run(job(name, name, name));
    QCOMPARE(f.count(QStringLiteral("C")) + f.count(QStringLiteral("U")) + f.count(QStringLiteral("P")), afterFirst);
    QCOMPARE(f.count(QStringLiteral("O")), 2);
    // Two outputs with one distinct triple of ids prove that both jobs met the same elements. The
    // alias x is needed because SQL Server rejects a derived table without a name.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT C1, U1, P1 FROM O) x")).toInt(), 1);
    if (stored.isEmpty()) {
        // Packs three ids into one number: 111 means user 1, computer 1 and printer 1.
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT U1 * 100 + C1 * 10 + P1 FROM O WHERE O1 = 1")).toInt(), 111);
        return;
    }
    for (const char *column : {"SELECT C3 FROM C WHERE C1 = (SELECT C1 FROM O WHERE O1 = 1)",
                               "SELECT U2 FROM U WHERE U1 = (SELECT U1 FROM O WHERE O1 = 1)",
                               "SELECT P2 FROM P WHERE P1 = (SELECT P1 FROM O WHERE O1 = 1)"})
        QCOMPARE(f.db.scalar(QString::fromLatin1(column)).toString(), stored);
}

// Here the names are empty from the start, while the test above reaches the same result with names
// that lose all their characters on the way.
void TestJobIntake::emptyNamesUseTheCatchAllRows()
{
    JobsFixture f;
    const int rows = f.count(QStringLiteral("C")) + f.count(QStringLiteral("U")) + f.count(QStringLiteral("P"));
    Intake intake(f);
    intake.run(job(QString(), QString(), QString()));
    QCOMPARE(f.count(QStringLiteral("C")) + f.count(QStringLiteral("U")) + f.count(QStringLiteral("P")), rows);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT U1 * 100 + C1 * 10 + P1 FROM O")).toInt(), 111);
}

void TestJobIntake::printerDetectionStoresNoOutput()
{
    JobsFixture f;
    Intake intake(f);
    TZAMRecord detection = job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 9"));
    // Application and document name are all that sets this record apart from an ordinary job, so
    // the missing output must come from them. Computer, user and printer are still created.
    detection.anwendung = QStringLiteral("ZamClient");
    detection.dokumentName = QStringLiteral("Printer Detection");
    intake.run(detection);
    QVERIFY(findComputerID(f.q(), QStringLiteral("PC07")) > 0);
    QVERIFY(findUserID(f.q(), QStringLiteral("jdoe")) > 0);
    QVERIFY(findPrinterID(f.q(), QStringLiteral("Laser 9"), QStringLiteral("PC07,LPT1:"), QString(), QString()) > 0);
    QCOMPARE(f.count(QStringLiteral("O")), 0);
}

// The pages wear the unit and count for the printer and its account, but no output is stored and
// the accounts of user and room stay at 0.
void TestJobIntake::virtualPrinterBooksOnlyThePrinter()
{
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("PDF"), true, true);
    const TPrinterVBM unit = f.install(printer, f.addVBM(roles::tonerBlack, 100, 5, 1000), 1000);
    Intake intake(f);
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("PDF")));

    QCOMPARE(f.count(QStringLiteral("O")), 0);
    QCOMPARE(getPrinterVBM(f.q(), unit.id)->klicks, 15);
    QCOMPARE(getKonto(f.q(), printer, eaPrinter)->seiten, 15);
    // The user was created by this very job, so the account exists and holds no pages.
    QCOMPARE(getKonto(f.q(), findUserID(f.q(), QStringLiteral("jdoe")), eaUser)->seiten, 0);
    QCOMPARE(getKonto(f.q(), f.raumId, eaRaum)->seiten, 0);
    QCOMPARE(getPrinter(f.q(), printer)->klickZaehler, 15);
}

void TestJobIntake::booksAllSevenAccounts()
{
    QFETCH(DatabaseKind, kind);
    JobsFixture f(kind);
    BlackTonerPrinter laser(f, 0);
    // The user exists before the job, so its id can be listed among the accounts to check.
    const int user = f.addUser(QStringLiteral("jdoe"));
    Intake intake(f);
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1")));

    // Cost of one sheet: a page at 5 % costs 100 / 1000 = 0.10, and 32 % black is 6.4 times that,
    // which gives 0.64. The three colours add nothing, as the printer has only a black toner.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT O23 FROM O")).toDouble(), 0.64);
    const QList<QPair<int, int>> accounts = {{user, eaUser},           {laser.printer, eaPrinter},
                                             {f.gruppeId, eaUserGruppe}, {f.kostenstelleId, eaKostenstelle},
                                             {f.raumId, eaRaum},       {f.gebaeudeId, eaGebaeude},
                                             {f.standortId, eaStandort}};
    for (const auto &[id, art] : accounts) {
        const auto konto = getKonto(f.q(), id, art);
        // The kind is the failure message, because the loop would not tell which of the seven
        // accounts is missing.
        QVERIFY2(konto->id > 0, qPrintable(QString::number(art)));
        // 15 sheets at 0.64 make 9.60, and 15 x 0.06237 m² make 0.93555 m². Each of the seven
        // accounts gets the full amount; it is not shared out among them.
        QVERIFY(near(konto->kosten, 9.6));
        QVERIFY(near(konto->flaeche, 0.93555));
        QCOMPARE(konto->seiten, 15);
        QVERIFY(near(konto->blackFlaeche, 1.867208));
        QVERIFY(near(konto->farbFlaeche, 2.158959));
        QCOMPARE(konto->formatListe, QStringLiteral(";9:15;"));
    }
    // The A3 job opens a new entry in the format list, and the A4 job after it adds to the first
    // one: 15 + 15 = 30 for paper 9, then 15 for paper 8.
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1"), 15, {32, 10, 15, 12}, 8));
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1")));
    QCOMPARE(getKonto(f.q(), f.standortId, eaStandort)->formatListe, QStringLiteral(";9:30;8:15;"));
    const auto printer = getPrinter(f.q(), laser.printer);
    QCOMPARE(printer->papierZaehler, 45);
    QCOMPARE(printer->klickZaehler, 45);
    // An A3 sheet has twice the area of A4, so three jobs of 15 sheets count as 1 + 2 + 1 = 4
    // times the first area, while the sheet counters stop at 45.
    QVERIFY(near(printer->druckFlaeche, 0.93555 * 4));
    // In pages at 5 % the jobs used 96 + 192 + 96 = 384 of 1000, so there was nothing to report.
    QVERIFY(intake.notices.isEmpty());
}

// Each row sends 100 A4 sheets at 5 % black, so one sheet uses exactly one rated page. The unit is
// rated for 1000 pages and is replaced at 1300.
void TestJobIntake::wearByCoverage_data()
{
    QTest::addColumn<int>("sheetsBefore");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<double>("wertKonto");
    QTest::addColumn<int>("archived");
    QTest::addColumn<int>("klicksAfter");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<double>("uebertrag");

    QTest::newRow("within the capacity") << 800 << 1000 << 0.0 << 0 << 900 << QStringList{} << 0.0;
    // 1000 + 100 = 1100 exceeds the rating but not the limit, so the capacity grows to 1100. The
    // price per page drops from 100 / 1000 to 100 / 1100, and for the 1000 pages before the job
    // that makes 90.91 - 100 = -100 / 11.
    QTest::newRow("capacity extended") << 1000 << 1100 << -100.0 / 11 << 0 << 1100 << QStringList{"check"} << 0.0;
    // 1400 pages are one full unit of 1300 and 100 for its successor. At 0.10 a page the old unit
    // yielded 130 for a price of 100, hence a carry-over of 100 - 130 = -30.
    QTest::newRow("used up at the limit") << 1300 << 1300 << 0.0 << 1 << 100 << QStringList{"used"} << -30.0;
    // 2700 pages are two units of 1300 and a rest of 100. Each retirement sends its own notice and
    // adds another -30 to the carry-over.
    QTest::newRow("two units used up in one job") << 2600 << 1300 << 0.0 << 2 << 100 << QStringList{"used", "used"}
                                                  << -60.0;
}

void TestJobIntake::wearByCoverage()
{
    QFETCH(int, sheetsBefore);
    QFETCH(int, capacity);
    QFETCH(double, wertKonto);
    QFETCH(int, archived);
    QFETCH(int, klicksAfter);
    QFETCH(QStringList, notices);
    QFETCH(double, uebertrag);

    JobsFixture f;
    BlackTonerPrinter laser(f, sheetsBefore);
    Intake intake(f);
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1"), 100, {5, 0, 0, 0}));

    const auto unit = getPrinterVBM(f.q(), laser.unit.id);
    QCOMPARE(unit->erfahrungsKapazitaet, capacity);
    QVERIFY2(near(unit->wertKonto, wertKonto), qPrintable(QString::number(unit->wertKonto)));
    QVERIFY(near(unit->uebertrag, uebertrag));
    QCOMPARE(unit->klicks, klicksAfter);
    QCOMPARE(f.count(QStringLiteral("T")), archived);
    // Whole texts are compared in order, so the addressee, the name of the supply and the printer
    // count as much as the number of notices.
    QStringList expected;
    for (const QString &n : notices)
        expected << QStringLiteral("PC07|ZAM\r%1\rSUP:TN-1\rPrinter:Laser 1").arg(n);
    QCOMPARE(intake.notices, expected);

    if (archived) {
        // the finished unit and the restarted row
        const auto used = getVBMVerbraucht(f.q(), 1);
        // The archived unit takes exactly 1300 sheets with their share of the areas, 1300 x
        // 0.06237 = 81.081 m². The pages beyond that belong to the restarted row.
        QCOMPARE(used->klicks, 1300);
        QVERIFY(near(used->druckFlaeche, 81.081));
        QVERIFY(near(used->blackFlaeche, 4.05405));
        QCOMPARE(used->bemerkung.str(), QStringLiteral("changed automatically"));
        QCOMPARE(used->kalkKapazitaet, 1300);
        // The row in use keeps its id and starts again with the rest of the job: 100 x 0.06237 =
        // 6.237 m², of which 5 % is black.
        QVERIFY(near(unit->druckFlaeche, 6.237));
        QVERIFY(near(unit->blackFlaeche, 0.31185));
        QVERIFY2(near(unit->uebertrag, uebertrag), qPrintable(QString::number(unit->uebertrag)));
        QCOMPARE(unit->wertKonto, 0.0);
    }
}

void TestJobIntake::wearByPages_data()
{
    QTest::addColumn<bool>("sendInfo");
    QTest::newRow("with notices") << true;
    QTest::newRow("without notices") << false;
}

void TestJobIntake::wearByPages()
{
    QFETCH(bool, sendInfo);
    JobsFixture f;
    // With no allowance above the capacity, the drum is replaced at 100 pages.
    iniMaxProzVBM = 0;
    iniSendInfoUser = sendInfo;
    const int printer = f.addPrinter(QStringLiteral("Laser 1"));
    TPrinterVBM drum = f.install(printer, f.addVBM(roles::drum, 150, 0, 100, QStringLiteral("Drum")), 100);
    // Together with the job's 100 sheets this makes 350: three full drums of 100 and 50 pages on
    // the fourth. The areas are left unset, as a drum wears by pages.
    drum.klicks = 250;
    savePrinterVBM(f.q(), drum, false);
    Intake intake(f);
    intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1"), 100, {5, 0, 0, 0}));

    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE T10 = 100")).toInt(), 3);
    const auto unit = getPrinterVBM(f.q(), drum.id);
    QCOMPARE(unit->klicks, 50);
    QCOMPARE(unit->erfahrungsKapazitaet, 100);
    // The setting silences the notices and nothing else; the three drums are archived either way.
    QCOMPARE(intake.notices.size(), sendInfo ? 3 : 0);
}

// Zeros in capacity, rated coverage, price or reference size end up in divisions and loops. These
// rows check that a unit which can never hold a page does not get replaced without end.
void TestJobIntake::degenerateUnitsRetireOnceAtMost_data()
{
    QTest::addColumn<int>("rolle");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<double>("swGrad");
    QTest::addColumn<double>("preis");
    QTest::addColumn<bool>("withReferenceSize");
    QTest::addColumn<bool>("oncePerJob"); // a unit without capacity is retired once per job at most
    QTest::newRow("drum of capacity 0") << roles::drum << 0 << 0.0 << 150.0 << true << true;
    QTest::newRow("toner of capacity 0") << roles::tonerBlack << 0 << 5.0 << 100.0 << true << true;
    QTest::newRow("no reference paper size") << roles::tonerBlack << 1000 << 5.0 << 100.0 << false << true;
    // With a capacity of 10, the job's 40 sheets may rightly use up several units, so the limit of
    // one per job is not checked for this row and the next.
    QTest::newRow("toner without rated coverage") << roles::tonerBlack << 10 << 0.0 << 100.0 << true << false;
    QTest::newRow("toner without price") << roles::tonerBlack << 10 << 5.0 << 0.0 << true << false;
}

void TestJobIntake::degenerateUnitsRetireOnceAtMost()
{
    QFETCH(int, rolle);
    QFETCH(int, capacity);
    QFETCH(double, swGrad);
    QFETCH(double, preis);
    QFETCH(bool, withReferenceSize);
    QFETCH(bool, oncePerJob);
    JobsFixture f;
    // Replaces the fixture's reference size with a default-constructed one before the job is taken
    // in.
    if (!withReferenceSize)
        refPaperSize = std::make_unique<TPaperSize>();
    const int printer = f.addPrinter(QStringLiteral("Laser 1"));
    f.install(printer, f.addVBM(rolle, preis, swGrad, capacity), capacity);
    Intake intake(f);
    // The archive grows over the three jobs, so the bound after job n is n, not 1.
    for (int n = 1; n <= 3; ++n) {
        intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"), QStringLiteral("Laser 1"), 40, {5, 0, 0, 0}));
        if (oncePerJob)
            QVERIFY(f.count(QStringLiteral("T")) <= n);
    }
    // every stored figure is a number
    for (const char *column : {"M2", "M3", "M5", "M9", "M10", "M11"})
        QVERIFY(std::isfinite(f.db.scalar(QStringLiteral("SELECT %1 FROM M WHERE P1 = %2")
                                              .arg(QLatin1String(column)).arg(printer)).toDouble()));
    // Odd units must not cost the job itself: all three outputs are stored.
    QCOMPARE(f.count(QStringLiteral("O")), 3);
}

void TestJobIntake::aFailedJobStoresNothing()
{
    JobsFixture f;
    BlackTonerPrinter laser(f, 1300);
    // The unit stands at its limit of 1300, so the job has to archive it and the missing table
    // makes that step fail in the middle of the booking.
    f.db.exec(QStringLiteral("DROP TABLE T")); // retiring the unit will fail
    Intake intake(f);
    QVERIFY_THROWS_EXCEPTION(EngineError, intake.run(job(QStringLiteral("PC07"), QStringLiteral("jdoe"),
                                                         QStringLiteral("Laser 1"), 100, {5, 0, 0, 0})));
    QCOMPARE(f.count(QStringLiteral("O")), 0);
    // 0 means not found. The computer is new with this job, so it must vanish with the rollback.
    QCOMPARE(findComputerID(f.q(), QStringLiteral("PC07")), 0);
    QCOMPARE(getPrinterVBM(f.q(), laser.unit.id)->klicks, 1300);
    // A notice about the replaced unit would announce something that was never stored, so none may
    // go out when the job fails.
    QVERIFY(intake.notices.isEmpty());
}

void TestJobIntake::commandTextChange()
{
    JobsFixture f;
    MSG_ZAMSERVERCONFIRM = QStringLiteral("confirmed");
    MSG_SUPCHANGED = QStringLiteral("changed");
    const int printer = f.addPrinter(QStringLiteral("Laser 1"));
    TPrinterVBM unit = f.install(printer, f.addVBM(roles::tonerBlack, 100, 5, 10000, QStringLiteral("TN-1")), 10000);
    unit.klicks = 2000;
    // 2000 A4 sheets have 124.74 m², and 12.474 m² black is 10 % coverage. The sheets therefore
    // count double, as 4000 pages at the rated 5 %.
    unit.druckFlaeche = 124.74;
    unit.blackFlaeche = 12.474;
    unit.wertKonto = -40;
    savePrinterVBM(f.q(), unit, false);

    Intake intake(f);
    // The command carries the date in A2, the unit in A3, the printer in A4, the remark in A5 and
    // the computer to be answered in A6.
    intake.intake.vbmWechselDurchfueren(
        QStringLiteral(";A1=\"x\";A2=\"15.03.2026 10:30:00\";A3=\"%1\";A4=\"%2\";A5=\"%3\";A6=\"PC07\";")
            .arg(unit.id)
            .arg(printer)
            .arg(QString(60, QLatin1Char('r'))));

    const auto used = getVBMVerbraucht(f.q(), 1);
    QCOMPARE(used->ausbauDatum, encodeDateTime(2026, 3, 15, 10, 30, 0));
    // The remark of 60 characters is cut to 50 rather than refused.
    QCOMPARE(used->bemerkung.str(), QString(50, QLatin1Char('r')));
    QCOMPARE(used->klicks, 2000);
    const auto changed = getPrinterVBM(f.q(), unit.id);
    // A page costs 100 / 10000 = 0.01, so 4000 pages have used up 40 of the price of 100. The
    // remaining 60 and the value account of -40 give a carry-over of 20.
    QVERIFY(near(changed->uebertrag, 20));
    // The new capacity is what the old unit really achieved, 4000 pages at 5 %, and not the 2000
    // sheets counted.
    QCOMPARE(changed->erfahrungsKapazitaet, 4000);
    QCOMPARE(changed->wertKonto, 0.0);
    QCOMPARE(changed->klicks, 0);
    QCOMPARE(changed->druckFlaeche, 0.0);
    QCOMPARE(intake.notices, QStringList{QStringLiteral("PC07|TN-1\rconfirmed\rchanged")});
}

// "own" and "other" are placeholders, since the ids are not known until the test has created the
// rows. Any other text for the unit goes into the command as it stands.
void TestJobIntake::commandTextRefusals_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("refused");
    QTest::newRow("unit of another printer") << "own" << "other" << "15.03.2026 10:30:00" << true;
    QTest::newRow("unit that does not exist") << "999" << "own" << "15.03.2026" << true;
    QTest::newRow("missing unit") << "" << "own" << "15.03.2026" << true;
    // February has no 31st. A bad or missing date raises ConversionError and sends no notice,
    // while a wrong unit or printer is answered with a notice and raises nothing.
    QTest::newRow("unreadable date") << "own" << "own" << "31.02.2026" << false;
    QTest::newRow("missing date") << "own" << "own" << "" << false;
}

void TestJobIntake::commandTextRefusals()
{
    QFETCH(QString, unit);
    QFETCH(QString, printer);
    QFETCH(QString, date);
    QFETCH(bool, refused);
    JobsFixture f;
    MSG_SUPNOTCHANGED = QStringLiteral("not changed");
    MSG_RESATRTCLIENTTRYAGAIN = QStringLiteral("restart");
    MSG_NOTEPRINTLISTMISS = QStringLiteral("list");
    const int own = f.addPrinter(QStringLiteral("Laser 1"));
    const int other = f.addPrinter(QStringLiteral("Laser 2"));
    TPrinterVBM installed = f.install(own, f.addVBM(roles::tonerBlack, 100, 5, 1000, QStringLiteral("TN-1")), 1000);
    installed.klicks = 300;
    savePrinterVBM(f.q(), installed, false);

    QString text = QStringLiteral(";A1=\"x\"");
    // An empty date leaves out the whole A2 entry, whereas an empty unit is sent as A3="".
    if (!date.isEmpty())
        text += QStringLiteral(";A2=\"%1\"").arg(date);
    text += QStringLiteral(";A3=\"%1\";A4=\"%2\";A5=\"r\";A6=\"PC07\";")
                .arg(unit == QLatin1String("own") ? QString::number(installed.id) : unit)
                .arg(printer == QLatin1String("own") ? own : other);
    Intake intake(f);
    if (refused) {
        intake.intake.vbmWechselDurchfueren(text);
        QCOMPARE(intake.notices.size(), 1);
        QVERIFY(intake.notices.first().startsWith(QStringLiteral("PC07|")));
        // Start and end of the text are checked, which fixes the addressee and the three closing
        // messages but leaves the part between them open.
        QVERIFY(intake.notices.first().endsWith(QStringLiteral("\rnot changed\rrestart\rlist")));
    } else {
        QVERIFY_THROWS_EXCEPTION(ConversionError, intake.intake.vbmWechselDurchfueren(text));
        QVERIFY(intake.notices.isEmpty());
    }
    // Refused or failed, the command must leave no trace: nothing is archived and the unit still
    // stands at 300 sheets.
    QCOMPARE(f.count(QStringLiteral("T")), 0);
    QCOMPARE(getPrinterVBM(f.q(), installed.id)->klicks, 300);
}

QTEST_GUILESS_MAIN(TestJobIntake)
#include "tst_jobintake.moc"
