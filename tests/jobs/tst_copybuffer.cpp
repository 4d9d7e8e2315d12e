// The copy buffer: what a copy accepts, and what a move changes.

#include "JobsFixture.h"
#include "base/Errors.h"
#include "jobs/CopyBuffer.h"

// Checks which selections the copy buffer takes and what a move writes to the database. The copy
// tests need no database: they hand a list of elements to a buffer and look at its result, kind
// and ids. The tests that move something build a fixture, fill a buffer, call moveTo with a target
// element and read the references back with SQL. Each test makes its own buffer and fixture, so
// none depends on the order of the slots.
class TestCopyBuffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copy_data();
    void copy();
    void refusedCopyEmptiesTheBuffer();
    void copyHoldsEverySelectedId();
    void move_data();
    void move();
    void moveWithAnEmptyBuffer();
    void movesAllOrNone();
    void cannotBeAssignedNamesTheKind();
    void deletedElementsLeaveTheBuffer();
};

using Elements = QList<TreeElement>;
// Lets the result enum be carried as the value of a test column, which addColumn and QFETCH do
// through the meta-type system.
Q_DECLARE_METATYPE(CopyBuffer::Copy)

void TestCopyBuffer::copy_data()
{
    QTest::addColumn<Elements>("selected");
    QTest::addColumn<CopyBuffer::Copy>("result");
    QTest::addColumn<int>("art");
    // An empty selection has no result of its own: it counts as differing kinds.
    QTest::newRow("nothing selected") << Elements{} << CopyBuffer::Copy::kindsDiffer << int(eaKeine);
    // The three printer images count as one kind, and the buffer reports it as eaPrinter whichever
    // of them was selected.
    QTest::newRow("printers of every image")
        << Elements{{2, eaPrinter}, {3, eaPrinterVirtuell}, {4, eaPrinterKostenRechnung}} << CopyBuffer::Copy::copied
        << int(eaPrinter);
    QTest::newRow("computer and printer") << Elements{{2, eaComputer}, {3, eaPrinter}}
                                          << CopyBuffer::Copy::kindsDiffer << int(eaKeine);
    QTest::newRow("rooms") << Elements{{2, eaRaum}, {3, eaRaum}} << CopyBuffer::Copy::copied << int(eaRaum);
    // From here on each selection is of one kind, but of a kind that cannot be moved, so the
    // buffer stays empty.
    QTest::newRow("output") << Elements{{7, eaOutputVirtuell}} << CopyBuffer::Copy::cannotMove << int(eaKeine);
    QTest::newRow("user group") << Elements{{2, eaUserGruppe}} << CopyBuffer::Copy::cannotMove << int(eaKeine);
    QTest::newRow("location") << Elements{{2, eaStandort}} << CopyBuffer::Copy::cannotMove << int(eaKeine);
    QTest::newRow("cost centre") << Elements{{2, eaKostenstelle}} << CopyBuffer::Copy::cannotMove << int(eaKeine);
}

void TestCopyBuffer::copy()
{
    QFETCH(Elements, selected);
    QFETCH(CopyBuffer::Copy, result);
    QFETCH(int, art);
    CopyBuffer buffer;
    QCOMPARE(buffer.copy(selected), result);
    QCOMPARE(buffer.art(), art);
    QCOMPARE(buffer.isEmpty(), art == eaKeine);
    // Only an accepted copy has ids to count: a refused one selects up to two elements here and
    // holds none.
    if (!buffer.isEmpty())
        QCOMPARE(buffer.ids().size(), selected.size());
}

void TestCopyBuffer::refusedCopyEmptiesTheBuffer()
{
    CopyBuffer buffer;
    QCOMPARE(buffer.copy({{2, eaUser}}), CopyBuffer::Copy::copied);
    // The first copy must have succeeded, or the buffer would have nothing to lose. The same user
    // is selected again, yet not even its id may remain.
    QCOMPARE(buffer.copy({{2, eaUser}, {3, eaComputer}}), CopyBuffer::Copy::kindsDiffer);
    QVERIFY(buffer.isEmpty());
    QVERIFY(buffer.ids().isEmpty());
}

