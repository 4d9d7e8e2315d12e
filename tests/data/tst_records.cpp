// New record objects are empty, and text fields keep to their capacity.
#include "data/Records.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// allEmpty picks the overload by the exact type of a field. A type without one of its own, such as
// unsigned int, converts equally well to several of these and does not compile. The overloads for
// built-in types must stand before allEmpty, because a template looks those up only among earlier
// declarations.
bool isEmptyField(int v) { return v == 0; }
bool isEmptyField(qint64 v) { return v == 0; }
// The comparison has to be exact. Eight bytes of 0xA5 read as a double give a negative number of
// about 1e-127, which a fuzzy test would take for zero.
bool isEmptyField(double v) { return v == 0.0; } // numbers and TDateTime (zero date)
bool isEmptyField(bool v) { return !v; }
bool isEmptyField(const QString &v) { return v.isEmpty(); }
template <int N>
bool isEmptyField(const TText<N> &v) { return v.isEmpty(); }

// The callers name the fields by hand, so a field added to a record goes unchecked until it is
// added to that record's list in newObjectsAreEmpty.
template <typename... Fields>
bool allEmpty(const Fields &...fields)
{
    return (isEmptyField(fields) && ...);
}

// Called through a volatile pointer so the compiler cannot drop the fill as a
// store before the object's lifetime.
void *(*const volatile fillMemory)(void *, int, size_t) = std::memset;

// Builds T in memory full of garbage, so a field that its class leaves
// uninitialised shows up, and hands it to `check`.
template <typename T, typename Check>
bool freshObjectPasses(Check check)
{
    // A plain byte array may start at any address; placement new needs one that suits T.
    alignas(T) unsigned char buffer[sizeof(T)];
    // An int that its class leaves alone then reads as 0xA5A5A5A5, that is -1515870811, and cannot
    // pass for 0.
    fillMemory(buffer, 0xA5, sizeof buffer);
    // There are no parentheses after T on purpose: "T()" could zero the memory first and so hide a
    // member without an initialiser.
    T *object = new (buffer) T;
    const bool passed = check(*object);
    // An object made by placement new is not destroyed on its own; without this call its strings
    // would leak. The check has to be done by now, as it reads the object by reference.
    object->~T();
    return passed;
}

} // namespace

// Works on records in memory alone, without a database.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void newObjectsAreEmpty();
    void zeroDateIsDayZero();
    void fixedTextsKeepTheirCapacity();
    void recordFieldsCut();
    void unboundedFieldsKeepEverything();
    // Qt Test calls this before the function of the same name without "_data", and then runs that
    // function once for each row.
    void leftCharactersKeepsSurrogatePairs_data();
    void leftCharactersKeepsSurrogatePairs();
};

