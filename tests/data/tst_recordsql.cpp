// Reading and writing single records, on both database kinds.
#include "settings/INIUnit.h"
#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "DatabaseBuilder.h"
#include "TestFixture.h"
#include "data/UnitVariables.h"

#include <QTest>
#include <tuple>

namespace {

// Every column as the writers write it: equal lists mean equal records.
template <typename R>
QStringList columnTexts(R record)
{
    // The record comes by value, so anything done to it while its columns are collected does not
    // reach the caller's object.
    QStringList texts;
    // Gives entries such as "A5=0", in column order; an empty text gives "A10=". The account tests
    // rely on that order when they skip the first four.
    for (const ColumnValue &v : RecordColumns<R>::values(record))
        texts << v.column + QLatin1Char('=') + v.value;
    return texts;
}

QString text(const char *what, int n)
{
    // The apostrophe puts the quoting of SQL texts to the test in each text column, and the number
    // tells record 1 from record 2. A text too long for its TText field is cut on assignment,
    // before saving, so both sides of a comparison hold the same cut text.
    return QStringLiteral("%1 %2 O'Neil").arg(QLatin1String(what)).arg(n);
}

TDateTime when(int n)
{
    // n is the day in March. The callers go up to n + 2, so the days run from 1 to 4. The time has
    // whole seconds, which the stored form "2006-03-01 14:05:09" can hold.
    return encodeDateTime(2006, 3, n, 14, 5, 9);
}

double amount(int n)
{
    // The fraction shows up a column that loses its decimals: 1.1 would come back as 1.
    return n + 0.1;
}

// Two differently filled records of each class (n = 1 and n = 2); references
// point to rows that need not exist.
void fill(TStandort &s, int n)
{
    // The id stays 0 here and in the other fill functions; saving as a new row assigns it. The
    // fields get different words, so two swapped columns do not go unnoticed.
    s.bezeichnung = text("Site", n);
    s.ansprechpartner = text("Contact", n);
    s.strasse = text("Street", n);
    s.plz = text("PC", n);
    s.ort = text("Place", n);
    s.telefon = text("Tel", n);
    s.fax = text("Fax", n);
    s.email = text("Mail", n);
}

void fill(TGebaeude &g, int n)
{
    // References must not be 0, because saving a new row replaces a 0 by 1. Where a record has
    // several, they start from 10, 20 and 30 to tell them apart.
    g.standortId = 10 + n;
    g.bezeichnung = text("Building", n);
}

void fill(TRaum &r, int n)
{
    r.gebaeudeId = 10 + n;
    r.bezeichnung = text("Room", n);
}

void fill(TKostenstelle &k, int n)
{
    k.bezeichnung = text("Cost", n);
    k.ansprechpartner = text("Contact", n);
    k.telefon = text("Tel", n);
}

void fill(THersteller &h, int n)
{
    h.bezeichnung = text("Maker", n);
}

void fill(TComputer &c, int n)
{
    c.raumId = 10 + n;
    c.kostenstelleId = 20 + n;
    c.macAdresse = text("MAC", n);
    c.dnsName = text("PC", n);
    c.betriebssystem = text("OS", n);
    c.ipAdresse = text("IP", n);
    c.arbeitsgruppe = text("WG", n);
    c.domaene = text("Domain", n);
}

void fill(TUserGruppe &e, int n)
{
    e.bezeichnung = text("Group", n);
}

void fill(TUser &u, int n)
{
    u.userGruppeId = 10 + n;
    u.userName = text("User", n);
    u.bemerkung = text("Remark", n);
    // newRowDefaults covers the flag set to true, both on insert and on update.
    u.nurGuenstigsteDrucker = false; // a new user's flag is always cleared
}

void fill(TOutput &o, int n)
{
    o.userId = 10 + n;
    o.computerId = 20 + n;
    o.printerId = 30 + n;
    o.papierSchacht = n;
    o.seitenZahl = 5 + n;
    o.dokumentZahl = 2 + n;
    o.gedruckteSeiten = 10 + n;
    o.papierHoehe = 297 + n;
    o.papierBreite = 210 + n;
    // Gives 9 and 10, which saving leaves as they are. A 0, or a value from 69 to 254, would be
    // changed on insert; see outputPaperSizeRule.
    o.paperSizeId = 8 + n;
    o.druckQualitaet = text("600 dpi", n);
    o.anwendung = text("App", n);
    o.dokumentName = text("Doc", n);
    o.startZeit = when(n);
    // A hundredth of a day is 864 seconds, 14 minutes 24 seconds, so the end time has whole
    // seconds too.
    o.endZeit = when(n) + 0.01;
    // Neighbouring flags have opposite values, and each flips between record 1 and record 2, so a
    // swapped flag or one missing from the update is noticed.
    o.querFormat = n == 1;
    o.absteigend = n == 2;
    o.farbDruck = n == 1;
    o.duplex = n == 2;
    o.sortiert = n == 1;
    o.geheftet = n == 2;
    // The shifted arguments keep the four shares apart: 1.1, 2.1, 3.1 and 4.1 for record 1.
    o.cyanProzent = amount(n);
    o.yellowProzent = amount(n + 1);
    o.magentaProzent = amount(n + 2);
    o.blackProzent = amount(n + 3);
    o.seitenPreis = 0.0123 * n;
    o.virtuell = n == 1;
}

void fill(TZAMPrinter &p, int n)
{
    p.raumId = 10 + n;
    p.kostenstelleId = 20 + n;
    p.herstellerId = 30 + n;
    p.bezeichnung = text("Laser", n);
    p.anschlussReal = text("USB", n);
    p.aufloesung = text("1200", n);
    p.treiber = text("Driver", n);
    p.qualitaet = text("High", n);
    p.druckerOrt = text("Floor", n);
    p.treiberVersion = text("V", n);
    // The part that differs stands at the end, after 300 characters, so a cut there would lose it.
    p.meldungen = QString(300, QLatin1Char('m')) + text("", n); // unbounded
    p.farbDrucker = n == 1;
    p.duplex = n == 2;
    p.papierZaehler = 1000 + n;
    p.klickZaehler = 2000 + n;
    p.druckFlaeche = amount(n);
    p.zaehlerStartDatum = when(n);
    p.seriennummer = text("SN", n);
    p.cnsNr = 40 + n;
    p.virtuell = n == 2;
    p.kostenRechnungBereit = n == 1;
    p.rgbCmykModus = n;
    p.freigabe = text("Share", n);
    p.anschluss = text("LPT", n);
}

void fill(TPrinterVBM &m, int n)
{
    m.printerId = 10 + n;
    m.vbmId = 20 + n;
    m.klicks = 100 + n;
    m.druckFlaeche = amount(n);
    m.einbauDatum = when(n);
    m.blackFlaeche = amount(n + 1);
    m.cyanFlaeche = amount(n + 2);
    m.yellowFlaeche = amount(n + 3);
    m.magentaFlaeche = amount(n + 4);
    m.erfahrungsKapazitaet = 5000 + n;
    // The one negative amount, to see that the sign survives.
    m.wertKonto = -amount(n);
    m.uebertrag = amount(n + 5);
    m.uebertragAnstehend = n == 1;
}

void fill(TVBM &v, int n)
{
    v.rolleId = 2 + n;
    v.herstellerId = 10 + n;
    v.seitenKapazitaet = 3000 + n;
    v.bezeichnung = text("Toner", n);
    v.herstellerNr = text("TN", n);
    v.preisDatum = when(n);
    v.preis = 49.9 + n;
    v.swGrad = 5 + n;
}

// Several fields hold the same kind of value, so each gets its own range: for record 1 the
// capacities are 3001 and 3101, the prices 50.9 and 56.5, and the dates fall on 1, 2 and 3 March.
void fill(TVBMVerbraucht &t, int n)
{
    t.printerId = 10 + n;
    t.rolleId = 2 + n;
    t.herstellerId = 20 + n;
    t.seitenKapazitaet = 3000 + n;
    t.bezeichnung = text("Toner", n);
    t.herstellerNr = text("TN", n);
    t.preis = 49.9 + n;
    t.swGrad = 5 + n;
    t.preisDatum = when(n);
    t.einbauDatum = when(n + 1);
    t.ausbauDatum = when(n + 2);
    t.klicks = 100 + n;
    t.druckFlaeche = amount(n);
    t.blackFlaeche = amount(n + 1);
    t.cyanFlaeche = amount(n + 2);
    t.yellowFlaeche = amount(n + 3);
    t.magentaFlaeche = amount(n + 4);
    t.bemerkung = text("Used up", n);
    t.kalkPreis = 55.5 + n;
    t.kalkKapazitaet = 3100 + n;
}

void fill(TRouting &r, int n)
{
    r.printerId = 10 + n;
    r.userId = 20 + n;
    r.kostenLimit = amount(n);
    r.proSeite = n == 1;
    r.minSeiten = n;
    r.maxSeiten = 100 + n;
}

void fill(TKonto &a, int n)
{
    // Accounts are read back by element and kind, so the element must not have an account yet.
    // Printer 1, for one, has one in a new test database.
    a.elementId = 70 + n;
    a.kontoArt = eaPrinter;
    a.startDatum = when(n);
    a.kosten = amount(n);
    a.flaeche = amount(n + 1);
    a.seiten = 50 + n;
    a.blackFlaeche = amount(n + 2);
    a.farbFlaeche = amount(n + 3);
    // The entries start at index 1. formatListe is left unset because saving builds the list from
    // these arrays: record 1 is stored as ";9:121;5:3;".
    a.formatIds[1] = 9;
    a.formatSeiten[1] = 120 + n;
    a.formatIds[2] = 5;
    a.formatSeiten[2] = 3;
}

// Insert a record filled one way, read it back, update it filled the other
// way, read it back.
template <typename R, typename Read>
void roundTrip(TQuery &q, void (*save)(TQuery &, R &, bool), Read read)
{
    // The table name goes into the failure message, as all classes share this code and the line
    // number alone would not tell them apart.
    const QString table = RecordColumns<R>::table();
    R inserted;
    fill(inserted, 1);
    // Saving as new fills in the id, and for some classes it changes other fields too. The
    // comparison below uses the record as it stands after that.
    save(q, inserted, true);
    // A failed check leaves only this function; the caller goes on with the next class, and the
    // test still counts as failed.
    QVERIFY2(inserted.id > 0, qPrintable(table));
    QCOMPARE(columnTexts(*read(q, inserted)), columnTexts(inserted));

    // Starts from an empty record and takes over nothing but the id, by which the update finds its
    // row. A column missing from the update would keep the value of record 1 and fail below,
    // unless both fillings agree on it, as they do for kontoArt.
    R updated;
    fill(updated, 2);
    updated.id = inserted.id;
    save(q, updated, false);
    QCOMPARE(columnTexts(*read(q, updated)), columnTexts(updated));
}

// A record read earlier is stored with one change of its own (`mine`) after
// another writer changed the row elsewhere (`theirs`): the row keeps both.
template <typename R, typename Read>
void keepsWhatOthersWrote(TQuery &q, void (*save)(TQuery &, R &, bool), Read read, void (*mine)(R &),
                          void (*theirs)(R &))
{
    // The state that both writers have read; it stays unchanged so that each can start from it.
    R stored;
    fill(stored, 1);
    save(q, stored, true);
    R others = stored;
    theirs(others);
    save(q, others, false);

    // Made from the old state and not from `others`, so it still carries the outdated value of the
    // field changed by the other writer. A plain save would write that value back over the newer
    // one; saveChanges gets both states and can tell which columns are its own.
    R record = stored;
    mine(record);
    saveChanges(q, stored, record);
    // `mine` and `theirs` must touch different fields, or this expected record would not describe
    // a row that keeps both.
    R expected = stored;
    theirs(expected);
    mine(expected);
    // `stored` still finds the row because neither change touches the id or, for accounts, the
    // element and kind.
    QCOMPARE(columnTexts(*read(q, stored)), columnTexts(expected));
}

template <typename R>
auto byId(std::unique_ptr<R> (*reader)(TQuery &, int))
{
    // Turns a reader that takes an id into one that takes a record, as roundTrip and
    // keepsWhatOthersWrote call it. The function pointer is captured by value, so the lambda may
    // outlive this call. Readers that need more than the id, such as getRouting and getKonto, get
    // a lambda of their own.
    return [reader](TQuery &q, const R &r) { return reader(q, r.id); };
}

} // namespace

class TestRecordSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows added here are global: Qt Test repeats the test functions for each of them, on top of
    // their own rows. Together with the kind column this runs a test for each engine and database
    // kind.
    void initTestCase_data() { addEngineColumn(); }
    // Runs before each row of each test, so a skip here keeps the test function from being called.
    void init() { skipUnavailableEngine(); }

    void roundTrips_data() { addDatabaseKindColumn(); }
    void roundTrips();
    void storedColumns_data() { addDatabaseKindColumn(); }
    void storedColumns();
    void newRowDefaults_data() { addDatabaseKindColumn(); }
    void newRowDefaults();
    void outputPaperSizeRule_data();
    void outputPaperSizeRule();
    void accountsOfNewElements_data() { addDatabaseKindColumn(); }
    void accountsOfNewElements();
    void savedAccountListFollowsArrays_data() { addDatabaseKindColumn(); }
    void savedAccountListFollowsArrays();
    void missingRows_data() { addDatabaseKindColumn(); }
    void missingRows();
    void accountWithPaperSizeNames_data() { addDatabaseKindColumn(); }
    void accountWithPaperSizeNames();
    void paperSizes_data();
    void paperSizes();
    void paperSizeOfATest();
    void resetAlleKonten_data() { addDatabaseKindColumn(); }
    void resetAlleKonten();
    void changesKeepWhatOthersWrote_data() { addDatabaseKindColumn(); }
    void changesKeepWhatOthersWrote();
    void editsTakenOnceStored_data();
    void editsTakenOnceStored();
};

