/*
 * Checks how SQL text with literals in it becomes a statement with ? marks and a list of typed
 * parameters. The column a literal is compared with or stored in decides its type, and the
 * database kind decides how numbers, truth values and dates must be written. Most tests give each
 * statement to a new translator; the last one compares a translator used again and again with new
 * ones, since what it keeps from earlier statements must not change a result. Refused statements
 * end in an EngineError, checked first for its type and then for its wording.
 */
#include "base/Errors.h"
#include "platform/SqlTranslator.h"

#include <QTest>

class TestSqlTranslator : public QObject
{
    Q_OBJECT

private:
    // Only columns that meet a literal need an entry: G1 and P1 in the join test have none, as
    // they are compared with each other. X9 is left out on purpose as the unknown column.
    const ColumnTypes columns = {
        {QStringLiteral("O1"), ColumnType::Integer},  {QStringLiteral("C1"), ColumnType::Integer},
        {QStringLiteral("O5"), ColumnType::Integer},  {QStringLiteral("O10"), ColumnType::Text},
        {QStringLiteral("O11"), ColumnType::DateTime}, {QStringLiteral("O12"), ColumnType::DateTime},
        {QStringLiteral("O19"), ColumnType::Real},    {QStringLiteral("O24"), ColumnType::Boolean},
        {QStringLiteral("C3"), ColumnType::Text},     {QStringLiteral("S1"), ColumnType::Integer},
        {QStringLiteral("Z1"), ColumnType::Integer},
    };

private Q_SLOTS:
    void translates_data();
    void translates();
    void rejects_data();
    void rejects();
    void saysWhyItRejects_data();
    void saysWhyItRejects();
    void reportsWhatAStatementWrites();
    void statementsOfOneShapeTranslateAsAlone_data();
    void statementsOfOneShapeTranslateAsAlone();
};

