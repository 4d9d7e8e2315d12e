// Element and output lists, deletions and lookups on a small organisation,
// on both database kinds.
#include "data/Conversions.h"
#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "DatabaseBuilder.h"
#include "TestFixture.h"
#include "data/UnitVariables.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The fixture's rows. New rows take the lowest free ids, after the catch-all
// rows 1 that every database starts with (tables M, T, N and O start empty).
enum : int {
    // The same number can mean rows of different tables, because ids are counted per table. A new
    // name must equal the id its row will get, so the values follow the order of the inserts in
    // addFixtureRows, which compares them one by one.
    site = 2,
    tower = 2, annex = 3,
    room101 = 2, room201 = 3,
    sales = 2,
    acme = 2, oneilMaker = 3, spareParts = 4,
    staff = 2,
    anna = 2, oneil = 3, bobby = 4,
    pc02 = 2, pc03 = 3,
    laser = 2, ink = 3,
    toner = 2, drum = 3, fuser = 4,
};

// Used for rows that have no name in the enum. A failed check ends this helper, not
// addFixtureRows, and the message carries the table name because the call passes just a number.
template <typename R>
void expectId(const R &record, int id)
{
    QVERIFY2(record.id == id, qPrintable(RecordColumns<R>::table()));
}

// The arguments come in the order user, computer, printer, while the builder takes printer, user,
// computer. All are plain ints, so a swap would compile and store the wrong links.
void addOutput(DatabaseBuilder &rows, int user, int computer, int printer, TDateTime start, TDateTime end, int pages,
               bool virtuell)
{
    rows.output(printer, user, computer, start, end, pages, [&](TOutput &o) { o.virtuell = virtuell; });
}

// The year is fixed at 2006, so that the outputs fall inside or just outside the period chosen in
// setPeriod.
TDateTime at(int month, int day, int hour, int minute, int second = 0)
{
    return encodeDateTime(2006, month, day, hour, minute, second);
}

// A location with two buildings of one room each; a cost centre; users in a
// group and one outside; a computer and a printer in each room (the laser
// also in the cost centre); consumable types, installed and used-up units,
// routing links, and outputs in January and February 2006.
void addFixtureRows(TQuery &q)
{
    DatabaseBuilder rows(q);
    // The insert runs inside the comparison, so one line both adds the row and checks its id.
    // Parents must come before children: the building needs site, the room needs tower, and the
    // printers and computers below need rooms and the cost centre.
    QCOMPARE(rows.location(QStringLiteral("Main site")), site);
    QCOMPARE(rows.building(site, QStringLiteral("Tower")), tower);
    QCOMPARE(rows.building(site, QStringLiteral("Annex")), annex);
    QCOMPARE(rows.room(tower, QStringLiteral("Room 101")), room101);
    QCOMPARE(rows.room(annex, QStringLiteral("Room 201")), room201);
    QCOMPARE(rows.costCentre(QStringLiteral("Sales")), sales);
    QCOMPARE(rows.manufacturer(QStringLiteral("Acme")), acme);
    QCOMPARE(rows.manufacturer(QStringLiteral("O'Neil")), oneilMaker);
    QCOMPARE(rows.manufacturer(QStringLiteral("Spare")), spareParts);
    QCOMPARE(rows.userGroup(QStringLiteral("Staff")), staff);
    QCOMPARE(rows.user(staff, QStringLiteral("anna")), anna);
    // The apostrophe here and in the manufacturer, the share name and the next user checks that
    // such texts reach the database as data, both when rows are written and when they are looked
    // up.
    QCOMPARE(rows.user(staff, QStringLiteral("O'Neil")), oneil);
    // Group 0 means no group here. The user is absent from the list of staff and stays when that
    // group is deleted with its members.
    QCOMPARE(rows.user(0, QStringLiteral("x' OR '1'='1")), bobby);
    QCOMPARE(rows.computer(room101, sales, QStringLiteral("PC02")), pc02);
    QCOMPARE(rows.computer(room201, 0, QStringLiteral("PC03")), pc03);
    // The real connection is set, the connection has one character and the share stays empty. The
    // printer lookup test depends on exactly this state, because it checks which of these fields
    // get filled in.
    QCOMPARE(rows.printer(QStringLiteral("Laser 1"), room101, sales,
                          [](TZAMPrinter &p) {
                              p.herstellerId = acme;
                              p.anschlussReal = QStringLiteral("USB001");
                              p.anschluss = QStringLiteral("x");
                              p.kostenRechnungBereit = true;
                          }),
             laser);
    // The counterpart of the laser: it has a share but no real connection, and it is virtual. Cost
    // centre 0 ends up as the catch-all row, so the lists for cost centre 1 show this printer.
    QCOMPARE(rows.printer(QStringLiteral("Ink 2"), room201, 0,
                          [](TZAMPrinter &p) {
                              p.herstellerId = oneilMaker;
                              p.freigabe = QStringLiteral("INK'SHARE");
                              p.virtuell = true;
                          }),
             ink);
    // The roles 2, 14 and 15 differ, and so do the manufacturers, so that a filter by either one
    // picks a single type. The lambda compares the new id with the constant passed first.
    auto vbm = [&](int id, int rolle, int hersteller, const char *name, const char *nr) {
        QCOMPARE(rows.consumableType(rolle, QLatin1String(name),
                                     [&](TVBM &v) {
                                         v.herstellerId = hersteller;
                                         v.herstellerNr = QLatin1String(nr);
                                     }),
                 id);
    };
    vbm(toner, 2, acme, "Toner K", "TN-1");
    vbm(drum, 14, oneilMaker, "Drum", "DR-1");
    vbm(fuser, 15, spareParts, "Fuser", "FU-1");
    // Installed units start at 1 because their table is empty in a new database. Drum is installed
    // in both printers, so deleting that type has to remove units 2 and 3.
    expectId(rows.install(laser, toner), 1);
    expectId(rows.install(laser, drum), 2);
    expectId(rows.install(ink, drum), 3);
    auto usedUp = [&](int id, int printer, int hersteller, const char *name) {
        expectId(rows.usedUp(printer, QLatin1String(name), [&](TVBMVerbraucht &t) { t.herstellerId = hersteller; }),
                 id);
    };
    // The names go in against the alphabet, Zeta before Alpha. A list sorted by name therefore
    // gives 2, 4, 1 for the laser, which insertion order could not produce.
    usedUp(1, laser, acme, "Zeta");
    usedUp(2, laser, acme, "Alpha");
    usedUp(3, ink, oneilMaker, "Drum old");
    // This unit's manufacturer made neither printer. Deleting that manufacturer has to remove the
    // unit while the laser it was used in stays.
    usedUp(4, laser, spareParts, "Fuser old");
    // Anna is linked to both printers and the laser to two users, so deleting by printer, by user
    // or by the pair gives three different sets: 1 and 2, 1 and 3, or 1 alone.
    expectId(rows.routing(laser, anna), 1);
    expectId(rows.routing(laser, oneil), 2);
    expectId(rows.routing(ink, anna), 3);
    // Ids follow the insertion order, not the start times: output 5 starts first of all. That lets
    // the list tests tell sorting by start from sorting by id. The numbers at the line ends are
    // used throughout the expected results.
    addOutput(rows, anna, pc02, laser, at(1, 10, 9, 0), at(1, 10, 9, 1), 3, false);     // 1
    addOutput(rows, oneil, pc03, laser, at(1, 31, 23, 59), at(2, 1, 0, 1), 1, false);    // 2, over midnight
    addOutput(rows, anna, pc02, ink, at(2, 1, 8, 0), at(2, 1, 8, 0, 30), 2, true);       // 3
    addOutput(rows, bobby, pc03, ink, at(2, 15, 12, 0), at(2, 15, 12, 5), 5, true);      // 4
    // Starts exactly on the lower bound of the period, so it shows that the bound itself belongs
    // to the period.
    addOutput(rows, oneil, pc02, laser, at(1, 1, 0, 0), at(1, 1, 0, 0, 10), 4, false);   // 5
    // Starts and ends exactly on the upper bound, so both database kinds include it, whichever of
    // the two times they compare.
    addOutput(rows, anna, pc03, ink, at(2, 1, 0, 0), at(2, 1, 0, 0), 1, true);           // 6
    // Computer 1 is the catch-all row, outside the site, while the laser stands inside it. The
    // output is therefore reached from the location through its printer but not through its
    // computer.
    addOutput(rows, anna, 1, laser, at(2, 20, 10, 0), at(2, 20, 10, 0, 5), 6, false);    // 7, a computer elsewhere
}

