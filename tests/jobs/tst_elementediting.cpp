// Where a new element belongs in each tree shape, its insertion, and the
// deletion of the elements of several nodes.

#include "JobsFixture.h"
#include "base/Errors.h"
#include "data/Conversions.h"
#include "jobs/ElementEditing.h"

// Each test that touches the database builds its own JobsFixture, so rows and ids start afresh and
// the tests can run in any order. Kinds of elements travel through the data tables as int, the
// type newElementPlace and insertNewElement are fed with here.
class TestElementEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void newElementPlace_data();
    void newElementPlace();
    void insertedWithItsParent_data();
    void insertedWithItsParent();
    void newPrinterStartsCountingNow();
    void deletionSparesTheCatchAllRows();
    void deletionIsStoredWholeOrNotAtAll();
};

// QTest calls this before each test function and each data row. MSG_NEW is the name a freshly
// inserted element gets, so expected texts such as "New/2" hold just while it is set to "New".
void TestElementEditing::init()
{
    MSG_NEW = QStringLiteral("New");
}

// The row names show how to read the two numbers. For top, 1 goes with locations, 2 with cost
// centres, 3 with user groups and 0 with a tree without such grouping; for devices, 1 goes with
// printers, 2 with computers and 0 with outputs.
void TestElementEditing::newElementPlace_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("devices");
    QTest::addColumn<int>("parentKind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("location among locations") << int(eaStandort) << 1 << 1 << int(eaKeine) << true;
    QTest::newRow("location among outputs") << int(eaStandort) << 0 << 0 << int(eaKeine) << false;
    QTest::newRow("building among locations") << int(eaGebaeude) << 1 << 2 << int(eaStandort) << true;
    // A tree grouped by cost centres has no level for buildings, so the answer is no parent and
    // not shown.
    QTest::newRow("building among cost centres") << int(eaGebaeude) << 2 << 1 << int(eaKeine) << false;
    QTest::newRow("room among locations") << int(eaRaum) << 1 << 1 << int(eaGebaeude) << true;
    QTest::newRow("cost centre") << int(eaKostenstelle) << 2 << 2 << int(eaKeine) << true;
    QTest::newRow("user group") << int(eaUserGruppe) << 3 << 0 << int(eaKeine) << true;
    QTest::newRow("user among groups") << int(eaUser) << 3 << 0 << int(eaUserGruppe) << true;
    QTest::newRow("user among printers") << int(eaUser) << 0 << 1 << int(eaKeine) << false;
    QTest::newRow("computer in a room, computers shown") << int(eaComputer) << 1 << 2 << int(eaRaum) << true;
    // Parent and visibility are separate answers: the computer still belongs to the room, but a
    // tree listing printers has no node for it.
    QTest::newRow("computer in a room, printers shown") << int(eaComputer) << 1 << 1 << int(eaRaum) << false;
    QTest::newRow("computer of a cost centre") << int(eaComputer) << 2 << 2 << int(eaKostenstelle) << true;
    // No parent does not mean hidden. A computer at the top has eaKeine and is shown, while the
    // one among groups below has eaKeine and is not.
    QTest::newRow("computer at the top") << int(eaComputer) << 0 << 2 << int(eaKeine) << true;
    QTest::newRow("computer among groups") << int(eaComputer) << 3 << 0 << int(eaKeine) << false;
    QTest::newRow("printer at the top") << int(eaPrinter) << 0 << 1 << int(eaKeine) << true;
    QTest::newRow("printer of a cost centre, computers shown") << int(eaPrinter) << 2 << 2 << int(eaKostenstelle)
                                                               << false;
    QTest::newRow("printer among outputs") << int(eaPrinter) << 0 << 0 << int(eaKeine) << false;
}

void TestElementEditing::newElementPlace()
{
    QFETCH(int, kind);
    QFETCH(int, top);
    QFETCH(int, devices);
    QFETCH(int, parentKind);
    QFETCH(bool, shown);
    // The leading :: is needed, because inside this class the test method of the same name hides
    // the free function.
    const NewElementPlace place = ::newElementPlace(kind, {top, devices});
    QCOMPARE(place.parentKind, parentKind);
    QCOMPARE(place.shown, shown);
}

// The column "stored" is a query whose %1 stands for the new id, known only after the insertion.
// It joins the name and the parent columns with '/', so one comparison covers them all.
void TestElementEditing::insertedWithItsParent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("parentKind");
    QTest::addColumn<int>("parentId");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // Every parent of the fixture has the id 2; a reference left at 0 is stored as 1.
    QTest::newRow("building of the location") << int(eaGebaeude) << int(eaStandort) << 2
                                              << "SELECT G2 || '/' || S1 FROM G WHERE G1 = %1" << "New/2";
    QTest::newRow("building of no location") << int(eaGebaeude) << int(eaKeine) << 0
                                             << "SELECT G2 || '/' || S1 FROM G WHERE G1 = %1" << "New/1";
    QTest::newRow("room of the building") << int(eaRaum) << int(eaGebaeude) << 2
                                          << "SELECT R2 || '/' || G1 FROM R WHERE R1 = %1" << "New/2";
    QTest::newRow("user of the group") << int(eaUser) << int(eaUserGruppe) << 2
                                       << "SELECT U2 || '/' || E1 FROM U WHERE U1 = %1" << "New/2";
    // Here a parent kind is named but its id is 0, unlike the building above with eaKeine. Both
    // must end at row 1.
    QTest::newRow("user of no group") << int(eaUser) << int(eaUserGruppe) << 0
                                      << "SELECT U2 || '/' || E1 FROM U WHERE U1 = %1" << "New/1";
    // Computers and printers have two parent columns, R1 and K1. The given parent fills one and
    // the other falls back to 1, so a computer in room 2 reads "New/2/1".
    QTest::newRow("computer in the room") << int(eaComputer) << int(eaRaum) << 2
                                          << "SELECT C3 || '/' || R1 || '/' || K1 FROM C WHERE C1 = %1" << "New/2/1";
    QTest::newRow("printer of the cost centre")
        << int(eaPrinter) << int(eaKostenstelle) << 2 << "SELECT P2 || '/' || R1 || '/' || K1 FROM P WHERE P1 = %1"
        << "New/1/2";
    QTest::newRow("location") << int(eaStandort) << int(eaKeine) << 0 << "SELECT S2 FROM S WHERE S1 = %1" << "New";
    QTest::newRow("cost centre") << int(eaKostenstelle) << int(eaKeine) << 0 << "SELECT K2 FROM K WHERE K1 = %1"
                                 << "New";
    QTest::newRow("user group") << int(eaUserGruppe) << int(eaKeine) << 0 << "SELECT E2 FROM E WHERE E1 = %1"
                                << "New";
}

