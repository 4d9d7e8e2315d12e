// Tolerant readers of typed numbers and dates, list items, the account's
// paper-size list, month differences and command-text attributes.
#include "data/Conversions.h"
#include "base/Errors.h"

#include <QtTest>
#include <limits>

namespace {

using Ints = QList<int>;

// An array whose entries from index 1 on are `values`, the rest 0.
KontoFormatArray<int> listArray(const Ints &values)
{
    // The braces set every entry to 0, so {9, 5} gives 0, 9, 5, 0 and so on. There is no bounds
    // check: `values` must fit behind index 0.
    KontoFormatArray<int> a{};
    std::copy(values.begin(), values.end(), a.begin() + 1);
    return a;
}

int thisYear()
{
    // The expected years follow the clock, so the rows about two-digit years stay right as time
    // passes.
    return QDate::currentDate().year();
}

} // namespace

// QtTest runs each private slot as a test and first calls the slot of the same name with _data, if
// there is one, to fill its rows. A new test therefore needs only its declaration here, and its
// rows a name that matches exactly.
class TestConversions : public QObject
{
    Q_OBJECT

private slots:
    void readsDecimalNumbers_data();
    void readsDecimalNumbers();
    void readsWholeNumbers_data();
    void readsWholeNumbers();
    void rejectsNumbers_data();
    void rejectsNumbers();
    void readsDates_data();
    void readsDates();
    void readsPastDates_data();
    void readsPastDates();
    void readsItemIds_data();
    void readsItemIds();
    void parsesIdLists_data();
    void parsesIdLists();
    void idListsStopAtTheLastSlot();
    void accountListRoundTrip();
    void countsMonths_data();
    void countsMonths();
    void datesOutsideTheCalendarAreConversionErrors_data();
    void datesOutsideTheCalendarAreConversionErrors();
    void writesDates();
    void formatsDatePatterns_data();
    void formatsDatePatterns();
    void readsIsoTexts_data();
    void readsIsoTexts();
    void readsAttributes_data();
    void readsAttributes();
};

void TestConversions::readsDecimalNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("point") << "3.5" << 3.5;
    QTest::newRow("comma") << "3,5" << 3.5;
    // Only the first separator, point or comma, marks the decimals; later ones are dropped. The
    // digits 1 and 2345 remain, which read as 1.2345 and not as 1234.5.
    QTest::newRow("first point is the separator") << "1.234,5" << 1.2345;
    QTest::newRow("later commas dropped") << "1,2,3" << 1.23;
    QTest::newRow("unit dropped") << "12,50 EUR" << 12.5;
    QTest::newRow("negative") << "-7" << -7.0;
    // A minus counts only in front of the number; here it is dropped and the digits join to 53.
    QTest::newRow("inner minus dropped") << "5-3" << 53.0;
    // Text that leaves nothing behind reads as 0, while a separator left without digits is an
    // error (see rejectsNumbers_data).
    QTest::newRow("no digits at all") << "abc" << 0.0;
    QTest::newRow("separator at the end") << "5," << 5.0;
    QTest::newRow("separator at the start") << "-,5" << -0.5;
}

void TestConversions::readsDecimalNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE compares doubles with a small relative tolerance, so a difference in the last bits
    // does not fail a row.
    QCOMPARE(strToDouble(text), value);
}

void TestConversions::readsWholeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-12" << -12;
    // Unlike strToDouble, the whole-number reader has no decimal separator: it drops points and
    // commas alike, so "12,7" gives 127 and not 12.
    QTest::newRow("point dropped") << "1.500" << 1500;
    QTest::newRow("comma dropped") << "12,7" << 127;
    QTest::newRow("no digits") << "x" << 0;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // The literal is a long long because 2147483648 does not fit an int before the minus is
    // applied. The rows of rejectsNumbers go one step beyond this limit and the one above.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
}

void TestConversions::readsWholeNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(strToInteger(text), value);
}