// The period of the ranged lists: the midnights of 1 January and 1 February.
void setPeriod()
{
    // These are shared variables that the list functions read when asked for a period, so they
    // must be set before such a call.
    outputsVon = encodeDate(2006, 1, 1);
    outputsBis = encodeDate(2006, 2, 1);
}

// The outputs inside that period: MS SQL Server takes what starts up to the
// upper bound, Access what ends by it.
QList<int> outputsInPeriod(DatabaseKind kind)
{
    // Output 2 makes the difference: it starts on 31 January at 23:59 and ends on 1 February at
    // 00:01. Its start is within the bound, its end is not. Output 3 starts at 08:00 on 1 February
    // and is outside for both kinds.
    return kind == DatabaseKind::MSSQLServer ? QList<int>{5, 1, 2, 6} : QList<int>{5, 1, 6};
}

// Reduces list items to their leading ids, so \"3:Drum:DR-1\" gives 3. Tests that care about
// selection and order can then ignore the text of the items.
QList<int> ids(const QStringList &items)
{
    QList<int> result;
    for (const QString &item : items)
        result << getIDFromString(item);
    return result;
}

using OutputListe = QStringList (*)(TQuery &, int, bool, bool);
// The ids of the same outputs in the same order.
using OutputIds = QList<qint64> (*)(TQuery &, int, bool, bool);
using Deletion = void (*)(TQuery &);

// Reads the first column as text, straight from the connection and not through the TQuery under
// test. A statement that fails gives an empty list, since next() then returns false.
QStringList keys(TestDatabase &db, const QString &sql)
{
    QStringList result;
    QSqlQuery rows(db.database().connection());
    rows.exec(sql);
    while (rows.next())
        result << rows.value(0).toString();
    return result;
}

