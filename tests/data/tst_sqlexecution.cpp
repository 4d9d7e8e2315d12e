/*
 * Exercises the SQL helpers against a database: the rewriting of statement texts, execution and
 * the kinds of error it raises, the search for a free id, and the building of list texts from
 * result rows. Slots ending in _data fill the table whose rows the slot of the same name fetches
 * one by one. Tests that need a database create their own TestDatabase, so rows inserted by one
 * are not there for the next. Statements run through its single query object, which each openSQL
 * or execSQL call reuses.
 */
#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "TestFixture.h"

#include <QTest>

class TestSqlExecution : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows added here form Qt Test's global table, and the test functions are repeated for each of
    // them.
    void initTestCase_data() { addEngineColumn(); }
    // Runs before each test function and data row; a skip raised here keeps that function's body
    // from running.
    void init() { skipUnavailableEngine(); }

    void prepareSQLString_data();
    void prepareSQLString();
    void preparedInsertStoresTexts();
    void errorPolicy();
    void nextFreeId_data();
    void nextFreeId();
    void nextFreeIdFollowsDeletionsAndOtherWriters();
    // Supplies the kind that builders() fetches, so its date texts are checked per database kind.
    void builders_data() { addDatabaseKindColumn(); }
    void builders();
};

void TestSqlExecution::prepareSQLString_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty text") << "VALUES ('a','','b')" << "VALUES ('a',null,'b')";
    // The doubled quote inside a text is an escape and stays, while the '' standing alone as a
    // value becomes null.
    QTest::newRow("escaped quote") << "VALUES ('O''Brien','')" << "VALUES ('O''Brien',null)";
    // Here the two inner quotes are one escaped quote between an opening and a closing one, so a
    // plain search for '' would wrongly find an empty text.
    QTest::newRow("only a quote") << "VALUES ('''','x')" << "VALUES ('''','x')";
    QTest::newRow("quote at the end of a text") << "VALUES ('ab''','')" << "VALUES ('ab''',null)";
    // Without its double quotes this text is empty, so it has to end as null and not as ''.
    QTest::newRow("double quotes only") << "VALUES ('\"\"','1')" << "VALUES (null,'1')";
    QTest::newRow("double quotes dropped") << "VALUES ('say \"hi\"')" << "VALUES ('say hi')";
    QTest::newRow("update") << "UPDATE A SET A9 = '0', A10 = '' WHERE A1 = 3"
                            << "UPDATE A SET A9 = '0', A10 = null WHERE A1 = 3";
}

void TestSqlExecution::prepareSQLString()
{
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    ::prepareSQLString(sql);
    // The helper changes its argument in place. The call needs the leading :: because the slot of
    // the same name hides the free function inside the class.
    QCOMPARE(sql, expected);
}

void TestSqlExecution::preparedInsertStoresTexts()
{
    TestDatabase db;
    // S3 is empty and S4 holds only double quotes, so both must reach the table as NULL; the
    // doubled quote in S2 is stored as a single one.
    QString sql = QStringLiteral("INSERT INTO S (S1,S2,S3,S4) VALUES ('2','O''Brien','','\"\"')");
    ::prepareSQLString(sql);
    execSQL(db.query(), sql);
    QCOMPARE(db.scalar(QStringLiteral("SELECT S2 FROM S WHERE S1 = 2")).toString(), QStringLiteral("O'Brien"));
    QVERIFY(db.scalar(QStringLiteral("SELECT S3 FROM S WHERE S1 = 2")).isNull());
    QVERIFY(db.scalar(QStringLiteral("SELECT S4 FROM S WHERE S1 = 2")).isNull());
}

void TestSqlExecution::errorPolicy()
{
    TestDatabase db;
    QVERIFY_THROWS_EXCEPTION(EngineError, openSQL(db.query(), QStringLiteral("SELECT * FROM NOWHERE")));
    QVERIFY_THROWS_EXCEPTION(EngineError, execSQL(db.query(), QStringLiteral("DELETE FROM S WHERE S1 = 'x'")));
    // A statement without text ends in SilentAbort, a different type from the EngineError of a
    // rejected statement.
    QVERIFY_THROWS_EXCEPTION(SilentAbort, execSQL(db.query(), QString()));
    // The same query object must still work after the three failures. S has a row although none
    // was inserted here, because a new TestDatabase already brings one.
    openSQL(db.query(), QStringLiteral("SELECT * FROM S"));
    QVERIFY(!db.query().eof());
    // a field the result lacks is reported as it is, not swallowed
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db.query().fieldByName(QStringLiteral("G2")));
}

void TestSqlExecution::nextFreeId_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("expected");
    // The lowest unused id counting from 1 is wanted: 1, 2, 4 gives 3, and 2, 3 gives 1 although 4
    // is free too.
    QTest::newRow("gap") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("one free") << QList<int>{2, 3} << 1;
    QTest::newRow("dense") << QList<int>{1, 2, 3} << 4;
    QTest::newRow("empty") << QList<int>{} << 1;
}