void TestConversions::rejectsNumbers_data()
{
    // Chooses the reader: true for strToInteger, false for strToDouble.
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("text");

    QTest::newRow("lone comma") << false << ",";
    QTest::newRow("lone point") << false << ".";
    // Once the blank and the letters are dropped, "-." remains: a separator without any digit.
    QTest::newRow("separator among letters") << false << "- EUR.";
    // A 1 with 400 zeros, while the largest double is about 1.8e308.
    QTest::newRow("beyond the double range") << false << "1" + QString(400, QLatin1Char('0'));
    QTest::newRow("above the 32-bit range") << true << "2147483648";
    QTest::newRow("below the 32-bit range") << true << "-2147483649";
    // Thirty digits overflow 64 bits too, so reading into a wider integer and checking the range
    // afterwards would not be enough.
    QTest::newRow("far too many digits") << true << "123456789012345678901234567890";
}

void TestConversions::rejectsNumbers()
{
    QFETCH(bool, whole);
    QFETCH(QString, text);
    try {
        if (whole)
            strToInteger(text);
        else
            strToDouble(text);
        QFAIL("no ConversionError");
    } catch (const ConversionError &error) {
        // The message must quote the text as it was typed, with the characters that the reader
        // drops, such as '- EUR.'.
        QVERIFY2(error.message().contains(QLatin1Char('\'') + text + QLatin1Char('\'')),
                 qPrintable(error.message()));
    }
}

void TestConversions::readsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("date");

    const double christmas = encodeDate(2006, 12, 24);
    const int y = thisYear();
    QTest::newRow("slashes") << "24/12/2006" << christmas;
    QTest::newRow("commas") << "24,12,2006" << christmas;
    QTest::newRow("backslashes") << "24\\12\\2006" << christmas;
    QTest::newRow("points, single digits") << "5.3.2006" << encodeDate(2006, 3, 5);
    QTest::newRow("blanks around the parts") << " 24. 12 .2006 " << christmas;
    QTest::newRow("day and month take this year") << "24.12" << encodeDate(y, 12, 24);
    // The window runs from y - 50 to y + 49, exactly 100 years, so each two-digit year has one
    // meaning. In 2024 it is 1974 to 2073: "74" means 1974 and "73" means 2073. The padding keeps
    // a year such as 2005 at two digits, "05".
    QTest::newRow("two-digit year, first of the window")
        << QStringLiteral("1.1.%1").arg((y - 50) % 100, 2, 10, QLatin1Char('0'))
        << encodeDate(y - 50, 1, 1);
    QTest::newRow("two-digit year, last of the window")
        << QStringLiteral("1.1.%1").arg((y + 49) % 100, 2, 10, QLatin1Char('0'))
        << encodeDate(y + 49, 1, 1);
    const int windowStart = y - 50;
    // Finds the first year from windowStart on that ends in 07. In C++ the remainder of a negative
    // number is negative or zero, hence the + 100 and the second % 100. For 1974: (7 - 1974) % 100
    // is -67, plus 100 is 33, and 1974 + 33 is 2007.
    const int yearEndingIn07 = windowStart + ((7 - windowStart) % 100 + 100) % 100;
    QTest::newRow("one-digit year") << "1.1.7" << encodeDate(yearEndingIn07, 1, 1);
    // Text that is no date gives today instead of an error, unlike the number readers. A caller
    // cannot tell the two cases apart from the result.
    QTest::newRow("invalid day gives today") << "31.02.2006" << todayDate();
    QTest::newRow("words give today") << "Christmas" << todayDate();
    QTest::newRow("time of day gives today") << "24.12.2006 10:00" << todayDate();
    QTest::newRow("five-digit year gives today") << "1.1.20060" << todayDate();
    QTest::newRow("empty gives today") << "" << todayDate();
    // A valid date on or before day 0, 30.12.1899, becomes 1 January 1970. The first day that
    // keeps its own value is 31.12.1899, day 1.
    QTest::newRow("before the zero date") << "01.01.1899" << encodeDate(1970, 1, 1);
    QTest::newRow("the zero date itself") << "30.12.1899" << encodeDate(1970, 1, 1);
    QTest::newRow("day after the zero date") << "31.12.1899" << 1.0;
}