void TestSqlTranslator::translates_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QVariantList>("parameters");

    const auto access = DatabaseKind::Access;
    const auto msSql = DatabaseKind::MSSQLServer;

    // Access style: a decimal comma, -1 for true and the year first in dates. A null gets a ? of
    // its own with an empty variant, so marks and parameters stay in step.
    QTest::newRow("access insert") << access
        << "INSERT INTO O (O1,O10,O11,O19,O24,O5) VALUES ('17','O''Brien','2005.12.31 14:05:09','1,5','-1',null)"
        << "INSERT INTO O (O1,O10,O11,O19,O24,O5) VALUES (?,?,?,?,?,?)"
        << QVariantList{17LL, "O'Brien", "2005-12-31 14:05:09", 1.5, 1, QVariant()};
    // Here '1,5' goes into the text column O10 and must keep its comma. The date has the day
    // first, the number a decimal point, and true is 1.
    QTest::newRow("mssql insert") << msSql
        << "INSERT INTO O (O1,O10,O11,O19,O24) VALUES ('17','1,5','31.12.2005 14:05:09','1234567.25','1')"
        << "INSERT INTO O (O1,O10,O11,O19,O24) VALUES (?,?,?,?,?)"
        << QVariantList{17LL, "1,5", "2005-12-31 14:05:09", 1234567.25, 1};
    QTest::newRow("exponent and false") << access
        << "INSERT INTO O (O19,O24) VALUES ('1,5E-6','0')"
        << "INSERT INTO O (O19,O24) VALUES (?,?)" << QVariantList{1.5e-6, 0};
    // The equals sign inside the text is part of the value, not a comparison; the doubled quotes
    // come out single.
    QTest::newRow("update") << msSql
        << "UPDATE O SET O10 = 'a = ''b''', O19 = '2', O24 = '0' WHERE O1 = 9"
        << "UPDATE O SET O10 = ?, O19 = ?, O24 = ? WHERE O1 = ?" << QVariantList{"a = 'b'", 2.0, 0, 9LL};
    // A minus sign before a number belongs to the value, so it leaves the SQL with the digits. O24
    // is a truth column, which turns -1 into 1, whereas Z1 keeps -3. The blanks around the
    // operators stay as they were.
    QTest::newRow("bare and negative numbers") << access
        << "SELECT * FROM Z WHERE Z1= -3 AND O24=-1 AND O5 > 2"
        << "SELECT * FROM Z WHERE Z1= ? AND O24=? AND O5 > ?" << QVariantList{-3LL, 1, 2LL};
    // S.S1 takes its type from the entry S1; the table name before the point is not part of the
    // key.
    QTest::newRow("qualified columns and nested joins") << access
        << "SELECT O.O1 FROM S INNER JOIN (G INNER JOIN O ON G.G1 = O.P1) ON S.S1 = G.S1 WHERE (S.S1 = 4) "
           "ORDER BY O.O11 ASC"
        << "SELECT O.O1 FROM S INNER JOIN (G INNER JOIN O ON G.G1 = O.P1) ON S.S1 = G.S1 WHERE (S.S1 = ?) "
           "ORDER BY O.O11 ASC"
        << QVariantList{4LL};
    // Dates between hash signs have the month first: 03/05/2006 is the fifth of March. Without a
    // time they mean midnight.
    QTest::newRow("access range") << access
        << "SELECT O1 FROM O WHERE (O.O11 >= #03/05/2006#)  AND (O.O12 <= #12/31/2006#)  AND C1= 2"
        << "SELECT O1 FROM O WHERE (O.O11 >= ?)  AND (O.O12 <= ?)  AND C1= ?"
        << QVariantList{"2006-03-05 00:00:00", "2006-12-31 00:00:00", 2LL};
    // The whole CONVERT call gives way to a single ?, not just the text inside it.
    QTest::newRow("mssql range") << msSql
        << "SELECT O1 FROM O WHERE O11 >= CONVERT(DATETIME,'2006.03.05 00:00:00',102) AND "
           "O11 <= CONVERT(DATETIME,'2006.12.31 23:59:59',102)  ORDER BY O11 ASC"
        << "SELECT O1 FROM O WHERE O11 >= ? AND O11 <= ?  ORDER BY O11 ASC"
        << QVariantList{"2006-03-05 00:00:00", "2006-12-31 23:59:59"};
    // The type has to come from the column that follows the literal.
    QTest::newRow("literal on the left") << msSql << "SELECT * FROM O WHERE 5 = O.O1"
                                         << "SELECT * FROM O WHERE ? = O.O1" << QVariantList{5LL};
    // The doubled quotes do not end the literal, so everything up to the last quote is one value
    // and no OR reaches the SQL.
    QTest::newRow("a text cannot escape its literal") << access
        << "SELECT C1 FROM C WHERE C3 = 'x'' OR ''1''=''1'"
        << "SELECT C1 FROM C WHERE C3 = ?" << QVariantList{"x' OR '1'='1"};
    QTest::newRow("no literals") << access << "SELECT * FROM I" << "SELECT * FROM I" << QVariantList{};
    // One semicolon at the very end is accepted and kept; saysWhyItRejects() covers whatever comes
    // after it.
    QTest::newRow("closing semicolon") << access << "SELECT * FROM O WHERE O1 = 2;"
                                       << "SELECT * FROM O WHERE O1 = ?;" << QVariantList{2LL};
    QTest::newRow("comment signs in a text") << access << "SELECT C1 FROM C WHERE C3 = '-- /* ;'"
                                             << "SELECT C1 FROM C WHERE C3 = ?" << QVariantList{"-- /* ;"};
}

void TestSqlTranslator::translates()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QFETCH(QVariantList, parameters);

    const TranslatedStatement statement = SqlTranslator(kind, columns).translate(sql);
    QCOMPARE(statement.sql, expected);
    // Compared before the loop, which reads both lists by the same index.
    QCOMPARE(statement.parameters.size(), parameters.size());
    for (int i = 0; i < parameters.size(); ++i) {
        // A null and an empty text both print as an empty string, so only this check tells them
        // apart.
        QCOMPARE(statement.parameters.at(i).isNull(), parameters.at(i).isNull());
        QCOMPARE(statement.parameters.at(i).toString(), parameters.at(i).toString());
        // The text of 1 is the same for an int and a 64-bit integer, and 2.0 prints as "2". The
        // type check keeps truth values, ids and real numbers distinct.
        QCOMPARE(statement.parameters.at(i).typeId(), parameters.at(i).typeId());
    }
}