// The keys left in every table the program writes; accounts as element/kind.
QMap<QString, QStringList> snapshot(TestDatabase &db)
{
    QMap<QString, QStringList> tables;
    // A table missing from this list would not be compared, so a deletion could change it
    // unnoticed. A table that the program starts to write must be added here.
    for (const char *name : {"C", "E", "G", "H", "K", "M", "N", "O", "P", "R", "S", "T", "U", "V"}) {
        const QString table = QLatin1String(name);
        // The key column is the table name followed by 1: for O the statement becomes SELECT O1
        // FROM O ORDER BY O1. The fixed order makes two snapshots comparable.
        tables[table] = keys(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(table + QLatin1Char('1'), table));
    }
    // One element id can hold several accounts that differ in kind, so the id alone would not
    // identify a row. The account of user 3 appears as 3/4, that of printer 2 as 2/2.
    tables[QStringLiteral("A")] = keys(db, QStringLiteral("SELECT A2 || '/' || A3 FROM A ORDER BY A3, A2"));
    return tables;
}

// Turns a snapshot into one text per table, such as \"N:1,2,3\". The map is sorted by table name,
// so equal positions mean equal tables, and a failed comparison prints the table and its keys.
QStringList lines(const QMap<QString, QStringList> &tables)
{
    QStringList result;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        result << it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(','));
    return result;
}

// "O:1,2 A:2/5" -> the snapshot without those keys.
QMap<QString, QStringList> without(QMap<QString, QStringList> tables, const QString &removed)
{
    // Spaces separate the tables, a colon ends the table name and commas separate the keys. For
    // \"M:1,2 T:4\" this removes 1 and 2 from M, then 4 from T. An empty text removes nothing.
    for (const QString &part : removed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString table = part.section(QLatin1Char(':'), 0, 0);
        for (const QString &key : part.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
            // A key that is not in the snapshot is a mistake in the test data, so the run stops at
            // once. An unknown table name ends here too, because operator[] makes an empty list
            // for it.
            if (!tables[table].removeOne(key))
                qFatal("The fixture has no %s %s", qPrintable(table), qPrintable(key));
        }
    }
    return tables;
}

} // namespace

// Test columns hold these function pointers as meta types. The macro has to stand at global scope,
// outside the unnamed namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(OutputListe)
Q_DECLARE_METATYPE(OutputIds)
Q_DECLARE_METATYPE(Deletion)

class TestElementSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A data function for initTestCase gives global rows: the test functions run once per engine,
    // and within that once per row of their own data.
    void initTestCase_data() { addEngineColumn(); }
    // Runs before each data row, so an engine that is not available skips the row before a test
    // body opens a database on it.
    void init() { skipUnavailableEngine(); }

    void elementLists_data() { addDatabaseKindColumn(); }
    void elementLists();
    void outputLists_data();
    void outputLists();
    void outputItems_data() { addDatabaseKindColumn(); }
    void outputItems();
    void outputIdsBeyondTheUsualRange_data();
    void outputIdsBeyondTheUsualRange();
    void deletions_data();
    void deletions();
    void cascadeIsWholeOrNothing_data() { addDatabaseKindColumn(); }
    void cascadeIsWholeOrNothing();
    void lookups_data() { addDatabaseKindColumn(); }
    void lookups();
    void printerLookup_data() { addDatabaseKindColumn(); }
    void printerLookup();
    void lookupsFindTextsAsTheWritersStoreThem_data();
    void lookupsFindTextsAsTheWritersStoreThem();
};