void TestConversions::readsDates()
{
    QFETCH(QString, text);
    QFETCH(double, date);
    QCOMPARE(strToDatum(text), date);
}

void TestConversions::readsPastDates_data()
{
    // A year of two digits is the latest one not after next year.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("date");
    // The window here ends with next year: in 2024, "25" means 2025 but "26" means 1926.
    // strToDatum would read the same "26" as 2026.
    const int y = thisYear();
    const auto twoDigits = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    QTest::newRow("this year") << "15/03/" + twoDigits(y) << encodeDate(y, 3, 15);
    QTest::newRow("next year") << "31/12/" + twoDigits(y + 1) << encodeDate(y + 1, 12, 31);
    QTest::newRow("the year after next, a hundred years back")
        << "01/01/" + twoDigits(y + 2) << encodeDate(y + 2 - 100, 1, 1);
    QTest::newRow("last year") << "01/01/" + twoDigits(y - 1) << encodeDate(y - 1, 1, 1);
    // The window applies to short years only; a year of four digits is taken as written.
    QTest::newRow("four digits") << "01/01/2070" << encodeDate(2070, 1, 1);
    QTest::newRow("invalid day gives today") << "31/02/20" << todayDate();
    QTest::newRow("empty gives today") << "" << todayDate();
}

void TestConversions::readsPastDates()
{
    QFETCH(QString, text);
    QFETCH(double, date);
    QCOMPARE(strToPastDatum(text), date);
}

void TestConversions::readsItemIds_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("id");

    QTest::newRow("printer item") << "17:Laser 1[1][0]" << 17;
    QTest::newRow("room") << "12:Room" << 12;
    // The id is the number before the first colon; without a colon there is none, and the result
    // is 0.
    QTest::newRow("no colon") << "Room" << 0;
    QTest::newRow("negative") << "-3:x" << -3;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("output item with more colons") << "5: (2005.12.31 14:05:09 - x) :3[0]" << 5;
}

void TestConversions::readsItemIds()
{
    QFETCH(QString, item);
    QFETCH(int, id);
    QCOMPARE(getIDFromString(item), id);
}

void TestConversions::parsesIdLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QList<int>>("werte");

    // Each entry is id:wert and ends with a semicolon, and one more semicolon opens the list.
    // Entries are stored from index 1 on, so 9:120 lands in slot 1 and 5:3 in slot 2.
    QTest::newRow("two entries") << ";9:120;5:3;" << Ints({9, 5}) << Ints({120, 3});
    // Reading starts at the first semicolon, so 9:120 is lost and 5:3 moves up to slot 1.
    QTest::newRow("text before the first ; ignored") << "9:120;5:3;" << Ints({5}) << Ints({3});
    QTest::newRow("text after the last ; ignored") << ";9:120;5:3" << Ints({9}) << Ints({120});
    QTest::newRow("empty entries take no index") << ";;9:120;;5:3;" << Ints({9, 5}) << Ints({120, 3});
    // A number without a colon is taken as the wert, and its id is 0.
    QTest::newRow("entry without colon") << ";7;" << Ints({0}) << Ints({7});
    QTest::newRow("empty text") << "" << Ints({}) << Ints({});
    QTest::newRow("no ; at all") << "9:120" << Ints({}) << Ints({});
}

void TestConversions::parsesIdLists()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, werte);

    // Stale entries from an earlier list must not survive.
    KontoFormatArray<int> gotIds;
    KontoFormatArray<int> gotWerte;
    gotIds.fill(99);
    gotWerte.fill(99);
    parseIDListe(text, gotIds, gotWerte);
    gotIds[0] = gotWerte[0] = 0; // index 0 is not part of the list
    QCOMPARE(gotIds, listArray(ids));
    QCOMPARE(gotWerte, listArray(werte));
}