// All classes share one database, so the rows and accounts that earlier calls leave behind are
// present in the later ones.
void TestRecordSql::roundTrips()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    roundTrip(q, saveStandort, byId(getStandort));
    roundTrip(q, saveGebaeude, byId(getGebaeude));
    roundTrip(q, saveRaum, byId(getRaum));
    roundTrip(q, saveKostenstelle, byId(getKostenstelle));
    roundTrip(q, saveHersteller, byId(getHersteller));
    roundTrip(q, saveComputer, byId(getComputer));
    roundTrip(q, saveUserGruppe, byId(getUserGruppe));
    roundTrip(q, saveUser, byId(getUser));
    roundTrip(q, saveOutput, [](TQuery &q, const TOutput &o) { return getOutput(q, o.id); });
    roundTrip(q, savePrinter, byId(getPrinter));
    roundTrip(q, savePrinterVBM, byId(getPrinterVBM));
    roundTrip(q, saveVBM, byId(getVBM));
    roundTrip(q, saveVBMVerbraucht, byId(getVBMVerbraucht));
    // With an id given, the printer and user arguments play no part, so zeros will do.
    roundTrip(q, saveRouting, [](TQuery &q, const TRouting &r) { return getRouting(q, r.id, 0, 0); });
    // An account is looked up by element and kind. The update moves it from element 71 to 72, and
    // the second read then looks for 72.
    roundTrip(q, saveKonto, [](TQuery &q, const TKonto &a) { return getKonto(q, a.elementId, a.kontoArt); });
}