void TestSqlTranslator::rejects_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("sql");

    const auto access = DatabaseKind::Access;
    const auto msSql = DatabaseKind::MSSQLServer;
    QTest::newRow("point in an access number") << access << "INSERT INTO O (O19) VALUES ('1.5')";
    QTest::newRow("comma in an mssql number") << msSql << "INSERT INTO O (O19) VALUES ('1,5')";
    QTest::newRow("not a number") << access << "INSERT INTO O (O19) VALUES ('NAN')";
    // Well formed, but beyond the range of a double, which ends near 1.8E308.
    QTest::newRow("infinite number") << msSql << "INSERT INTO O (O19) VALUES ('1E999')";
    // The kinds write true differently, -1 in Access and 1 in SQL Server, and neither accepts the
    // form of the other; the next row tries the reverse.
    QTest::newRow("mssql truth in access") << access << "INSERT INTO O (O24) VALUES ('1')";
    QTest::newRow("access truth in mssql") << msSql << "SELECT * FROM O WHERE O24 = -1";
    QTest::newRow("mssql date in access") << access << "INSERT INTO O (O11) VALUES ('31.12.2005 14:05:09')";
    QTest::newRow("access date in mssql") << msSql << "INSERT INTO O (O11) VALUES ('2005.12.31 14:05:09')";
    // The form is right, but February has no 30th, so matching the pattern alone is not enough.
    QTest::newRow("impossible date") << access << "INSERT INTO O (O11) VALUES ('2005.02.30 00:00:00')";
    QTest::newRow("hash date in mssql") << msSql << "SELECT * FROM O WHERE O11 >= #12/31/2005#";
    QTest::newRow("convert in access") << access
                                       << "SELECT * FROM O WHERE O11 >= CONVERT(DATETIME,'2005.12.31 00:00:00',102)";
    QTest::newRow("date on a number column") << access << "SELECT * FROM O WHERE O1 >= #12/31/2005#";
    // Quotes around an id are allowed, as in '17', but all of the text must then be a number.
    QTest::newRow("text in an id") << access << "SELECT * FROM O WHERE O1 = '1 OR 1=1'";
    QTest::newRow("bare number for a text") << access << "SELECT * FROM C WHERE C3 = 7";
    // With no column on either side there is nothing to take a type from.
    QTest::newRow("literal without a column") << access << "SELECT * FROM O WHERE 'a' = 'a'";
    QTest::newRow("unknown column") << access << "SELECT * FROM O WHERE X9 = 1";
    QTest::newRow("unterminated text") << access << "SELECT * FROM C WHERE C3 = 'abc";
    QTest::newRow("double quote outside a text") << access << "SELECT * FROM C WHERE C3 = \"abc\"";
    QTest::newRow("more values than columns") << access << "INSERT INTO O (O1) VALUES ('1','2')";
    QTest::newRow("fewer values than columns") << access << "INSERT INTO O (O1,O5) VALUES ('1')";
    QTest::newRow("unsupported statement") << access << "DROP TABLE O";
}

void TestSqlTranslator::rejects()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, sql);
    QVERIFY_THROWS_EXCEPTION(EngineError, SqlTranslator(kind, columns).translate(sql));
}