void TestConversions::idListsStopAtTheLastSlot()
{
    KontoFormatArray<int> ids;
    KontoFormatArray<int> werte;
    ids.fill(1);
    werte.fill(2);
    const QString full = buildIDListe(ids, werte);
    // Every slot is filled, so each entry brings its closing semicolon and the list adds the
    // opening one.
    QCOMPARE(full.count(QLatin1Char(';')), kontoFormatSlots + 1);

    // 300 entries: the first 255 are kept, the rest is dropped.
    QString tooLong = QStringLiteral(";");
    for (int i = 1; i <= 300; ++i)
        tooLong += QStringLiteral("%1:%2;").arg(i).arg(i * 10);
    // The arrays still hold 1 and 2 from above, so the last slot can match only if the parser
    // reached it. Entry 255 must leave 255 and 2550 there, and entry 256 must not be written
    // behind the end.
    parseIDListe(tooLong, ids, werte);
    QCOMPARE(ids[kontoFormatSlots], kontoFormatSlots);
    QCOMPARE(werte[kontoFormatSlots], kontoFormatSlots * 10);

    // A list without entries is an empty text, not a lone semicolon.
    QCOMPARE(buildIDListe(listArray({}), listArray({})), QString());
}

void TestConversions::accountListRoundTrip()
{
    TKonto konto;
    konto.formatListe = QStringLiteral(";9:120;5:3;");
    readKontoListe(konto);
    QCOMPARE(konto.formatIds, listArray({9, 5}));
    QCOMPARE(konto.formatSeiten, listArray({120, 3}));

    // Slot 2 goes from 3 to 7, and slot 3, unused until now, becomes 8:1. The written text must
    // show both changes and keep the first entry.
    konto.formatSeiten[2] += 4;
    konto.formatIds[3] = 8;
    konto.formatSeiten[3] = 1;
    writeKontoListe(konto);
    QCOMPARE(konto.formatListe, QStringLiteral(";9:120;5:7;8:1;"));

    // Only the ids are cleared; formatSeiten still holds 120, 7 and 1. The ids thus decide whether
    // an entry is written.
    konto.formatIds = listArray({});
    writeKontoListe(konto);
    QCOMPARE(konto.formatListe, QString());
}

void TestConversions::countsMonths_data()
{
    QTest::addColumn<double>("von");
    QTest::addColumn<double>("bis");
    QTest::addColumn<int>("months");

    // Only year and month count, not the days between: December 2005 to January 2006 is 1,
    // although just 18 days pass.
    QTest::newRow("across the year") << encodeDate(2005, 12, 15) << encodeDate(2006, 1, 2) << 1;
    QTest::newRow("next day, next month") << encodeDate(2006, 1, 31) << encodeDate(2006, 2, 1) << 1;
    QTest::newRow("same month") << encodeDate(2006, 1, 1) << encodeDate(2006, 1, 31) << 0;
    // The result is signed: from March 2006 back to December 2005 is -3.
    QTest::newRow("backwards") << encodeDate(2006, 3, 1) << encodeDate(2005, 12, 31) << -3;
    QTest::newRow("times ignored")
        << encodeDateTime(2006, 1, 31, 23, 59, 59) << encodeDateTime(2007, 1, 1, 0, 0, 1) << 12;
    // From January of year 1 to December 9999 is 9998 full years and 11 months, 119987 in all.
    QTest::newRow("the whole calendar") << encodeDate(1, 1, 1) << encodeDate(9999, 12, 31) << 9998 * 12 + 11;
}

void TestConversions::countsMonths()
{
    QFETCH(double, von);
    QFETCH(double, bis);
    QFETCH(int, months);
    QCOMPARE(getMonthDiff(von, bis), months);
}