void TestCopyBuffer::copyHoldsEverySelectedId()
{
    Elements many;
    for (int id = 1; id <= 2500; ++id)
        many.append({id, eaComputer});
    CopyBuffer buffer;
    QCOMPARE(buffer.copy(many), CopyBuffer::Copy::copied);
    QCOMPARE(buffer.ids().size(), 2500);
    // The last id shows that the end of a long selection is neither cut off nor out of place.
    QCOMPARE(buffer.ids().last(), 2500);
}

void TestCopyBuffer::move_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("targetImage");
    QTest::addColumn<QString>("sql");    // the moved element 2: its references and its name
    QTest::addColumn<QString>("stored"); // after the move onto the target 3
    // Both references are read, so that a move to a room is also seen to leave the cost centre
    // alone: "2/2 PC07" becomes "3/2 PC07".
    const QString computer = QStringLiteral("SELECT R1 || '/' || K1 || ' ' || C3 FROM C WHERE C1 = 2");
    const QString printer = QStringLiteral("SELECT R1 || '/' || K1 || ' ' || P2 FROM P WHERE P1 = 2");
    const QString user = QStringLiteral("SELECT E1 || ' ' || U2 FROM U WHERE U1 = 2");
    const QString building = QStringLiteral("SELECT S1 || ' ' || G2 FROM G WHERE G1 = 2");
    const QString room = QStringLiteral("SELECT G1 || ' ' || R2 FROM R WHERE R1 = 2");
    QTest::newRow("computer to a room") << int(eaComputer) << int(eaRaum) << computer << "3/2 PC07";
    QTest::newRow("computer to a cost centre") << int(eaComputer) << int(eaKostenstelle) << computer << "2/3 PC07";
    QTest::newRow("printer to a room") << int(eaPrinterKostenRechnung) << int(eaRaum) << printer << "3/2 Laser 1";
    QTest::newRow("printer to a cost centre") << int(eaPrinter) << int(eaKostenstelle) << printer << "2/3 Laser 1";
    QTest::newRow("user to a group") << int(eaUser) << int(eaUserGruppe) << user << "3 alice";
    QTest::newRow("building to a location") << int(eaGebaeude) << int(eaStandort) << building << "3 North";
    QTest::newRow("room to a building") << int(eaRaum) << int(eaGebaeude) << room << "3 Room 1";
    // Targets that cannot take the kind change nothing.
    QTest::newRow("computer to a printer") << int(eaComputer) << int(eaPrinter) << computer << "2/2 PC07";
    QTest::newRow("computer to a building") << int(eaComputer) << int(eaGebaeude) << computer << "2/2 PC07";
    QTest::newRow("user to a room") << int(eaUser) << int(eaRaum) << user << "2 alice";
    QTest::newRow("room to a location") << int(eaRaum) << int(eaStandort) << room << "2 Room 1";
}

void TestCopyBuffer::move()
{
    QFETCH(int, art);
    QFETCH(int, targetImage);
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    JobsFixture f;
    // Every element of the fixture has the id 2; a second location, building,
    // room, cost centre and user group (id 3) are the targets.
    TComputer pc;
    pc.raumId = f.raumId;
    pc.kostenstelleId = f.kostenstelleId;
    pc.dnsName = "PC07";
    saveComputer(f.q(), pc, true);
    // The queries of the data rows name the id 2 outright, so a fixture that numbers its elements
    // differently has to fail here.
    QCOMPARE(f.addPrinter(QStringLiteral("Laser 1")), 2);
    QCOMPARE(f.addUser(QStringLiteral("alice")), 2);
    TStandort standort;
    saveStandort(f.q(), standort, true);
    TGebaeude gebaeude;
    saveGebaeude(f.q(), gebaeude, true);
    TRaum raum;
    saveRaum(f.q(), raum, true);
    TKostenstelle kostenstelle;
    saveKostenstelle(f.q(), kostenstelle, true);
    TUserGruppe gruppe;
    saveUserGruppe(f.q(), gruppe, true);
    QCOMPARE(gruppe.id, 3);

    CopyBuffer buffer;
    QCOMPARE(buffer.copy({{2, art}}), CopyBuffer::Copy::copied);
    // The expected text also tells the expected result: "2/3 PC07" has a 3, so the move succeeds,
    // while "2/2 PC07" has none, so it is refused. This holds only while no element name in the
    // rows contains a 3.
    const bool assignable = stored.contains(u'3');
    QCOMPARE(buffer.moveTo(f.q(), {3, targetImage}),
             assignable ? CopyBuffer::Move::moved : CopyBuffer::Move::cannotBeAssigned);
    // Read after a refusal too, which must leave the row as it was.
    QCOMPARE(f.db.scalar(sql).toString(), stored);
}