// Items are texts of the form \"id:name\", some with more parts. Where a list has the catch-all
// row, it comes first as item 1. The comparisons cover text, selection and order together.
void TestElementSql::elementLists()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);

    QCOMPARE(getHerstellerListe(q), QStringList({"1:Unknown", "2:Acme", "3:O'Neil", "4:Spare"}));
    QCOMPARE(getUserGruppeListe(q), QStringList({"1:No user group", "2:Staff"}));
    const QStringList paper = getPaperSizeListe(q);
    // The fixture adds no paper sizes, so these 66 come with a new database. Position 8 holds id 9
    // because the ids start at 1.
    QCOMPARE(paper.size(), 66);
    QCOMPARE(paper.first(), QStringLiteral("1:Letter 215.9 x 279.4 mm"));
    QCOMPARE(paper.at(8), QStringLiteral("9:A4 210 x 297 mm"));
    QCOMPARE(getStandortListe(q), QStringList({"1:No location", "2:Main site"}));
    QCOMPARE(getKostenstelleListe(q), QStringList({"1:No cost centre", "2:Sales"}));
    QCOMPARE(getComputerListe(q), QStringList({"1:No computer", "2:PC02", "3:PC03"}));
    // The two brackets show kostenRechnungBereit and virtuell: the laser has just the first set,
    // the ink printer just the second.
    QCOMPARE(getPrinterListe(q), QStringList({"1:No printer[0][0]", "2:Laser 1[1][0]", "3:Ink 2[0][1]"}));
    // The virtual printer is left out here and the flags are not shown. The catch-all row stays
    // although it has no kostenRechnungBereit either, so that flag does not decide who is listed.
    QCOMPARE(getRoutingPrinterListe(q), QStringList({"1:No printer", "2:Laser 1"}));
    QCOMPARE(getHerstellerPrinterListe(q, acme), QStringList({"2:Laser 1[1][0]"}));
    QCOMPARE(getVBMListe(q), QStringList({"1:No consumable:", "2:Toner K:TN-1", "3:Drum:DR-1", "4:Fuser:FU-1"}));
    // -1 asks for the users of all groups. 0 is not a wildcard: two lines below it gives an empty
    // list, although one fixture user was added with group 0.
    QCOMPARE(getUserListe(q, -1), QStringList({"1:No user", "2:anna", "3:O'Neil", "4:x' OR '1'='1"}));
    QCOMPARE(getUserListe(q, staff), QStringList({"2:anna", "3:O'Neil"}));
    QCOMPARE(getUserListe(q, 0), QStringList());
    // Tower comes before Annex, so buildings are not sorted by name, unlike the used-up units
    // below.
    QCOMPARE(getGebaeudeListe(q, site), QStringList({"2:Tower", "3:Annex"}));
    QCOMPARE(getRaumListe(q, tower), QStringList({"2:Room 101"}));
    QCOMPARE(getVBMVerbrauchtListe(q, laser), QStringList({"2:Alpha", "4:Fuser old", "1:Zeta"}));
    // This list carries the ids of the types, the next one the ids of the installed units, with
    // the same texts. The drum in the laser is 3 here and 2 there; passing one kind of id for the
    // other would hit a different row.
    QCOMPARE(getPrinterVBMTypListe(q, laser), QStringList({"2:Toner K:TN-1", "3:Drum:DR-1"}));
    QCOMPARE(getPrinterVBMLinkListe(q, laser), QStringList({"1:Toner K:TN-1", "2:Drum:DR-1"}));
    QCOMPARE(getPrinterVBMLinkListe(q, ink), QStringList({"3:Drum:DR-1"}));
    QCOMPARE(getRaumPrinterListe(q, room101), QStringList({"2:Laser 1[1][0]"}));
    QCOMPARE(getRaumHerstellerPrinterListe(q, room201, oneilMaker), QStringList({"3:Ink 2[0][1]"}));
    QCOMPARE(getRaumHerstellerPrinterListe(q, room201, acme), QStringList());
    QCOMPARE(getRaumComputerListe(q, room201), QStringList({"3:PC03"}));
    QCOMPARE(getKostenstellePrinterListe(q, sales), QStringList({"2:Laser 1[1][0]"}));
    // Cost centre 1 is the catch-all row. The ink printer and PC03 were added with cost centre 0
    // and are found under it.
    QCOMPARE(getKostenstelleHerstellerPrinterListe(q, 1, oneilMaker), QStringList({"3:Ink 2[0][1]"}));
    QCOMPARE(getKostenstelleComputerListe(q, 1), QStringList({"1:No computer", "3:PC03"}));
    // A filter value of 0 switches that filter off: the first is the role, the second the
    // manufacturer. When both are set, both must hold, so role 14 together with Acme gives nothing
    // in the last line.
    QCOMPARE(ids(getVBMListeGefiltert(q, 0, 0)), QList<int>({1, toner, drum, fuser}));
    QCOMPARE(ids(getVBMListeGefiltert(q, 14, 0)), QList<int>({drum}));
    QCOMPARE(ids(getVBMListeGefiltert(q, 0, spareParts)), QList<int>({fuser}));
    QCOMPARE(ids(getVBMListeGefiltert(q, 14, oneilMaker)), QList<int>({drum}));
    QCOMPARE(ids(getVBMListeGefiltert(q, 14, acme)), QList<int>());
}

// Pairs each list function with the function that gives its ids, plus the element and its outputs
// by start time. The test derives the descending and the limited results from that one column, so
// a row states just one order.
void TestElementSql::outputLists_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<OutputListe>("liste");
    QTest::addColumn<OutputIds>("outputIds");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("ascending"); // the element's outputs, by start time

    // These functions take no element id. A lambda without captures converts to the common
    // function pointer type and drops the unused argument, so one test body can serve them all.
    const OutputListe alle = [](TQuery &q, int, bool a, bool m) { return getAlleOutputsListe(q, a, m); };
    const OutputIds alleIds = [](TQuery &q, int, bool a, bool m) { return getAlleOutputsIds(q, a, m); };
    const OutputListe ein = [](TQuery &q, int id, bool a, bool m) { return getEinOutputListe(q, id, a, m); };
    const OutputIds einIds = [](TQuery &q, int id, bool a, bool m) { return getEinOutputIds(q, id, a, m); };
    for (DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        auto row = [&](const char *name, OutputListe liste, OutputIds outputIds, int id, QList<int> ascending) {
            // The values must follow in the order and with the exact types of the columns above,
            // because QtTest checks them when the row is built.
            QTest::newRow(qPrintable(databaseKindName(kind) + QLatin1Char(' ') + QLatin1String(name)))
                << kind << liste << outputIds << id << ascending;
        };
        // By start time: 1 January, 10 January, 31 January, 1 February 00:00 and 08:00, 15
        // February, 20 February.
        row("all", alle, alleIds, 0, {5, 1, 2, 6, 3, 4, 7});
        row("one inside", ein, einIds, 1, {1});
        // Output 3 starts after the upper bound, so its limited list must be empty although the id
        // is given directly.
        row("one outside", ein, einIds, 3, {3});
        row("computer", getComputerOutputsListe, getComputerOutputsIds, pc02, {5, 1, 3});
        row("printer", getPrinterOutputsListe, getPrinterOutputsIds, laser, {5, 1, 2, 7});
        row("user", getUserOutputsListe, getUserOutputsIds, anna, {1, 6, 3, 7});
        // The printer and the computer of an output may stand in different places. Through the
        // printers output 7 belongs to the site; through the computers, in the next row, it does
        // not.
        row("location via printers", getStandortPrinterOutputsListe, getStandortPrinterOutputsIds, site,
            {5, 1, 2, 6, 3, 4, 7});
        row("location via computers", getStandortComputerOutputsListe, getStandortComputerOutputsIds, site,
            {5, 1, 2, 6, 3, 4});
        // For the annex the two ways differ in both directions: output 3 has just its printer
        // there, output 2 just its computer.
        row("building via printers", getGebaeudePrinterOutputsListe, getGebaeudePrinterOutputsIds, annex, {6, 3, 4});
        row("building via computers", getGebaeudeComputerOutputsListe, getGebaeudeComputerOutputsIds, annex,
            {2, 6, 4});
        row("room via printers", getRaumPrinterOutputsListe, getRaumPrinterOutputsIds, room101, {5, 1, 2, 7});
        row("room via computers", getRaumComputerOutputsListe, getRaumComputerOutputsIds, room101, {5, 1, 3});
        row("cost centre via printers", getKostenstellePrinterOutputsListe, getKostenstellePrinterOutputsIds, sales,
            {5, 1, 2, 7});
        // The catch-all cost centre collects PC03 and computer 1, which adds output 7 to the
        // outputs 2, 6 and 4.
        row("cost centre via computers", getKostenstelleComputerOutputsListe, getKostenstelleComputerOutputsIds, 1,
            {2, 6, 4, 7});
        // Output 4 is missing because its user is in no group.
        row("user group", getUserGruppeOutputsListe, getUserGruppeOutputsIds, staff, {5, 1, 2, 6, 3, 7});
        // No room has the id 99. An unknown element gives an empty list and no error.
        row("no outputs", getRaumPrinterOutputsListe, getRaumPrinterOutputsIds, 99, {});
    }
}