// What the engine would not see as it is bound here: a statement cut short,
// a comment that hides the rest, a second statement.
void TestSqlTranslator::saysWhyItRejects_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("why");

    QTest::newRow("insert ending after VALUES (") << "INSERT INTO O (O1,O5) VALUES (" << "Incomplete statement";
    QTest::newRow("insert ending after a comma") << "INSERT INTO O (O1,O5) VALUES ('1'," << "Incomplete statement";
    QTest::newRow("insert ending in the columns") << "INSERT INTO O (O1," << "Incomplete statement";
    QTest::newRow("line comment") << "SELECT * FROM O WHERE O1 = 1 -- AND O5 = 2" << "comment";
    // It could be read as 1 minus -2, but two hyphens start a comment in SQL even without blanks
    // around them.
    QTest::newRow("line comment without blanks") << "SELECT * FROM O WHERE O1 = 1--2" << "comment";
    QTest::newRow("block comment") << "SELECT * FROM O WHERE O1 = 1 /* AND O5 = 2 */" << "comment";
    QTest::newRow("second statement") << "SELECT * FROM O WHERE O1 = 1; DELETE FROM O WHERE O1 = 2"
                                      << "one statement";
    QTest::newRow("second statement after an insert") << "INSERT INTO O (O1) VALUES ('1');DELETE FROM O"
                                                      << "one statement";
    // The first semicolon may close the statement; the second already counts as the start of
    // another.
    QTest::newRow("two semicolons") << "SELECT * FROM O;;" << "one statement";
}

void TestSqlTranslator::saysWhyItRejects()
{
    QFETCH(QString, sql);
    QFETCH(QString, why);
    try {
        SqlTranslator(DatabaseKind::Access, columns).translate(sql);
        QFAIL("accepted");
    } catch (const EngineError &error) {
        // Only a fragment is compared, in any case, so the rest of the message may change freely.
        QVERIFY2(error.message().contains(why, Qt::CaseInsensitive), qPrintable(error.message()));
    }
}

void TestSqlTranslator::reportsWhatAStatementWrites()
{
    SqlTranslator translator(DatabaseKind::Access, columns);
    using Kind = TranslatedStatement::Kind;

    TranslatedStatement s = translator.translate(QStringLiteral("DELETE FROM O WHERE C1= 3"));
    QCOMPARE(s.kind, Kind::Delete);
    QCOMPARE(s.table, QStringLiteral("O"));

    s = translator.translate(QStringLiteral("UPDATE O SET O1 = '4', O5 = null WHERE O1 = 3"));
    QCOMPARE(s.kind, Kind::Update);
    // The columns come in the order of the SET list, and O5 is among them although it is set to
    // null.
    QCOMPARE(s.setColumns, QStringList({QStringLiteral("O1"), QStringLiteral("O5")}));

    s = translator.translate(QStringLiteral("INSERT INTO O (O1,O5) VALUES ('1','2')"));
    QCOMPARE(s.kind, Kind::Insert);
    QCOMPARE(s.table, QStringLiteral("O"));
}