// A round trip would not notice a writer and a reader that share the same mistake, so this test
// reads the columns with SQL of its own.
void TestRecordSql::storedColumns()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    TOutput o;
    fill(o, 1);
    saveOutput(q, o, true);
    const QString row = QStringLiteral(" FROM O WHERE O1 = %1").arg(o.id);
    // The apostrophe is stored once; its escape belongs to the SQL text and not to the value.
    QCOMPARE(db.scalar(QStringLiteral("SELECT O10") + row).toString(), QStringLiteral("Doc 1 O'Neil"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT O11") + row).toString(), QStringLiteral("2006-03-01 14:05:09"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT O19") + row).toDouble(), 1.1);
    // paperSizeId of record 1, 8 + 1.
    QCOMPARE(db.scalar(QStringLiteral("SELECT Z1") + row).toInt(), 9);
    QCOMPARE(db.scalar(QStringLiteral("SELECT O24") + row).toInt(), 1);

    // texts keep their capacity; empty texts become NULL, double quotes are dropped
    TStandort s;
    // Already cut to 40 by the field, before any SQL is written.
    s.bezeichnung = QString(45, QLatin1Char('x'));
    s.ort = QStringLiteral("\"Bonn\"");
    saveStandort(q, s, true);
    QCOMPARE(db.scalar(QStringLiteral("SELECT S2 FROM S WHERE S1 = %1").arg(s.id)).toString(),
             QString(40, QLatin1Char('x')));
    QCOMPARE(db.scalar(QStringLiteral("SELECT S6 FROM S WHERE S1 = %1").arg(s.id)).toString(), QStringLiteral("Bonn"));
    // S3 belongs to a text that was not set above.
    QVERIFY(db.scalar(QStringLiteral("SELECT S3 FROM S WHERE S1 = %1").arg(s.id)).isNull());

    // a text longer than its field (which only a file can hold) is read as
    // its first characters
    if (currentEngine() == DatabaseEngine::SQLite) {
        // Plain SQL goes past the limit of the field and puts 70 characters into the row; reading
        // keeps the first 50.
        db.exec(QStringLiteral("INSERT INTO G (G1, G2) VALUES (7, '%1')").arg(QString(70, QLatin1Char('g'))));
        QCOMPARE(getGebaeude(q, 7)->bezeichnung.str(), QString(50, QLatin1Char('g')));
    }
}

// Some defaults are filled in on insert only. They are written back to the record as well, so the
// caller's object matches the row.
void TestRecordSql::newRowDefaults()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();

    TGebaeude g;
    saveGebaeude(q, g, true);
    // The reference was 0, and saving as new made it 1.
    QCOMPARE(g.standortId, 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT S1 FROM G WHERE G1 = %1").arg(g.id)).toInt(), 1);
    // An update takes the 0 as it is; the default does not come back.
    g.standortId = 0;
    saveGebaeude(q, g, false);
    QCOMPARE(db.scalar(QStringLiteral("SELECT S1 FROM G WHERE G1 = %1").arg(g.id)).toInt(), 0);

    TComputer c;
    // Only 0 counts as "not given": the negative reference stays, while raumId, still 0, becomes
    // 1.
    c.kostenstelleId = -4;
    saveComputer(q, c, true);
    QCOMPARE(c.raumId, 1);
    QCOMPARE(c.kostenstelleId, -4);

    TUser u;
    // On insert the flag is dropped although it is set here; the same value is kept by the update
    // further down.
    u.nurGuenstigsteDrucker = true;
    saveUser(q, u, true);
    QCOMPARE(u.userGruppeId, 1);
    QVERIFY(!getUser(q, u.id)->nurGuenstigsteDrucker);
    u.nurGuenstigsteDrucker = true;
    saveUser(q, u, false);
    QVERIFY(getUser(q, u.id)->nurGuenstigsteDrucker);

    TOutput o;
    saveOutput(q, o, true);
    // The references become 1, but the paper size of 0 becomes 255, the custom size.
    QCOMPARE(std::tuple(o.userId, o.computerId, o.printerId, o.paperSizeId), std::tuple(1, 1, 1, 255));

    TVBMVerbraucht t;
    saveVBMVerbraucht(q, t, true);
    QCOMPARE(std::tuple(t.printerId, t.rolleId, t.herstellerId), std::tuple(1, 1, 1));

    // the lowest free id
    db.exec(QStringLiteral("INSERT INTO H (H1) VALUES (2), (4)"));
    // Ids 1, 2 and 4 are taken, so the gap at 3 is used; counting on from the highest id would
    // give 5.
    THersteller h;
    saveHersteller(q, h, true);
    QCOMPARE(h.id, 3);
}