void TestElementSql::outputLists()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(OutputListe, liste);
    QFETCH(OutputIds, outputIds);
    QFETCH(int, id);
    QFETCH(QList<int>, ascending);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);
    setPeriod();

    // A plain reversal is enough because no two fixture outputs start at the same moment.
    const QList<int> descending(ascending.rbegin(), ascending.rend());
    QCOMPARE(ids(liste(q, id, true, false)), ascending);
    QCOMPARE(ids(liste(q, id, false, false)), descending);
    QCOMPARE(ids(liste(q, id, false, true)), descending); // a descending list is never limited
    QList<int> inPeriod;
    for (int output : ascending) {
        // Walking through the ascending ids keeps their order while filtering. For anna 1, 6, 3, 7
        // becomes 1, 6 on both database kinds.
        if (outputsInPeriod(kind).contains(output))
            inPeriod << output;
    }
    QCOMPARE(ids(liste(q, id, true, true)), inPeriod);

    // The ids alone come in the order of the items, with or without a period.
    for (const bool aufsteigend : {true, false}) {
        for (const bool mitZeitraum : {true, false}) {
            QList<int> idsAlone;
            // Ids arrive as 64-bit numbers and are narrowed for the comparison with ids(), which
            // is fine for the small ids of the fixture.
            for (qint64 output : outputIds(q, id, aufsteigend, mitZeitraum))
                idsAlone << int(output);
            QCOMPARE(idsAlone, ids(liste(q, id, aufsteigend, mitZeitraum)));
        }
    }
}

// Checks the full text of an item: id, start and end, then the pages and, in brackets, the virtual
// flag. Output 3 has 2 pages on a virtual printer, hence \"2[1]\".
void TestElementSql::outputItems()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);
    // The date is 1 February, so year-first and day-first notation differ visibly. The notation
    // depends on the database kind.
    const QString item = kind == DatabaseKind::Access
        ? QStringLiteral("3: (2006.02.01 08:00:00 - 2006.02.01 08:00:30) :2[1]")
        : QStringLiteral("3: (01.02.2006 08:00:00 - 01.02.2006 08:00:30) :2[1]");
    QCOMPARE(getEinOutputListe(q, 3, false, false), QStringList({item}));
    // The list goes through building and room to the computer and must format the item just as the
    // direct one does. In descending order output 3 comes first, ahead of 1 and 5.
    QCOMPARE(getGebaeudeComputerOutputsListe(q, tower, false, false).first(), item);
}

void TestElementSql::outputIdsBeyondTheUsualRange_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("change");
    for (DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        const QString name = databaseKindName(kind) + QLatin1Char(' ');
        // The changed output becomes the last of the ascending list, centuries after the others.
        QTest::newRow(qPrintable(name + QStringLiteral("start in the year 2300")))
            << kind << QStringLiteral("UPDATE O SET O11 = '2300-01-01 00:00:00' WHERE O1 = 3");
        // Here the same output moves to the front of the ascending list.
        QTest::newRow(qPrintable(name + QStringLiteral("start before the zero date")))
            << kind << QStringLiteral("UPDATE O SET O11 = '1850-06-01 00:00:00' WHERE O1 = 3");
        // Only the id changes, the start stays. The new id still fits an int, which the narrowing
        // in the test needs.
        QTest::newRow(qPrintable(name + QStringLiteral("id above a thousand million")))
            << kind << QStringLiteral("UPDATE O SET O1 = 1073741830 WHERE O1 = 6");
    }
}