// Statements one after the other through one translator, which keeps what it
// worked out for each shape, come out as each would through a new one.
void TestSqlTranslator::statementsOfOneShapeTranslateAsAlone_data()
{
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QStringList>("statements");

    const auto access = DatabaseKind::Access;
    const auto msSql = DatabaseKind::MSSQLServer;
    // All but the quoted one differ just in the number, its sign or a blank. The last number
    // exceeds 64 bits, so its outcome must not be borrowed from the small ones before it.
    QTest::newRow("ids") << access
                         << QStringList{"SELECT * FROM O WHERE O1 = 1", "SELECT * FROM O WHERE O1 = 22",
                                        "SELECT * FROM O WHERE O1=-3", "SELECT * FROM O WHERE O1 = '4'",
                                        "SELECT * FROM O WHERE O1 = 99999999999999999999"};
    // The same minus sign is a subtraction after a column and part of the value after an equals
    // sign, even where the blanks look alike.
    QTest::newRow("sign or subtraction") << access
                                         << QStringList{"SELECT * FROM O WHERE O5 - 3 = O1",
                                                        "SELECT * FROM O WHERE O5 -3 = O1",
                                                        "SELECT * FROM O WHERE O5 = -3 AND O1 = 2",
                                                        "SELECT * FROM O WHERE O5 = 3 AND O1 = -2"};
    QTest::newRow("null or a value") << access
                                     << QStringList{"INSERT INTO O (O1,O5) VALUES ('1',null)",
                                                    "INSERT INTO O (O1,O5) VALUES ('2','3')",
                                                    "INSERT INTO O (O1,O5) VALUES ('3',NULL)",
                                                    "INSERT INTO O (O1,O5) VALUES (null,'4')"};
    // A statement that fits comes first. What is kept from it must not let the later ones pass
    // unchecked, for instance '1.5' with its point where Access needs a comma.
    QTest::newRow("values that do not fit") << access
                                            << QStringList{"INSERT INTO O (O19,O24) VALUES ('1,5','-1')",
                                                           "INSERT INTO O (O19,O24) VALUES ('1.5','-1')",
                                                           "INSERT INTO O (O19,O24) VALUES ('2','1')",
                                                           "INSERT INTO O (O19,O24) VALUES ('x''y','0')",
                                                           "INSERT INTO O (O19,O24) VALUES ('','0')"};
    QTest::newRow("access dates") << access
                                  << QStringList{"SELECT O1 FROM O WHERE O11 >= #12/31/2005# AND O12 <= #01/31/2006#",
                                                 "SELECT O1 FROM O WHERE O11 >= #02/30/2005# AND O12 <= #01/31/2006#",
                                                 "SELECT O1 FROM O WHERE O11 >= #2005# AND O12 <= #01/31/2006#"};
    // The rows also vary the style number at the end of CONVERT, 102 against 103, which is not a
    // value to be bound but must still be looked at.
    QTest::newRow("mssql dates") << msSql
                                 << QStringList{"SELECT O1 FROM O WHERE O11 >= CONVERT(DATETIME,'2005.12.31 00:00:00',102)",
                                                "SELECT O1 FROM O WHERE O11 >= CONVERT(DATETIME,'31.12.2005',102)",
                                                "SELECT O1 FROM O WHERE O11 >= CONVERT(DATETIME,'2006.01.01',103)",
                                                "UPDATE O SET O11 = '31.12.2005 14:05:09' WHERE O1 = 3",
                                                "UPDATE O SET O11 = '2005.12.31 14:05:09' WHERE O1 = 3"};
    QTest::newRow("values without a column") << access
                                             << QStringList{"SELECT * FROM O WHERE 'a' = 'a'",
                                                            "SELECT * FROM O WHERE 'b' = 'c'"};
    QTest::newRow("other columns") << msSql
                                   << QStringList{"UPDATE O SET O10 = 'a', O5 = '1' WHERE O1 = 2",
                                                  "UPDATE O SET O10 = 'b', O19 = '1.5' WHERE O1 = 3",
                                                  "UPDATE O SET O10='c',O5='7' WHERE O1=4"};
}

void TestSqlTranslator::statementsOfOneShapeTranslateAsAlone()
{
    QFETCH(DatabaseKind, kind);
    QFETCH(QStringList, statements);
    // Turns a result into lines of text so that QCOMPARE can show where two differ. An error
    // counts as a result too, which lets the statements after a refused one still run.
    const auto outcome = [](SqlTranslator &translator, const QString &sql) {
        QStringList lines;
        try {
            const TranslatedStatement s = translator.translate(sql);
            lines << QString::number(int(s.kind)) << s.table << s.setColumns.join(u',') << s.sql;
            // The value is filled in last, so a percent sign followed by a digit inside it is not
            // taken for a mark.
            for (const QVariant &p : s.parameters)
                lines << QStringLiteral("%1 %2 %3").arg(p.typeName()).arg(p.isNull()).arg(p.toString());
        } catch (const EngineError &error) {
            lines << QStringLiteral("error: ") + error.message();
        }
        return lines;
    };
    SqlTranslator kept(kind, columns);
    // In the second round the kept translator has met every statement before, the refused ones
    // included, and must still answer as a new one does.
    for (int round = 0; round < 2; ++round) {
        for (const QString &sql : statements) {
            SqlTranslator alone(kind, columns);
            QCOMPARE(outcome(kept, sql), outcome(alone, sql));
        }
    }
}

QTEST_GUILESS_MAIN(TestSqlTranslator)
#include "tst_sqltranslator.moc"
