// The number texts shown to users and the value forms of both database kinds.
#include "base/NumberFormat.h"
#include "data/SqlForms.h"
#include "data/UnitVariables.h"
#include "platform/Database.h"

#include <QtTest>

#include <limits>

// Checks texts only, so no database is opened. The expected values pin down rounding, decimal sign
// and date order exactly, since these texts go into statements and onto the screen.
class TestSqlForms : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row, also when a comparison has failed and left the test early, so a
    // row that switched to SQL Server does not affect the next one.
    void cleanup() { useKind(false); }

    void formatGeneralText_data();
    void formatGeneralText();
    void formatFixedText_data();
    void formatFixedText();
    void dateForms_data();
    void dateForms();
    void accessDateBound_data();
    void accessDateBound();
    void floatForms_data();
    void floatForms();
    void boolForms_data();
    void boolForms();
    void kindScopeSetsAndRestoresBoth();

private:
    // The forms follow the kind the program's database is set to.
    void useKind(bool msSql)
    {
        // The form functions take neither a database nor a kind as argument, so the switch has to
        // reach them through program-wide state.
        setDatabaseKind(m_database, msSql ? DatabaseKind::MSSQLServer : DatabaseKind::Access);
    }

    TDatabase m_database;
};

void TestSqlForms::formatGeneralText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero must not show up in the text.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole") << 2.0 << "2";
    QTest::newRow("tens stay") << 1200.0 << "1200";
    QTest::newRow("one tenth") << 0.1 << "0,1";
    // Numbers keep 15 significant digits, hence fifteen threes here. The same limit turns 0.1 +
    // 0.2, which is slightly more than 0.3 in binary, into 0,3.
    QTest::newRow("one third") << 1.0 / 3 << "0,333333333333333";
    QTest::newRow("two thirds round up") << 2.0 / 3 << "0,666666666666667";
    QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << "0,3";
    QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25";
    QTest::newRow("negative") << -3.5 << "-3,5";
    QTest::newRow("smallest positional") << 0.00001 << "0,00001";
    // Values below 0.00001 take the exponent form, written without padding zeros: E-6, not E-06.
    QTest::newRow("just below 0.00001") << 0.0000099999 << "9,9999E-6";
    QTest::newRow("small exponent") << 1.5e-6 << "1,5E-6";
    QTest::newRow("small negative exponent") << -1.5e-6 << "-1,5E-6";
    QTest::newRow("tiny") << 1e-300 << "1E-300";
    QTest::newRow("15 digits stay positional") << 999999999999999.0 << "999999999999999";
    // 999999999999999 has 15 digits and stays positional; 1e15 would need 16 and switches to the
    // exponent, which carries no plus sign.
    QTest::newRow("16 digits take the exponent") << 1e15 << "1E15";
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("large rounded to 15 digits") << 1234567890123456789.0 << "1,23456789012346E18";
    // Rounding to 15 digits carries this value up to 1e15, so the choice between the two forms has
    // to be made after rounding, not before.
    QTest::newRow("rounding carries into a 16th digit") << 999999999999999.9 << "1E15";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "INF";
}

void TestSqlForms::formatGeneralText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatGeneral(value), text);
}

void TestSqlForms::formatFixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    QTest::newRow("padded") << 1.5 << 2 << "1,50";
    QTest::newRow("zero") << 0.0 << 2 << "0,00";
    QTest::newRow("negative") << -1.5 << 2 << "-1,50";
    // The value is first cut to 8 significant digits, so 123456789.123 becomes 123456790 and only
    // then gets its two decimals.
    QTest::newRow("8 significant digits") << 123456789.123 << 2 << "123456790,00";
    QTest::newRow("rounded at the last decimal") << 1234.5678 << 2 << "1234,57";
    // 0.125 is exact in binary and so a true tie: rounding half to even would give 0,12.
    QTest::newRow("half away from zero") << 0.125 << 2 << "0,13";
    QTest::newRow("negative half away from zero") << -0.125 << 2 << "-0,13";
    QTest::newRow("carry into a new digit") << 9.999 << 2 << "10,00";
    // No digit of 0.006 lies within two decimals, yet it must still round up to 0,01 and not
    // vanish.
    QTest::newRow("rounds up from below the first decimal") << 0.006 << 2 << "0,01";
    // Once rounded to zero, a negative value loses its sign.
    QTest::newRow("negative rounds to plain zero") << -0.001 << 2 << "0,00";
    QTest::newRow("no decimals") << 2.5 << 0 << "3";
    // Eight significant digits give 0.12345679, and the remaining two of the ten decimals are
    // filled with zeros.
    QTest::newRow("more decimals than digits") << 0.123456789 << 10 << "0,1234567900";
    QTest::newRow("large value without exponent") << 1e20 << 1 << "100000000000000000000,0";
}

void TestSqlForms::formatFixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatFixed(value, decimals), text);
}