// The ids of a list through a chain come in the order of its items also
// for starts and ids that are seldom seen.
void TestElementSql::outputIdsBeyondTheUsualRange()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, change);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);
    // Plain SQL changes the row after the fixture is complete, so the value does not have to pass
    // through the program's own writers.
    db.exec(change);
    for (const bool aufsteigend : {true, false}) {
        QList<int> idsAlone;
        for (qint64 output : getStandortPrinterOutputsIds(q, site, aufsteigend, false))
            idsAlone << int(output);
        QCOMPARE(idsAlone, ids(getStandortPrinterOutputsListe(q, site, aufsteigend, false)));
        // Two lists that both lost the changed output would still be equal. The count shows that
        // it is present.
        QCOMPARE(idsAlone.size(), 7);
    }
}

// The last column names the rows that must go, in the notation read by without(). Rows that go
// unmentioned must stay, so a row here also limits how far its deletion may reach.
void TestElementSql::deletions_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<Deletion>("deletion");
    QTest::addColumn<QString>("removed");
    for (DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        auto row = [&](const char *name, Deletion deletion, const char *removed) {
            QTest::newRow(qPrintable(databaseKindName(kind) + QLatin1Char(' ') + QLatin1String(name)))
                << kind << deletion << QString::fromLatin1(removed);
        };
        row("output", [](TQuery &q) { deleteOutput(q, 3); }, "O:3");
        row("computer outputs", [](TQuery &q) { deleteComputerOutputs(q, pc03); }, "O:2,4,6");
        row("printer outputs", [](TQuery &q) { deletePrinterOutputs(q, ink); }, "O:3,4,6");
        row("user outputs", [](TQuery &q) { deleteUserOutputs(q, anna); }, "O:1,3,6,7");
        row("all outputs", [](TQuery &q) { deleteAlleOutputs(q); }, "O:1,2,3,4,5,6,7");
        // The ids of accounts repeat between kinds, so the deletion needs both. Account 3/4 goes
        // while 3/2, 3/6 and 3/7 stay.
        row("account", [](TQuery &q) { deleteKonto(q, oneil, eaUser); }, "A:3/4");
        // A 0 leaves that side open: the printer alone, the user alone, or both together select
        // the links. Two zeros are refused, as the cascade test shows.
        row("links of a printer", [](TQuery &q) { deleteRoutings(q, laser, 0); }, "N:1,2");
        row("links of a user", [](TQuery &q) { deleteRoutings(q, 0, anna); }, "N:1,3");
        row("one link", [](TQuery &q) { deleteRoutings(q, laser, anna); }, "N:1");
        row("all links", [](TQuery &q) { deleteAlleRoutings(q); }, "N:1,2,3");
        row("installed unit", [](TQuery &q) { deletePrinterVBM(q, 2); }, "M:2");
        row("used-up units", [](TQuery &q) { deletePrinterVBMVerbraucht(q, laser); }, "T:1,2,4");
        row("all units of a printer", [](TQuery &q) { deletePrinterVBMs(q, laser); }, "M:1,2 T:1,2,4");
        // Installed units of the type go with it, in both printers. Used-up units stay, even
        // \"Drum old\", because they keep their own copy of the data.
        row("consumable type", [](TQuery &q) { deleteVBM(q, drum); }, "M:2,3 V:3");
        // The rows that depend on the printer go too: its outputs, installed and used-up units,
        // account and routing links. The computers and users of those outputs stay.
        row("printer", [](TQuery &q) { deletePrinter(q, laser); },
            "O:1,2,5,7 M:1,2 T:1,2,4 P:2 A:2/2 N:1,2");
        row("computer", [](TQuery &q) { deleteComputer(q, pc02); }, "O:1,3,5 C:2");
        row("user", [](TQuery &q) { deleteUser(q, oneil); }, "O:2,5 U:3 A:3/4 N:2");
        row("user group", [](TQuery &q) { deleteUserGruppe(q, staff); },
            "O:1,2,3,5,6,7 U:2,3 A:2/4,3/4,2/3 N:1,2,3 E:2");
        // Outputs go for the laser (1, 2, 5, 7) and for PC02 (1, 3, 5), which together makes 1, 2,
        // 3, 5, 7. Output 3 was printed on a printer that stays.
        row("cost centre", [](TQuery &q) { deleteKostenstelle(q, sales); },
            "O:1,2,3,5,7 M:1,2 T:1,2,4 P:2 C:2 N:1,2 K:2 A:2/2,2/8");
        row("room", [](TQuery &q) { deleteRaum(q, room101); },
            "O:1,2,3,5,7 M:1,2 T:1,2,4 P:2 C:2 N:1,2 R:2 A:2/2,2/7");
        row("building", [](TQuery &q) { deleteGebaeude(q, annex); },
            "O:2,3,4,6 M:3 T:3 P:3 C:3 N:3 R:3 G:3 A:3/2,3/7,3/6");
        // No output remains: even output 7 goes, through the laser, although its computer is
        // elsewhere. Cost centre, users and manufacturers are not below a location and stay.
        row("location", [](TQuery &q) { deleteStandort(q, site); },
            "O:1,2,3,4,5,6,7 M:1,2,3 T:1,2,3,4 P:2,3 C:2,3 N:1,2,3 R:2,3 G:2,3 S:2 "
            "A:2/2,3/2,2/7,3/7,2/6,3/6,2/5");
        // The catch-all rows can be deleted like others. Output 7 goes because it was sent from
        // computer 1.
        row("catch-all location", [](TQuery &q) { deleteStandort(q, 1); },
            "O:7 P:1 C:1 R:1 G:1 S:1 A:1/2,1/7,1/6,1/5");
        // The flag starts as the opposite of the expected result, here and in the next row, so a
        // function that left it untouched would fail. The drum type goes too, and with it unit 2
        // in the laser, a printer of another maker.
        row("manufacturer", [](TQuery &q) {
            bool printerGeloescht = false;
            deleteHersteller(q, oneilMaker, printerGeloescht);
            QVERIFY(printerGeloescht);
        }, "O:3,4,6 M:2,3 T:3 P:3 N:3 V:3 H:3 A:3/2");
        // The laser is by Acme and stays, yet its used-up unit 4 goes because that unit names this
        // manufacturer.
        row("manufacturer without printers", [](TQuery &q) {
            bool printerGeloescht = true;
            deleteHersteller(q, spareParts, printerGeloescht);
            QVERIFY(!printerGeloescht);
        }, "T:4 V:4 H:4");
    }
}