void TestSqlExecution::nextFreeId()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, expected);
    TestDatabase db;
    for (int id : ids)
        db.exec(QStringLiteral("INSERT INTO N (N1) VALUES (%1)").arg(id));
    QCOMPARE(getNextFreeID(db.query(), QStringLiteral("N"), QStringLiteral("N1")), expected);
    // Asking does not reserve the id, so a second call without an insert gives the same answer.
    QCOMPARE(getNextFreeID(db.query(), QStringLiteral("N"), QStringLiteral("N1")), expected);
}

void TestSqlExecution::nextFreeIdFollowsDeletionsAndOtherWriters()
{
    TestDatabase db;
    auto next = [&] { return getNextFreeID(db.query(), QStringLiteral("E"), QStringLiteral("E1")); };
    auto insert = [&](int id) {
        execSQL(db.query(), QStringLiteral("INSERT INTO E (E1) VALUES ('%1')").arg(id));
    };
    // Starts at 2 because id 1 is already taken in a new database. After the loop 2 to 6 are used,
    // so deleting 3 offers 3, and filling it again offers 7.
    for (int expected = 2; expected <= 6; ++expected) {
        QCOMPARE(next(), expected);
        insert(expected);
    }
    execSQL(db.query(), QStringLiteral("DELETE FROM E WHERE E1= 3"));
    QCOMPARE(next(), 3);
    insert(3);
    QCOMPARE(next(), 7);

    // another program fills the gap and the next id
    TDatabase other;
    // A second connection to the same database writes past db.query(). An answer remembered from
    // earlier calls would be stale here: after the foreign 7 the next id is 8, and after the
    // foreign deletion of 2 it is 2.
    QVERIFY(other.open(db.location()));
    TQuery otherQuery(other);
    execSQL(otherQuery, QStringLiteral("INSERT INTO E (E1) VALUES ('7')"));
    QCOMPARE(next(), 8);
    execSQL(otherQuery, QStringLiteral("DELETE FROM E WHERE E1= 2"));
    QCOMPARE(next(), 2);
}

void TestSqlExecution::builders()
{
    QFETCH(DatabaseKind, kind);
    TestDatabase db(kind);
    // P18 and P19 differ within each row, so the flags can be followed into the text: 0 and 1 come
    // out as [1][0], 1 and 0 as [0][1].
    db.exec(QStringLiteral("INSERT INTO P (P1, P2, P18, P19) VALUES (7, 'Laser 1', 0, 1), (8, 'Ink', 1, 0)"));
    db.exec(QStringLiteral("INSERT INTO V (V1, V3, V4) VALUES (4, 'Toner', 'TN-1')"));
    db.exec(QStringLiteral("INSERT INTO O (O1, O5, O11, O12, O24) VALUES "
                           "(17, 3, '2005-12-31 14:05:09', '2005-12-31 14:06:10', 0), (18, 1, NULL, NULL, 1)"));
    TQuery &q = db.query();

    openSQL(q, QStringLiteral("SELECT * FROM P WHERE P1 > 1 ORDER BY P1"));
    QCOMPARE(rowsToIdTextFlagsListe(q, QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P18"),
                                    QStringLiteral("P19")),
             QStringList({QStringLiteral("7:Laser 1[1][0]"), QStringLiteral("8:Ink[0][1]")}));

    openSQL(q, QStringLiteral("SELECT * FROM V WHERE V1 = 4"));
    QCOMPARE(rowsToIdTwoTextListe(q, QStringLiteral("V1"), QStringLiteral("V3"), QStringLiteral("V4")),
             QStringList({QStringLiteral("4:Toner:TN-1")}));

    openSQL(q, QStringLiteral("SELECT * FROM S ORDER BY S1"));
    QCOMPARE(rowsToIdTextListe(q, QStringLiteral("S1"), QStringLiteral("S2")),
             QStringList({QStringLiteral("1:No location")}));

    // This builder is given no field names, so the select list has to supply the columns it reads.
    openSQL(q, QStringLiteral("SELECT O1,O11,O12,O5,O24 FROM O ORDER BY O1"));
    const QStringList outputs = rowsToOutputsListe(q);
    // The date order follows the database kind, year first for Access and day first otherwise. The
    // NULL times of row 18 appear as the first of January 1970 in both.
    if (kind == DatabaseKind::Access)
        QCOMPARE(outputs, QStringList({QStringLiteral("17: (2005.12.31 14:05:09 - 2005.12.31 14:06:10) :3[0]"),
                                       QStringLiteral("18: (1970.01.01 00:00:00 - 1970.01.01 00:00:00) :1[1]")}));
    else
        QCOMPARE(outputs, QStringList({QStringLiteral("17: (31.12.2005 14:05:09 - 31.12.2005 14:06:10) :3[0]"),
                                       QStringLiteral("18: (01.01.1970 00:00:00 - 01.01.1970 00:00:00) :1[1]")}));

    // A result without rows gives an empty list, not an error.
    openSQL(q, QStringLiteral("SELECT * FROM P WHERE P1 = 99"));
    QVERIFY(rowsToIdTextListe(q, QStringLiteral("P1"), QStringLiteral("P2")).isEmpty());
}

QTEST_GUILESS_MAIN(TestSqlExecution)
#include "tst_sqlexecution.moc"