// A damaged stored date, a number far outside the calendar, must not
// overflow the day and month arithmetic.
void TestConversions::datesOutsideTheCalendarAreConversionErrors_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("far future") << 1e12;
    QTest::newRow("far past") << -1e12;
    // Converting a double that is too large for the integer type is undefined in C++, so the range
    // must be checked before any conversion.
    QTest::newRow("huge") << 1e300;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    // NaN compares false with every limit, so a check for "too small or too large" alone would let
    // it through.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    // This row and the next take the first whole days outside the calendar, which runs from 1
    // January of year 1 to 31 December 9999.
    QTest::newRow("1 January 10000") << encodeDate(9999, 12, 31) + 1;
    QTest::newRow("the day before year 1") << encodeDate(1, 1, 1) - 1;
    // This is only about 9 microseconds away from the whole number of the row above. The limit
    // must therefore hold for the rounded value too, not just for the raw one.
    QTest::newRow("rounds into the year before 1") << encodeDate(1, 1, 1) - 0.9999999999;
}

void TestConversions::datesOutsideTheCalendarAreConversionErrors()
{
    QFETCH(double, value);
    const TDateTime day = encodeDate(2006, 1, 1);
    QVERIFY_THROWS_EXCEPTION(ConversionError, decodeDateTime(value));
    // The bad value stands once on each side of a valid day, so both arguments must be checked.
    QVERIFY_THROWS_EXCEPTION(ConversionError, getMonthDiff(value, day));
    QVERIFY_THROWS_EXCEPTION(ConversionError, getMonthDiff(day, value));
    QVERIFY_THROWS_EXCEPTION(ConversionError, formatDateTime(QStringLiteral("dd.mm.yyyy"), value));
}

void TestConversions::writesDates()
{
    const QString pattern = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    QCOMPARE(dateToString(pattern, encodeDateTime(2005, 12, 31, 14, 5, 9)), "31.12.2005 14:05:09");
    // dateToString shows day 0 and anything earlier as 1 January 1970, while formatDateTime prints
    // day 0 as 30.12.1899 (row "zero date").
    QCOMPARE(dateToString(pattern, zeroDate), "01.01.1970 00:00:00");
    QCOMPARE(dateToString(QStringLiteral("dd.mm.yyyy"), -3.5), "01.01.1970");
    // The windows leave the time out at exactly midnight.
    QCOMPARE(dateTimeText(encodeDateTime(2005, 12, 31, 14, 5, 9)), "31.12.2005 14:05:09");
    QCOMPARE(dateTimeText(encodeDateTime(2005, 12, 31, 0, 0, 1)), "31.12.2005 00:00:01");
    QCOMPARE(dateTimeText(encodeDate(2005, 12, 31)), "31.12.2005");
}

void TestConversions::formatsDatePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const double afternoon = encodeDateTime(2005, 12, 31, 14, 5, 9);
    // mm is always the month and nn the minute, so hh:mm would print the month after the hour.
    QTest::newRow("every field") << "yyyy.mm.dd hh:nn:ss" << afternoon << "2005.12.31 14:05:09";
    QTest::newRow("capitals") << "YYYY-MM-DD HH:NN:SS" << afternoon << "2005-12-31 14:05:09";
    QTest::newRow("mixed case") << "Dd.mM.yYyY" << afternoon << "31.12.2005";
    // A field needs four y, or two of another letter; shorter runs are copied as they are.
    QTest::newRow("short runs stay") << "yyy y m d h n s" << afternoon << "yyy y m d h n s";
    // The first four letters make the year and the fifth is left over as plain text.
    QTest::newRow("five y") << "yyyyy" << afternoon << "2005y";
    QTest::newRow("other characters") << "[dd/mm] at hh" << afternoon << "[31/12] at 14";
    QTest::newRow("empty") << "" << afternoon << "";
    QTest::newRow("zero date") << "dd.mm.yyyy hh:nn:ss" << zeroDate << "30.12.1899 00:00:00";
    QTest::newRow("year below 1000") << "yyyy-mm-dd" << encodeDate(987, 6, 5) << "0987-06-05";
    QTest::newRow("year 9999") << "yyyy-mm-dd hh:nn:ss" << encodeDateTime(9999, 12, 31, 23, 59, 59)
                               << "9999-12-31 23:59:59";
    // Dates before 30.12.1899 are negative numbers. The time of day must still come out as
    // 23:59:59 and the day must not slip by one.
    QTest::newRow("year 1") << "yyyy-mm-dd hh:nn:ss" << encodeDateTime(1, 1, 1, 23, 59, 59)
                            << "0001-01-01 23:59:59";
}