void TestElementSql::deletions()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(Deletion, deletion);
    QFETCH(QString, removed);
    TestDatabase db(kind);
    addFixtureRows(db.query());
    // The expected state must be taken before the deletion runs, since it is the current snapshot
    // less the listed keys.
    const auto expected = without(snapshot(db), removed);
    deletion(db.query());
    QCOMPARE(lines(snapshot(db)), lines(expected));
}

// Lets a cascade fail near its end and checks that the rows it had deleted by then are back.
void TestElementSql::cascadeIsWholeOrNothing()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);
    const auto before = snapshot(db);

    // the location's own row is the last but one statement of its cascade
    if (currentEngine() == DatabaseEngine::SQLite) {
        // ABORT undoes just the failing statement and leaves the transaction open. The earlier
        // deletions of the cascade come back only if the program rolls back.
        db.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON S BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    } else {
        // PostgreSQL has no inline trigger body, so the function must exist before the trigger
        // that calls it.
        db.exec(QStringLiteral("CREATE FUNCTION keep() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$ BEGIN RAISE EXCEPTION 'kept'; END $$"));
        db.exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON S FOR EACH ROW EXECUTE FUNCTION keep()"));
    }
    QVERIFY_THROWS_EXCEPTION(EngineError, deleteStandort(q, site));
    QCOMPARE(lines(snapshot(db)), lines(before));

    // a link deletion without ids ends the action, deleting nothing
    QVERIFY_THROWS_EXCEPTION(SilentAbort, deleteRoutings(q, 0, 0));
    // The refusal must come before a statement that would take the two zeros as \"no restriction\"
    // and empty the table.
    QCOMPARE(lines(snapshot(db)), lines(before));
}

void TestElementSql::lookups()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);

    QCOMPARE(findComputerID(q, QStringLiteral("PC03")), pc03);
    // Lookups ignore case but compare the whole name: \"pc02\" is found, the beginning \"PC0\" is
    // not.
    QCOMPARE(findComputerID(q, QStringLiteral("pc02")), pc02);
    QCOMPARE(findComputerID(q, QStringLiteral("x' OR 'a'='a")), 0);
    QCOMPARE(findComputerID(q, QStringLiteral("PC0")), 0);

    QCOMPARE(findUserID(q, QStringLiteral("O'Neil")), oneil);
    QCOMPARE(findUserID(q, QStringLiteral("o'NEIL")), oneil);
    // This text is the actual name of a user and must be found as such. The next line changes one
    // character and finds nobody, so the quotes act as part of the name and not as SQL.
    QCOMPARE(findUserID(q, QStringLiteral("x' OR '1'='1")), bobby);
    QCOMPARE(findUserID(q, QStringLiteral("x' OR '1'='2")), 0);
    QCOMPARE(findUserID(q, QStringLiteral("ANNA")), anna);
    // An empty name gives 0, not the catch-all user 1.
    QCOMPARE(findUserID(q, QString()), 0);

    // The manufacturer is the first word of a printer name. A name without a second word gives 0,
    // and so does one that starts with a space, as the lines below show.
    QCOMPARE(findHerstellerID(q, QStringLiteral("Acme LaserJet 4")), acme);
    QCOMPARE(findHerstellerID(q, QStringLiteral("o'neil Inkjet")), oneilMaker);
    QCOMPARE(findHerstellerID(q, QStringLiteral("Acme")), 0);
    QCOMPARE(findHerstellerID(q, QStringLiteral(" Acme LaserJet")), 0);

    //                          toner  ink    drum   fuser  other  black  cyan   yellow magenta
    QCOMPARE(findVBMRolleID(q, true, false, false, false, false, true, false, false, false), 2);
    // The same toner flag gives role 2 with black alone and role 7 with the four colours together.
    QCOMPARE(findVBMRolleID(q, true, false, false, false, false, true, true, true, true), 7);
    QCOMPARE(findVBMRolleID(q, false, false, true, false, false, false, false, false, false), 14);
    // A combination that fits no role gives 0.
    QCOMPARE(findVBMRolleID(q, true, true, true, true, true, true, true, true, true), 0);

    QVERIFY(istVBMInstalliert(q, drum));
    // The fuser exists as a type and a used-up unit names its maker, but none is installed; only
    // installed units count.
    QVERIFY(!istVBMInstalliert(q, fuser));

    // two computers of one name: one of them
    TComputer twin;
    twin.dnsName = QStringLiteral("PC02");
    saveComputer(q, twin, true);
    // Names are not unique, and no order between equal ones is promised, so either id is accepted.
    QVERIFY(QList<int>({pc02, twin.id}).contains(findComputerID(q, QStringLiteral("PC02"))));
}