void TestSqlForms::dateForms_data()
{
    QTest::addColumn<bool>("msSql");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("text");

    const QString full = QStringLiteral("yyyy.mm.dd hh:nn:ss");
    const double newYearsEve = encodeDateTime(2005, 12, 31, 14, 5, 9);
    QTest::newRow("access") << false << full << newYearsEve << "2005.12.31 14:05:09";
    QTest::newRow("mssql") << true << full << newYearsEve << "31.12.2005 14:05:09";
    QTest::newRow("access zero date") << false << full << zeroDate << "1970.01.01 00:00:00";
    QTest::newRow("mssql zero date") << true << full << zeroDate << "01.01.1970 00:00:00";
    // Dates before the zero date are raised to the same 1970 text as the zero date itself.
    QTest::newRow("access before zero date") << false << full << -400.25 << "1970.01.01 00:00:00";
    QTest::newRow("mssql before zero date") << true << full << -400.25 << "01.01.1970 00:00:00";
    // Access follows the pattern it is given, whereas the SQL Server form keeps its own day-first
    // layout.
    QTest::newRow("access keeps its pattern") << false << "dd.mm.yyyy" << newYearsEve << "31.12.2005";
    // For SQL Server only the length of the pattern counts: up to 11 characters give the date
    // alone, and from 12 the full time is added, even though this pattern's twelfth character is a
    // lone h.
    QTest::newRow("mssql pattern of 11 is a date")
        << true << "yyyy.mm.dd " << newYearsEve << "31.12.2005";
    QTest::newRow("mssql pattern of 12 has the time")
        << true << "yyyy.mm.dd h" << newYearsEve << "31.12.2005 14:05:09";
}

void TestSqlForms::dateForms()
{
    QFETCH(bool, msSql);
    QFETCH(QString, pattern);
    QFETCH(double, date);
    QFETCH(QString, text);
    useKind(msSql);
    QCOMPARE(dateToSQL(pattern, date), text);
}

void TestSqlForms::accessDateBound_data()
{
    QTest::addColumn<double>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("month first") << encodeDate(2006, 3, 5) << "#03/05/2006#";
    // 18:00 is past midday, so rounding to the nearest day instead of dropping the time would give
    // 01/01/2006.
    QTest::newRow("time dropped") << encodeDateTime(2005, 12, 31, 18, 0, 0) << "#12/31/2005#";
    // Unlike dateToSQL, this form does not replace the zero date by 1970.
    QTest::newRow("zero date kept") << zeroDate << "#12/30/1899#";
}

void TestSqlForms::accessDateBound()
{
    QFETCH(double, date);
    QFETCH(QString, text);
    QCOMPARE(dateToAccessSQL(date), text);
}

void TestSqlForms::floatForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("msSql");

    QTest::newRow("decimal") << 1.5 << "1,5" << "1.5";
    QTest::newRow("whole") << 2.0 << "2" << "2";
    // The two kinds differ only in the decimal sign; neither may group thousands, since a
    // separator would change the statement.
    QTest::newRow("no thousands separator") << 1234567.25 << "1234567,25" << "1234567.25";
    QTest::newRow("negative") << -0.25 << "-0,25" << "-0.25";
    QTest::newRow("exponent") << 1.5e-6 << "1,5E-6" << "1.5E-6";
}

void TestSqlForms::floatForms()
{
    QFETCH(double, value);
    QFETCH(QString, access);
    QFETCH(QString, msSql);
    // Both kinds are set explicitly within one row, so the result does not depend on what ran
    // before.
    useKind(false);
    QCOMPARE(floatToSQL(value), access);
    useKind(true);
    QCOMPARE(floatToSQL(value), msSql);
}

void TestSqlForms::boolForms_data()
{
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("msSql");

    // Access stores true as -1 and SQL Server as 1, while false is 0 in both.
    QTest::newRow("true") << true << "-1" << "1";
    QTest::newRow("false") << false << "0" << "0";
}

void TestSqlForms::boolForms()
{
    QFETCH(bool, value);
    QFETCH(QString, access);
    QFETCH(QString, msSql);
    useKind(false);
    QCOMPARE(boolToSQL(value), access);
    useKind(true);
    QCOMPARE(boolToSQL(value), msSql);
}

void TestSqlForms::kindScopeSetsAndRestoresBoth()
{
    // Starts from a known kind, so that the checks after the block can tell a restored state from
    // a leftover one.
    useKind(false);
    {
        // The scope needs a name: an unnamed temporary would be destroyed, and the kind restored,
        // at the end of this statement. The closing brace ends its life.
        const DatabaseKindScope scope(m_database, DatabaseKind::MSSQLServer);
        // The kind is held twice, in the global flags and in the database object. Both must change
        // together and return together, or the forms and the connection would disagree.
        QVERIFY(isMSSQLServer && !isAccess);
        QCOMPARE(m_database.kind(), DatabaseKind::MSSQLServer);
        QCOMPARE(boolToSQL(true), QStringLiteral("1"));
    }
    QVERIFY(isAccess && !isMSSQLServer);
    QCOMPARE(m_database.kind(), DatabaseKind::Access);
}

// Needs no window system, as only texts are compared.
QTEST_GUILESS_MAIN(TestSqlForms)
#include "tst_sqlforms.moc"