void TestConversions::formatsDatePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatDateTime(pattern, value), text);
}

void TestConversions::readsIsoTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    QTest::newRow("stored form") << "2005-12-31 14:05:09" << true << encodeDateTime(2005, 12, 31, 14, 5, 9);
    // Day 0 is a valid result, so the value 0 cannot signal a failure; the returned bool does.
    QTest::newRow("stored form, day 0") << "1899-12-30 00:00:00" << true << zeroDate;
    QTest::newRow("T between") << "2005-12-31T14:05:09" << true << encodeDateTime(2005, 12, 31, 14, 5, 9);
    // The digits after the point are a fraction of a second: .5 is 500 milliseconds, not 5.
    QTest::newRow("milliseconds") << "2005-12-31 14:05:09.5" << true << encodeDateTime(2005, 12, 31, 14, 5, 9, 500);
    QTest::newRow("without seconds") << "2005-12-31 14:05" << true << encodeDateTime(2005, 12, 31, 14, 5, 0);
    QTest::newRow("date alone") << "2005-12-31" << true << encodeDate(2005, 12, 31);
    QTest::newRow("blanks around") << " 2005-12-31 14:05:09 " << true << encodeDateTime(2005, 12, 31, 14, 5, 9);
    // From here on the rows must be refused: unlike strToDatum, this reader puts no substitute
    // date in place of a bad text.
    QTest::newRow("month 13") << "2005-13-31 14:05:09" << false << 0.0;
    QTest::newRow("hour 24") << "2005-12-31 24:00:00" << false << 0.0;
    QTest::newRow("one-digit month") << "2005-1-31 14:05:09" << false << 0.0;
    QTest::newRow("dots") << "2005.12.31 14:05:09" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestConversions::readsIsoTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    // Preset to -1 to show that a refused text leaves the result untouched. The 0.0 in the invalid
    // rows is therefore not compared.
    TDateTime result = -1;
    QCOMPARE(fromIsoText(text, result), valid);
    QCOMPARE(result, valid ? value : -1.0);
}

void TestConversions::readsAttributes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("value");

    const QString command = QStringLiteral(";A1=\"7\";A2=\"ab\";");
    QTest::newRow("first") << command << 1 << "7";
    QTest::newRow("last") << command << 2 << "ab";
    QTest::newRow("absent") << command << 3 << "";
    QTest::newRow("empty value") << ";A1=\"\";A2=\"x\";" << 1 << "";
    // A10 stands first on purpose: a search for A1 without the equals sign would stop there and
    // return x.
    QTest::newRow("A1 is not A10") << ";A10=\"x\";A1=\"y\";" << 1 << "y";
    // The closing quote ends a value, so a semicolon inside it belongs to the text.
    QTest::newRow("value with blanks and ;") << ";A1=\"a;b c\";A2=\"\";" << 1 << "a;b c";
    // A value without its closing quote reads as empty, just like an absent one, so callers cannot
    // tell these cases apart.
    QTest::newRow("cut off text") << ";A1=\"" << 1 << "";
    QTest::newRow("empty text") << "" << 1 << "";
}

void TestConversions::readsAttributes()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, value);
    QCOMPARE(getAttributWert(n, text), value);
}

QTEST_GUILESS_MAIN(TestConversions)
#include "tst_conversions.moc"