void TestRecordSql::outputPaperSizeRule_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("stored");
    // Eight cases for each kind. They sit on the borders of the rule: 0 becomes 255, codes up to
    // 68 stay, 69 to 254 become 9, 255 stays, anything above becomes 9, and negative values stay.
    for (DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        const QByteArray name = databaseKindName(kind).toLatin1();
        QTest::newRow(name + " 0 is a custom size") << kind << 0 << 255;
        QTest::newRow(name + " 68 is a code") << kind << 68 << 68;
        QTest::newRow(name + " 69 counts as A4") << kind << 69 << 9;
        QTest::newRow(name + " 254 counts as A4") << kind << 254 << 9;
        QTest::newRow(name + " 255 stays custom") << kind << 255 << 255;
        QTest::newRow(name + " 256, a driver's own form, counts as A4") << kind << 256 << 9;
        QTest::newRow(name + " 32767 counts as A4") << kind << 32767 << 9;
        QTest::newRow(name + " -3 stays") << kind << -3 << -3;
    }
}

void TestRecordSql::outputPaperSizeRule()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(int, given);
    QFETCH(int, stored);
    TestDatabase db(kind);
    TOutput o;
    o.paperSizeId = given;
    saveOutput(db.query(), o, true);
    // Saving corrects the caller's record too, not just the row, so both are compared.
    QCOMPARE(o.paperSizeId, stored);
    QCOMPARE(getOutput(db.query(), o.id)->paperSizeId, stored);
}

void TestRecordSql::accountsOfNewElements()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    // Counts by kind as well as by element, because elements of different kinds can share the same
    // id.
    auto accounts = [&](int elementId, int art) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A2 = %1 AND A3 = %2").arg(elementId).arg(art))
            .toInt();
    };
    // TDateTime counts days, so 2.0 / 86400 is two seconds. The slack is needed as stored times
    // have whole seconds and can lie a little before the clock reading.
    const TDateTime before = nowDateTime() - 2.0 / 86400;

    TStandort s;
    saveStandort(q, s, true);
    QCOMPARE(accounts(s.id, eaStandort), 1);
    const auto konto = getKonto(q, s.id, eaStandort);
    QVERIFY(konto->id > 0);
    QVERIFY(konto->startDatum >= before && konto->startDatum <= nowDateTime() + 2.0 / 86400);
    // mid(4) leaves out A1 to A4: id, element, kind and start date, which differ from account to
    // account or are checked above.
    QCOMPARE(columnTexts(*konto).mid(4), QStringList({"A5=0", "A6=0", "A7=0", "A8=0", "A9=0", "A10="}));
    // Read through the record, the list is just an empty text; only a direct query tells NULL from
    // an empty string.
    QVERIFY(db.scalar(QStringLiteral("SELECT A10 FROM A WHERE A1 = %1").arg(konto->id)).isNull());

    TGebaeude g;
    saveGebaeude(q, g, true);
    TRaum r;
    saveRaum(q, r, true);
    TKostenstelle k;
    saveKostenstelle(q, k, true);
    TUserGruppe e;
    saveUserGruppe(q, e, true);
    TUser u;
    saveUser(q, u, true);
    TZAMPrinter p;
    savePrinter(q, p, true);
    QCOMPARE(accounts(g.id, eaGebaeude), 1);
    QCOMPARE(accounts(r.id, eaRaum), 1);
    QCOMPARE(accounts(k.id, eaKostenstelle), 1);
    QCOMPARE(accounts(e.id, eaUserGruppe), 1);
    QCOMPARE(accounts(u.id, eaUser), 1);
    QCOMPARE(accounts(p.id, eaPrinter), 1);

    // The count to hold on to: computers, manufacturers, outputs and the TVBM record below must
    // not add accounts.
    const int all = db.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt();
    TComputer c;
    saveComputer(q, c, true);
    THersteller h;
    saveHersteller(q, h, true);
    TOutput o;
    saveOutput(q, o, true);
    TVBM v;
    saveVBM(q, v, true);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), all);
    // updates create none either
    saveStandort(q, s, false);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM A")).toInt(), all);
}

void TestRecordSql::savedAccountListFollowsArrays()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    auto konto = getKonto(q, 1, eaPrinter);
    // Contradicts the arrays on purpose. The saved list must come from formatIds and formatSeiten,
    // as id and pages in pairs, and this text must be gone.
    konto->formatListe = QStringLiteral(";1:1;");
    konto->formatIds[1] = 9;
    konto->formatSeiten[1] = 120;
    konto->formatIds[2] = 5;
    konto->formatSeiten[2] = 3;
    saveKonto(q, *konto, false);
    QCOMPARE(getKonto(q, 1, eaPrinter)->formatListe, QStringLiteral(";9:120;5:3;"));

    // Clearing the ids is enough: the page counts 120 and 3 are still there, but an entry without
    // an id is not written.
    konto->formatIds = {};
    saveKonto(q, *konto, false);
    QVERIFY(db.scalar(QStringLiteral("SELECT A10 FROM A WHERE A1 = %1").arg(konto->id)).isNull());
}