// The arguments after the name are the real connection, the share and the connection. The name
// alone does not identify a printer; one of the three has to match as well. A hit may also write
// to the row, so the order of the calls matters.
void TestElementSql::printerLookup()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    addFixtureRows(q);
    const QString none;

    QCOMPARE(findPrinterID(q, QStringLiteral("Laser 1"), none, none, none), 0);
    // The connection is right but the name is not, so there is no match.
    QCOMPARE(findPrinterID(q, QStringLiteral("Laser 2"), QStringLiteral("USB001"), none, none), 0);

    // found by its real connection: the empty share and the one-character
    // connection are filled in
    QCOMPARE(findPrinterID(q, QStringLiteral("laser 1"), QStringLiteral("USB001"), QStringLiteral("\\\\srv\\laser"),
                           QStringLiteral("LPT1:")),
             laser);
    // Read again from the database, which shows that the lookup stored the new values.
    auto printer = getPrinter(q, laser);
    QCOMPARE(printer->anschlussReal.str(), QStringLiteral("USB001"));
    QCOMPARE(printer->freigabe.str(), QStringLiteral("\\\\srv\\laser"));
    QCOMPARE(printer->anschluss.str(), QStringLiteral("LPT1:"));
    // Works only after the call above has replaced the one-character connection \"x\" with
    // \"LPT1:\".
    QCOMPARE(findPrinterID(q, QStringLiteral("Laser 1"), none, none, QStringLiteral("LPT1:")), laser);

    // found by its share only; its empty real connection is filled in
    QCOMPARE(findPrinterID(q, QStringLiteral("Ink 2"), none, QStringLiteral("ink'share"), none), ink);
    // The share matches, so the still empty real connection is no obstacle and takes the value
    // \"USB9\".
    QCOMPARE(findPrinterID(q, QStringLiteral("Ink 2"), QStringLiteral("USB9"), QStringLiteral("INK'SHARE"), none), ink);
    printer = getPrinter(q, ink);
    QCOMPARE(printer->anschlussReal.str(), QStringLiteral("USB9"));
    // The first lookup gave the share in small letters. A field that already has a value keeps its
    // spelling.
    QCOMPARE(printer->freigabe.str(), QStringLiteral("INK'SHARE"));
    // Filling in one field must leave the others of the row as they were.
    QVERIFY(printer->virtuell);
}

// Texts that the writers change before storing. If a lookup did not change its text in the same
// way, a row just saved could not be found again.
void TestElementSql::lookupsFindTextsAsTheWritersStoreThem_data()
{
    QTest::addColumn<QString>("text"); // one word: a manufacturer is looked up by a printer's first word
    QTest::newRow("double quotes") << "PC\"07\"";
    QTest::newRow("longer than every column") << QString(210, u'x');
    QTest::newRow("NUL") << QStringLiteral("PC") + QChar(0) + "07";
    QTest::newRow("unpaired surrogate") << QStringLiteral("PC") + QChar(0xD83D) + "07";
    // The pair takes the 40th and 41st code units, so a cut after 40 would separate its halves.
    QTest::newRow("pair cut by the capacity") << QString(39, u'x') + QChar(0xD83D) + QChar(0xDE00) + "x";
}

// Each text is stored as the writer leaves it (double quotes dropped, cut to
// the column's capacity, ...); the lookup with the same text finds the row.
void TestElementSql::lookupsFindTextsAsTheWritersStoreThem()
{
    QFETCH(QString, text);
    TestDatabase db;
    TQuery &q = db.query();

    TComputer computer;
    computer.dnsName = text;
    // Saving as new sets the id in the record, which the lookup must then return.
    saveComputer(q, computer, true);
    QCOMPARE(findComputerID(q, text), computer.id);

    TUser user;
    user.userName = text;
    saveUser(q, user, true);
    QCOMPARE(findUserID(q, text), user.id);

    THersteller hersteller;
    hersteller.bezeichnung = text;
    saveHersteller(q, hersteller, true);
    // The second word is needed for the manufacturer lookup and is not part of the stored name.
    QCOMPARE(findHerstellerID(q, text + QStringLiteral(" LaserJet")), hersteller.id);

    TZAMPrinter printer;
    printer.bezeichnung = text;
    printer.anschlussReal = text;
    printer.freigabe = text;
    printer.anschluss = text;
    savePrinter(q, printer, true);
    const QString none;
    // Tries the real connection, the share and the connection one at a time, so that each has to
    // match on its own with its own column capacity.
    QCOMPARE(findPrinterID(q, text, text, none, none), printer.id);
    QCOMPARE(findPrinterID(q, text, none, text, none), printer.id);
    QCOMPARE(findPrinterID(q, text, none, none, text), printer.id);
}

// These tests need an application object for the database drivers but no window system. The moc
// include below is required because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestElementSql)
#include "tst_elementsql.moc"