// A failure names the class but not the field, since allEmpty returns a single bool. The first
// failing QVERIFY also leaves the function, so the classes below it are not looked at in that run.
void TestRecords::newObjectsAreEmpty()
{
    QVERIFY(freshObjectPasses<TStandort>([](const TStandort &r) {
        return allEmpty(r.id, r.bezeichnung, r.ansprechpartner, r.strasse, r.plz, r.ort,
                        r.telefon, r.fax, r.email);
    }));
    QVERIFY(freshObjectPasses<TGebaeude>(
        [](const TGebaeude &r) { return allEmpty(r.id, r.standortId, r.bezeichnung); }));
    QVERIFY(freshObjectPasses<TRaum>(
        [](const TRaum &r) { return allEmpty(r.id, r.gebaeudeId, r.bezeichnung); }));
    QVERIFY(freshObjectPasses<TKostenstelle>([](const TKostenstelle &r) {
        return allEmpty(r.id, r.bezeichnung, r.ansprechpartner, r.telefon);
    }));
    QVERIFY(freshObjectPasses<TComputer>([](const TComputer &r) {
        return allEmpty(r.id, r.raumId, r.kostenstelleId, r.macAdresse, r.dnsName,
                        r.betriebssystem, r.ipAdresse, r.arbeitsgruppe, r.domaene);
    }));
    QVERIFY(freshObjectPasses<TUserGruppe>(
        [](const TUserGruppe &r) { return allEmpty(r.id, r.bezeichnung); }));
    QVERIFY(freshObjectPasses<TUser>([](const TUser &r) {
        return allEmpty(r.id, r.userGruppeId, r.userName, r.bemerkung, r.nurGuenstigsteDrucker);
    }));
    QVERIFY(freshObjectPasses<TOutput>([](const TOutput &r) {
        return allEmpty(r.id, r.userId, r.computerId, r.printerId, r.papierSchacht, r.seitenZahl,
                        r.dokumentZahl, r.gedruckteSeiten, r.papierHoehe, r.papierBreite,
                        r.paperSizeId, r.druckQualitaet, r.anwendung, r.dokumentName, r.startZeit,
                        r.endZeit, r.querFormat, r.absteigend, r.farbDruck, r.duplex, r.sortiert,
                        r.geheftet, r.cyanProzent, r.yellowProzent, r.magentaProzent,
                        r.blackProzent, r.seitenPreis, r.virtuell);
    }));
    QVERIFY(freshObjectPasses<THersteller>(
        [](const THersteller &r) { return allEmpty(r.id, r.bezeichnung); }));
    QVERIFY(freshObjectPasses<TZAMPrinter>([](const TZAMPrinter &r) {
        return allEmpty(r.id, r.raumId, r.kostenstelleId, r.herstellerId, r.bezeichnung,
                        r.anschlussReal, r.aufloesung, r.treiber, r.qualitaet, r.druckerOrt,
                        r.treiberVersion, r.meldungen, r.farbDrucker, r.duplex, r.papierZaehler,
                        r.klickZaehler, r.druckFlaeche, r.zaehlerStartDatum, r.seriennummer,
                        r.cnsNr, r.virtuell, r.kostenRechnungBereit, r.rgbCmykModus, r.freigabe,
                        r.anschluss);
    }));
    QVERIFY(freshObjectPasses<TPaperSize>([](const TPaperSize &r) {
        return allEmpty(r.id, r.bezeichnung, r.anzeigeName, r.breite, r.hoehe);
    }));
    QVERIFY(freshObjectPasses<TPrinterVBM>([](const TPrinterVBM &r) {
        return allEmpty(r.id, r.printerId, r.vbmId, r.klicks, r.druckFlaeche, r.einbauDatum,
                        r.blackFlaeche, r.cyanFlaeche, r.yellowFlaeche, r.magentaFlaeche,
                        r.erfahrungsKapazitaet, r.wertKonto, r.uebertrag, r.uebertragAnstehend);
    }));
    QVERIFY(freshObjectPasses<TVBM>([](const TVBM &r) {
        return allEmpty(r.id, r.rolleId, r.herstellerId, r.seitenKapazitaet, r.bezeichnung,
                        r.herstellerNr, r.preisDatum, r.preis, r.swGrad);
    }));
    QVERIFY(freshObjectPasses<TVBMVerbraucht>([](const TVBMVerbraucht &r) {
        return allEmpty(r.id, r.printerId, r.rolleId, r.herstellerId, r.seitenKapazitaet,
                        r.bezeichnung, r.herstellerNr, r.preis, r.swGrad, r.preisDatum,
                        r.einbauDatum, r.ausbauDatum, r.klicks, r.druckFlaeche, r.blackFlaeche,
                        r.cyanFlaeche, r.yellowFlaeche, r.magentaFlaeche, r.bemerkung,
                        r.kalkPreis, r.kalkKapazitaet);
    }));
    QVERIFY(freshObjectPasses<TVBMRolle>([](const TVBMRolle &r) {
        return allEmpty(r.id, r.bezeichnung, r.toner, r.tinte, r.black, r.cyan, r.yellow,
                        r.magenta, r.drum, r.heizung, r.sonstige);
    }));
    QVERIFY(freshObjectPasses<TRouting>([](const TRouting &r) {
        return allEmpty(r.id, r.printerId, r.userId, r.kostenLimit, r.proSeite, r.minSeiten,
                        r.maxSeiten);
    }));
    QVERIFY(freshObjectPasses<TKonto>([](const TKonto &r) {
        // isEmptyField is a set of overloads and cannot be handed to std::all_of by name; the
        // generic lambda lets the element type choose.
        const auto empty = [](const auto &entry) { return isEmptyField(entry); };
        // The three arrays are checked over their full length, index 0 included, although the list
        // entries start at index 1.
        return allEmpty(r.id, r.elementId, r.kontoArt, r.startDatum, r.kosten, r.flaeche,
                        r.seiten, r.blackFlaeche, r.farbFlaeche, r.formatListe)
            && std::all_of(r.formatIds.begin(), r.formatIds.end(), empty)
            && std::all_of(r.formatNamen.begin(), r.formatNamen.end(), empty)
            && std::all_of(r.formatSeiten.begin(), r.formatSeiten.end(), empty);
    }));
    QVERIFY(freshObjectPasses<TZAMInfo>([](const TZAMInfo &r) { return allEmpty(r.datenbankTyp); }));
}