void TestRecordSql::missingRows()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();

    // A missing row gives an empty record and not a null pointer, so callers may use the result
    // directly. Whether the requested id is in it depends on the reader: getStandort and getOutput
    // set it, getPrinterVBM leaves 0.
    const auto standort = getStandort(q, 42);
    QCOMPARE(standort->id, 42);
    QVERIFY(standort->bezeichnung.isEmpty());
    QCOMPARE(getOutput(q, 42)->id, 42);
    QCOMPARE(getPrinterVBM(q, 42)->id, 0);

    // An id of 0 asks for the link of printer 5 and user 9. There is none yet, and the arguments
    // are not copied into the empty record.
    const auto none = getRouting(q, 0, 5, 9);
    QCOMPARE(std::tuple(none->id, none->printerId, none->userId), std::tuple(0, 0, 0));
    db.exec(QStringLiteral("INSERT INTO N (N1, N2, N3, N6) VALUES (3, 5, 8, 1), (4, 5, 9, 2)"));
    // Both new rows belong to printer 5, so the user has to decide: row 4 and not row 3.
    const auto link = getRouting(q, 0, 5, 9);
    QCOMPARE(std::tuple(link->id, link->printerId, link->userId, link->minSeiten), std::tuple(4, 5, 9, 2));
    // A given id wins over the pair: row 3 belongs to user 8, although user 9 was asked for.
    QCOMPARE(getRouting(q, 3, 5, 9)->userId, 8);

    const auto konto = getKonto(q, 9, eaUser);
    // Unlike a missing link, a missing account keeps the element and kind it was asked for; the id
    // of 0 shows that there is no row.
    QCOMPARE(std::tuple(konto->id, konto->elementId, konto->kontoArt), std::tuple(0, 9, int(eaUser)));
    QCOMPARE(konto->startDatum, zeroDate);
    QCOMPARE(konto->formatIds[1], 0);
    QVERIFY(konto->formatNamen[1].isEmpty());

    // NULL in a Boolean column reads as false
    db.exec(QStringLiteral("INSERT INTO O (O1, O24) VALUES (7, NULL), (8, 1)"));
    // Row 8 beside it shows that the column is really read and that false is not just the default
    // of the record.
    QVERIFY(!getOutput(q, 7)->virtuell);
    QVERIFY(getOutput(q, 8)->virtuell);
}

void TestRecordSql::accountWithPaperSizeNames()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    // A global text that goes into the names built by getKonto, so it has to be set before the
    // call.
    MSG_UNKNOWN = QStringLiteral("Unknown");
    db.exec(QStringLiteral("UPDATE A SET A10 = ';9:120;5:3;255:1;' WHERE A2 = 1 AND A3 = 2"));
    const auto konto = getKonto(db.query(), 1, eaPrinter);
    QCOMPARE(konto->id, 1);
    QList<int> ids, seiten;
    QStringList namen;
    // Goes one past the three stored entries, to see that the fourth is left empty.
    for (int i = 1; i <= 4; ++i) {
        ids << konto->formatIds[i];
        seiten << konto->formatSeiten[i];
        namen << konto->formatNamen[i];
    }
    // The entries keep the order of the list and are not sorted by id.
    QCOMPARE(ids, QList<int>({9, 5, 255, 0}));
    QCOMPARE(seiten, QList<int>({120, 3, 1, 0}));
    // A list entry holds only an id and a page count, so the custom size 255 has no measurements
    // and shows 0x0.
    QCOMPARE(namen, QStringList({"A4 210 x 297 mm", "Legal 215.9 x 355.6 mm", "Unknown 0x0", ""}));
}

void TestRecordSql::paperSizes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("expectedId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<double>("breite");
    QTest::addColumn<double>("hoehe");
    // The test passes 150 and 100 as the measurements. The height comes first, both in the
    // arguments and in the name, so the width is 100.
    QTest::newRow("0") << 0 << 255 << "Unknown" << "Unknown 150x100" << 100.0 << 150.0;
    // Reading treats 69 as a custom size, whereas saving an output turns the same code into 9.
    QTest::newRow("69") << 69 << 255 << "Unknown" << "Unknown 150x100" << 100.0 << 150.0;
    QTest::newRow("255") << 255 << 255 << "Unknown" << "Unknown 150x100" << 100.0 << 150.0;
    QTest::newRow("9") << 9 << 9 << "A4" << "A4 210 x 297 mm" << 210.0 << 297.0;
    // A code that is neither custom nor in the table keeps its id but gets no name, and the
    // measurements passed in are not used.
    QTest::newRow("48 has no row") << 48 << 48 << "" << "" << 0.0 << 0.0;
    QTest::newRow("negative") << -3 << -3 << "" << "" << 0.0 << 0.0;
}