void TestCopyBuffer::moveWithAnEmptyBuffer()
{
    JobsFixture f;
    const CopyBuffer buffer;
    // A room is a valid target for some kinds, so the refusal comes from the empty buffer.
    QCOMPARE(buffer.moveTo(f.q(), {2, eaRaum}), CopyBuffer::Move::bufferEmpty);
}

void TestCopyBuffer::movesAllOrNone()
{
    JobsFixture f;
    TUserGruppe gruppe;
    saveUserGruppe(f.q(), gruppe, true);
    const int alice = f.addUser(QStringLiteral("alice"));
    const int bob = f.addUser(QStringLiteral("bob"));
    // The trigger lets alice's row change but fails on bob's. In SQLite, ABORT takes back only the
    // statement that failed, so a move made of several statements needs a transaction around them
    // to leave alice in her old group.
    f.db.exec(QStringLiteral("CREATE TRIGGER keep_bob BEFORE UPDATE ON U WHEN OLD.U1 = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'bob stays'); END")
                  .arg(bob));
    CopyBuffer buffer;
    buffer.copy({{alice, eaUser}, {bob, eaUser}, {999, eaUser}});
    QVERIFY_THROWS_EXCEPTION(EngineError, buffer.moveTo(f.q(), {gruppe.id, eaUserGruppe}));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM U WHERE E1 = %1").arg(gruppe.id)).toInt(), 0);

    // Without the obstacle every one moves; an id whose element is gone changes nothing.
    f.db.exec(QStringLiteral("DROP TRIGGER keep_bob"));
    // The buffer is not filled again: a failed move leaves its ids in place for another try.
    QCOMPARE(buffer.moveTo(f.q(), {gruppe.id, eaUserGruppe}), CopyBuffer::Move::moved);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM U WHERE E1 = %1").arg(gruppe.id)).toInt(), 2);
    // Alice, bob and the user a new database already has: the id 999 added no row.
    QCOMPARE(f.count(QStringLiteral("U")), 3);
}

void TestCopyBuffer::cannotBeAssignedNamesTheKind()
{
    // The message texts are global variables that the fixture does not set, so the test sets the
    // two it needs. The kind's name comes first, then a space and the message.
    MSG_AREA = QStringLiteral("Room");
    MSG_ELEMENTCANNOTBEASSIGNED = QStringLiteral("cannot be assigned to the selected element.");
    QCOMPARE(cannotBeAssignedText(eaRaum), QStringLiteral("Room cannot be assigned to the selected element."));
}

void TestCopyBuffer::deletedElementsLeaveTheBuffer()
{
    JobsFixture f;
    const int alice = f.addUser(QStringLiteral("alice"));
    const int bob = f.addUser(QStringLiteral("bob"));
    CopyBuffer buffer;
    buffer.copy({{alice, eaUser}, {bob, eaUser}});
    deleteUser(f.q(), alice);
    // This has to run before the next user is added. The buffer knows elements by kind and id
    // alone, so once the id is in use again nothing tells the new user from the deleted one.
    buffer.forgetDeleted(f.q());
    QCOMPARE(buffer.ids(), QList<int>{bob});
    // A new user takes alice's id; the move leaves it where it is.
    QCOMPARE(f.addUser(QStringLiteral("carol")), alice);
    TUserGruppe gruppe;
    saveUserGruppe(f.q(), gruppe, true);
    QCOMPARE(buffer.moveTo(f.q(), {gruppe.id, eaUserGruppe}), CopyBuffer::Move::moved);
    // Had alice's id stayed in the buffer, carol would have moved along and be listed here beside
    // bob.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT group_concat(U2) FROM U WHERE E1 = %1").arg(gruppe.id)).toString(),
             QStringLiteral("bob"));

    // Bob belongs to this group by now. Deleting it is expected to take him along, which leaves
    // the buffer without its last id.
    deleteUserGruppe(f.q(), gruppe.id);
    buffer.forgetDeleted(f.q());
    QVERIFY(buffer.isEmpty());
}

QTEST_GUILESS_MAIN(TestCopyBuffer)
#include "tst_copybuffer.moc"