// Pins what 0.0 means as a date: 30 December 1899, midnight. A record's unset date decodes to that
// day.
void TestRecords::zeroDateIsDayZero()
{
    const DateTimeParts p = decodeDateTime(TOutput().startZeit);
    QCOMPARE(QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second)),
             QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
}

void TestRecords::fixedTextsKeepTheirCapacity()
{
    // Nine letters five times make 45 characters. The first 40 end in "abcd", so a cut at the
    // wrong end or by the wrong amount changes the text.
    const QString text45 = QStringLiteral("abcdefghi").repeated(5);
    const QString first40 = text45.left(40);

    const TText<40> constructed(text45);
    QCOMPARE(constructed.str(), first40);

    TText<40> assigned;
    assigned = text45;
    QCOMPARE(assigned.str(), first40);

    // This one holds all 45 characters, so the loss below happens in the step from capacity 50 to
    // capacity 40 and not before.
    const TText<50> wider(text45);
    QCOMPARE(wider.str(), text45);
    const TText<40> copied(wider);
    QCOMPARE(copied.str(), first40);
    TText<40> copyAssigned;
    copyAssigned = wider;
    QCOMPARE(copyAssigned.str(), first40);
}

// Ties the cut to real fields: 45 characters become 40 in a TStandort name, and 60 become 50 in a
// TRaum name.
void TestRecords::recordFieldsCut()
{
    TStandort standort;
    standort.bezeichnung = QString(45, QLatin1Char('L'));
    QCOMPARE(standort.bezeichnung.length(), 40);

    TRaum raum;
    raum.bezeichnung = QString(60, QLatin1Char('R'));
    QCOMPARE(raum.bezeichnung.length(), 50);
}

void TestRecords::unboundedFieldsKeepEverything()
{
    // 10,000 characters.
    const QString huge = QStringLiteral("0123456789").repeated(1000);
    TZAMPrinter printer;
    printer.meldungen = huge;
    QCOMPARE(printer.meldungen, huge);

    TKonto konto;
    konto.formatListe = huge;
    konto.formatNamen[255] = huge;
    QCOMPARE(konto.formatListe, huge);
    QCOMPARE(konto.formatNamen[255], huge);
}

void TestRecords::leftCharactersKeepsSurrogatePairs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxChars");
    QTest::addColumn<QString>("kept");

    // This character lies beyond U+FFFF and takes two QChars, a surrogate pair, so character
    // counts and QString lengths differ in the rows below.
    const QString smile = QStringLiteral("\U0001F600");
    // Four characters are five QChars here; cutting at four QChars would leave half a pair.
    QTest::newRow("pair at the limit stays whole") << "abc" + smile + "d" << 4 << "abc" + smile;
    QTest::newRow("pair past the limit dropped whole") << "abc" + smile << 3 << "abc";
    QTest::newRow("pairs only") << smile + smile + smile << 2 << smile + smile;
    // The length is 3 QChars but 2 characters, so a check of length() against the limit would cut
    // too early.
    QTest::newRow("fits in characters, not in code units") << "a" + smile << 2 << "a" + smile;
    QTest::newRow("umlauts are one character each") << "\u00c4\u00d6\u00dcx" << 3 << "\u00c4\u00d6\u00dc";
    // QString compares a null and an empty text as equal, so either result passes.
    QTest::newRow("zero") << "abc" << 0 << "";
}

void TestRecords::leftCharactersKeepsSurrogatePairs()
{
    QFETCH(QString, text);
    QFETCH(int, maxChars);
    QFETCH(QString, kept);
    QCOMPARE(leftCharacters(text, maxChars), kept);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