void TestRecordSql::paperSizes()
{
    QFETCH(int, id);
    QFETCH(int, expectedId);
    QFETCH(QString, name);
    QFETCH(QString, displayName);
    QFETCH(double, breite);
    QFETCH(double, hoehe);
    TestDatabase db;
    MSG_UNKNOWN = QStringLiteral("Unknown");
    const auto size = getPaperSize(db.query(), id, 150, 100);
    QCOMPARE(size->id, expectedId);
    QCOMPARE(size->bezeichnung.str(), name);
    QCOMPARE(size->anzeigeName.str(), displayName);
    QCOMPARE(size->breite, breite);
    QCOMPARE(size->hoehe, hoehe);
}

void TestRecordSql::paperSizeOfATest()
{
    TestDatabase db;
    DatabaseBuilder rows(db.query());
    // The builder takes the width before the height, the other way round from getPaperSize.
    rows.paperSize(48, QStringLiteral("Label"), 100, 150);
    // Id 9 has a standard entry of 210 x 297. The width of 220 read below shows that the row given
    // by the test takes its place.
    rows.paperSize(9, QStringLiteral("A4 wide"), 220, 297);
    // With zeros passed in, the measurements can come only from the row.
    const auto label = getPaperSize(db.query(), 48, 0, 0);
    QCOMPARE(label->anzeigeName.str(), QStringLiteral("Label 100 x 150 mm"));
    QCOMPARE(label->breite, 100.0);
    QCOMPARE(label->hoehe, 150.0);
    QCOMPARE(getPaperSize(db.query(), 9, 0, 0)->breite, 220.0);
}

// This member hides the free function of the same name, so the call below needs the leading "::".
void TestRecordSql::resetAlleKonten()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    // An account with values in all its columns; without it the test could pass on accounts that
    // were empty from the start.
    TKonto filled;
    fill(filled, 1);
    filled.elementId = 5;
    saveKonto(q, filled, true);
    const TDateTime before = nowDateTime() - 2.0 / 86400;

    ::resetAlleKonten(q);

    // Reads the rows without getKonto, so that what is stored is checked for the whole table.
    openSQL(q, QStringLiteral("SELECT * FROM A ORDER BY A1"));
    QList<std::tuple<int, int, int>> keys;
    for (; !q.eof(); q.next()) {
        TKonto a;
        RecordColumns<TKonto>::read(q, a);
        keys << std::tuple(a.id, a.elementId, a.kontoArt);
        QVERIFY(a.startDatum >= before && a.startDatum <= nowDateTime() + 2.0 / 86400);
        QCOMPARE(columnTexts(a).mid(4), QStringList({"A5=0", "A6=0", "A7=0", "A8=0", "A9=0", "A10="}));
    }
    // Seven accounts of the new database and the one added above. Their ids, elements and kinds
    // must survive; only the values and the start date are reset.
    QCOMPARE(keys.size(), 8);
    QCOMPARE(keys.last(), std::tuple(filled.id, 5, int(eaPrinter)));
    // All accounts must start at the same moment, not at one that moves on from row to row.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(DISTINCT A4) FROM A")).toInt(), 1);
    // COUNT on a column passes over NULL, so 0 means that no row holds a list, not even an empty
    // text.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(A10) FROM A")).toInt(), 0);
}