void TestElementEditing::insertedWithItsParent()
{
    QFETCH(int, kind);
    QFETCH(int, parentKind);
    QFETCH(int, parentId);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    JobsFixture f;
    const QString node = insertNewElement(f.q(), kind, parentKind, parentId);
    // The returned node text starts with the id. Building the whole text again from that id proves
    // that it holds the id, a colon and the name, and nothing more.
    const int id = getIDFromString(node);
    QCOMPARE(node, QStringLiteral("%1:New").arg(id));
    QCOMPARE(f.db.scalar(stored.arg(id)).toString(), expected);

    // The new element is the current one of its kind.
    const int current = kind == eaStandort        ? aktStandort->id
        : kind == eaGebaeude                      ? aktGebaeude->id
        : kind == eaRaum                          ? aktRaum->id
        : kind == eaKostenstelle                  ? aktKostenstelle->id
        : kind == eaUserGruppe                    ? aktUserGruppe->id
        : kind == eaUser                          ? aktUser->id
        : kind == eaComputer                      ? aktComputer->id
                                                  : aktPrinter->id;
    QCOMPARE(current, id);
}

void TestElementEditing::newPrinterStartsCountingNow()
{
    JobsFixture f;
    const TDateTime now = encodeDateTime(2026, 5, 4, 9, 30, 0);
    // The clock has to be fixed before the insertion and stay so until the end of the test, so
    // that the start of counting can be compared for equality.
    const ScopedClock clock(now);
    const int id = getIDFromString(insertNewElement(f.q(), eaPrinter, eaKeine, 0));
    QCOMPARE(getPrinter(f.q(), id)->zaehlerStartDatum, now);
    // It keeps an account from the start.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A2 = %1 AND A3 = 2").arg(id)).toInt(), 1);
}

void TestElementEditing::deletionSparesTheCatchAllRows()
{
    JobsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser 1"));
    const TOutput first = f.addOutput(printer, 1, 0);
    // The deletion list below names this output by the literal id 1, so that assumption is checked
    // first.
    QCOMPARE(first.id, 1);
    const int user = f.addUser(QStringLiteral("alice"));
    QList<int> progress;
    // User 1 and printer 1 are asked for and must survive. Output 1 has the same id but is an
    // ordinary row, so table O must end up empty.
    deleteElements(f.q(),
                   {{1, eaUser}, {user, eaUser}, {1, eaOutputVirtuell}, {1, eaPrinterVirtuell}, {2, 9},
                    {printer, eaPrinterKostenRechnung}},
                   [&progress](int done) { progress << done; });
    QCOMPARE(f.count(QStringLiteral("U")), 1);
    QCOMPARE(f.count(QStringLiteral("O")), 0);
    QCOMPARE(f.count(QStringLiteral("P")), 1);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT P1 FROM P")).toInt(), 1);
    // Progress counts the entries handled, not the rows removed: it runs to 6 although the entries
    // for the two catch-all rows delete nothing.
    QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6}));
}

void TestElementEditing::deletionIsStoredWholeOrNotAtAll()
{
    JobsFixture f;
    const int alice = f.addUser(QStringLiteral("alice"));
    const int bob = f.addUser(QStringLiteral("bob"));
    const int carol = f.addUser(QStringLiteral("carol"));
    // In SQLite, RAISE(ABORT) undoes just the statement that failed and leaves the transaction
    // open. Alice's deletion is therefore not taken back by the trigger; deleteElements has to
    // roll back the whole list.
    f.db.exec(QStringLiteral("CREATE TRIGGER keep_bob BEFORE DELETE ON U WHEN OLD.U1 = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'bob stays'); END")
                  .arg(bob));
    QList<int> progress;
    QVERIFY_THROWS_EXCEPTION(EngineError, deleteElements(f.q(), {{alice, eaUser}, {bob, eaUser}, {carol, eaUser}},
                                                         [&progress](int done) { progress << done; }));
    const auto exists = [&f](int id) {
        return f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM U WHERE U1 = %1").arg(id)).toInt() == 1;
    };
    // Alice, deleted before the failure, comes back with bob's cascade.
    QVERIFY(exists(alice));
    QVERIFY(exists(bob));
    QVERIFY(exists(carol));
    // The accounts belong to the same unit of work as the users, so the rows of alice and bob in
    // table A must be there again as well.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM A WHERE A3 = 4 AND (A2 = %1 OR A2 = %2)").arg(alice).arg(bob))
                 .toInt(),
             2);
    // The callback follows each finished element, so it reported alice and neither bob nor carol.
    // The rollback does not take that report back: a reported number is no proof that the deletion
    // was stored.
    QCOMPARE(progress, QList<int>{1});
}

QTEST_GUILESS_MAIN(TestElementEditing)
#include "tst_elementediting.moc"