void TestRecordSql::changesKeepWhatOthersWrote()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    TQuery &q = db.query();
    // The unary plus turns the lambda into a plain function pointer. Without it the compiler could
    // not match the lambda to the pointer parameter while it works out R.
    keepsWhatOthersWrote(q, saveStandort, byId(getStandort), +[](TStandort &s) { s.bezeichnung = "Mine"; },
                         +[](TStandort &s) { s.telefon = "0800 1"; });
    keepsWhatOthersWrote(q, saveGebaeude, byId(getGebaeude), +[](TGebaeude &g) { g.bezeichnung = "Mine"; },
                         +[](TGebaeude &g) { g.standortId = 7; });
    keepsWhatOthersWrote(q, saveRaum, byId(getRaum), +[](TRaum &r) { r.bezeichnung = "Mine"; },
                         +[](TRaum &r) { r.gebaeudeId = 7; });
    keepsWhatOthersWrote(q, saveKostenstelle, byId(getKostenstelle),
                         +[](TKostenstelle &k) { k.bezeichnung = "Mine"; },
                         +[](TKostenstelle &k) { k.telefon = "0800 1"; });
    // A manufacturer and a user group have their name alone: the other writer renamed it.
    keepsWhatOthersWrote(q, saveHersteller, byId(getHersteller), +[](THersteller &) {},
                         +[](THersteller &h) { h.bezeichnung = "Theirs"; });
    keepsWhatOthersWrote(q, saveUserGruppe, byId(getUserGruppe), +[](TUserGruppe &) {},
                         +[](TUserGruppe &e) { e.bezeichnung = "Theirs"; });
    keepsWhatOthersWrote(q, saveComputer, byId(getComputer), +[](TComputer &c) { c.dnsName = "Mine"; },
                         +[](TComputer &c) { c.raumId = 7; });
    keepsWhatOthersWrote(q, saveUser, byId(getUser), +[](TUser &u) { u.bemerkung = "Mine"; },
                         +[](TUser &u) { u.nurGuenstigsteDrucker = true; });
    keepsWhatOthersWrote(
        q, saveOutput, [](TQuery &q, const TOutput &o) { return getOutput(q, o.id); },
        +[](TOutput &o) { o.seitenPreis = 0.5; }, +[](TOutput &o) { o.dokumentName = "Theirs"; });
    // The case of a name edited while jobs are counted: the counter goes from 2001 to 2016 and
    // must not fall back when the name is saved.
    keepsWhatOthersWrote(q, savePrinter, byId(getPrinter), +[](TZAMPrinter &p) { p.bezeichnung = "Mine"; },
                         +[](TZAMPrinter &p) { p.klickZaehler += 15; });
    keepsWhatOthersWrote(q, savePrinterVBM, byId(getPrinterVBM), +[](TPrinterVBM &m) { m.klicks += 3; },
                         +[](TPrinterVBM &m) { m.erfahrungsKapazitaet = 9000; });
    keepsWhatOthersWrote(q, saveVBM, byId(getVBM), +[](TVBM &v) { v.preis = 12.5; },
                         +[](TVBM &v) { v.bezeichnung = "Theirs"; });
    keepsWhatOthersWrote(q, saveVBMVerbraucht, byId(getVBMVerbraucht),
                         +[](TVBMVerbraucht &t) { t.bemerkung = "Mine"; },
                         +[](TVBMVerbraucht &t) { t.kalkPreis = 1.5; });
    keepsWhatOthersWrote(
        q, saveRouting, [](TQuery &q, const TRouting &r) { return getRouting(q, r.id, 0, 0); },
        +[](TRouting &r) { r.kostenLimit = 9.5; }, +[](TRouting &r) { r.maxSeiten = 999; });
    // Costs go from 1.1 to 3.1 and pages from 51 to 55. Element and kind stay alone, since the
    // account is read back by them.
    keepsWhatOthersWrote(
        q, saveKonto, [](TQuery &q, const TKonto &a) { return getKonto(q, a.elementId, a.kontoArt); },
        +[](TKonto &a) { a.kosten += 2; }, +[](TKonto &a) { a.seiten += 4; });
}

void TestRecordSql::editsTakenOnceStored_data()
{
    QTest::addColumn<QString>("around"); // the transaction around the save, and how it ends
    QTest::addColumn<bool>("stored");
    QTest::newRow("no transaction") << "none" << true;
    QTest::newRow("committed") << "committed" << true;
    QTest::newRow("rolled back") << "rolled back" << false;
    // The inner part gives up, so the outer commit is refused and nothing of the save may remain,
    // in the row or in memory.
    QTest::newRow("commit refused after a part failed") << "part failed" << false;
}

void TestRecordSql::editsTakenOnceStored()
{
    QFETCH(QString, around);
    QFETCH(bool, stored);
    TestDatabase db;
    TQuery &q = db.query();
    // Stands for a record that a caller keeps in memory; it may change only when the row has
    // changed for good.
    TStandort shown;
    shown.bezeichnung = QStringLiteral("Before");
    saveStandort(q, shown, true);
    const auto save = [&] { saveEdits(q, shown, [](TStandort &s) { s.bezeichnung = QStringLiteral("After"); }); };
    if (around == QLatin1String("none")) {
        save();
    } else {
        // With "rolled back" no branch below commits, and leaving this block undoes the save.
        Transaction transaction(q.database());
        save();
        // The row is written but could still be undone, so the edit must not show in memory yet.
        QCOMPARE(shown.bezeichnung.str(), QStringLiteral("Before"));
        if (around == QLatin1String("committed")) {
            transaction.commit();
        } else if (around == QLatin1String("part failed")) {
            {
                const Transaction part(q.database()); // left without a commit: this part failed
            }
            // The outer transaction must notice the failed part and throw instead of storing half
            // of the work.
            QVERIFY_THROWS_EXCEPTION(EngineError, transaction.commit());
        }
    }
    const QString expected = stored ? QStringLiteral("After") : QStringLiteral("Before");
    // The row and the record in memory are compared with the same text: they must agree however
    // the transaction ended.
    QCOMPARE(getStandort(q, shown.id)->bezeichnung.str(), expected);
    QCOMPARE(shown.bezeichnung.str(), expected);
    // A later transaction does not take the forgotten edit after all.
    {
        // An edit still waiting after the rollback would be carried out by this commit and turn
        // "Before" into "After".
        Transaction later(q.database());
        later.commit();
    }
    QCOMPARE(shown.bezeichnung.str(), expected);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRecordSql)
#include "tst_recordsql.moc"
