// The copy buffer: what a copy accepts, and what a move changes.

#include "JobsFixture.h"
#include "base/Errors.h"
#include "jobs/CopyBuffer.h"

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
};

using Elements = QList<TreeElement>;
Q_DECLARE_METATYPE(CopyBuffer::Copy)

void TestCopyBuffer::copy_data()
{
    QTest::addColumn<Elements>("selected");
    QTest::addColumn<CopyBuffer::Copy>("result");
    QTest::addColumn<int>("art");
    QTest::newRow("nothing selected") << Elements{} << CopyBuffer::Copy::kindsDiffer << int(eaKeine);
    QTest::newRow("printers of every image")
        << Elements{{2, eaPrinter}, {3, eaPrinterVirtuell}, {4, eaPrinterKostenRechnung}} << CopyBuffer::Copy::copied
        << int(eaPrinter);
    QTest::newRow("computer and printer") << Elements{{2, eaComputer}, {3, eaPrinter}}
                                          << CopyBuffer::Copy::kindsDiffer << int(eaKeine);
    QTest::newRow("rooms") << Elements{{2, eaRaum}, {3, eaRaum}} << CopyBuffer::Copy::copied << int(eaRaum);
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
    if (!buffer.isEmpty())
        QCOMPARE(buffer.ids().size(), selected.size());
}

void TestCopyBuffer::refusedCopyEmptiesTheBuffer()
{
    CopyBuffer buffer;
    QCOMPARE(buffer.copy({{2, eaUser}}), CopyBuffer::Copy::copied);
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
    QCOMPARE(buffer.ids().last(), 2500);
}

void TestCopyBuffer::move_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("targetImage");
    // The element's references after the move to the target 3, as "column=value" texts.
    QTest::addColumn<QString>("references");
    QTest::newRow("computer to a room") << int(eaComputer) << int(eaRaum) << "R1=3 K1=2";
    QTest::newRow("computer to a cost centre") << int(eaComputer) << int(eaKostenstelle) << "R1=2 K1=3";
    QTest::newRow("printer to a room") << int(eaPrinterKostenRechnung) << int(eaRaum) << "R1=3 K1=2";
    QTest::newRow("printer to a cost centre") << int(eaPrinter) << int(eaKostenstelle) << "R1=2 K1=3";
    QTest::newRow("user to a group") << int(eaUser) << int(eaUserGruppe) << "E1=3";
    QTest::newRow("building to a location") << int(eaGebaeude) << int(eaStandort) << "S1=3";
    QTest::newRow("room to a building") << int(eaRaum) << int(eaGebaeude) << "G1=3";
    QTest::newRow("computer to a printer") << int(eaComputer) << int(eaPrinter) << "R1=2 K1=2";
    QTest::newRow("computer to a building") << int(eaComputer) << int(eaGebaeude) << "R1=2 K1=2";
    QTest::newRow("user to a room") << int(eaUser) << int(eaRaum) << "E1=2";
    QTest::newRow("room to a location") << int(eaRaum) << int(eaStandort) << "G1=2";
}

void TestCopyBuffer::move()
{
    QFETCH(int, art);
    QFETCH(int, targetImage);
    QFETCH(QString, references);
    JobsFixture f;
    // A second element of every kind, id 3, is the target; the moved element is the fixture's own (id 2).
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
    QCOMPARE(raum.id, 3);

    int id = 0;
    QString table, columns;
    switch (elementArtNormalisieren(art)) {
    case eaComputer: {
        TComputer c;
        c.raumId = 2;
        c.kostenstelleId = 2;
        c.dnsName = "PC07";
        saveComputer(f.q(), c, true);
        id = c.id;
        table = "C";
        columns = "'R1=' || R1 || ' K1=' || K1 || ' ' || C3";
        break;
    }
    case eaPrinter:
        id = f.addPrinter(QStringLiteral("PC07"));
        table = "P";
        columns = "'R1=' || R1 || ' K1=' || K1 || ' ' || P2";
        break;
    case eaUser:
        id = f.addUser(QStringLiteral("PC07"));
        table = "U";
        columns = "'E1=' || E1 || ' ' || U2";
        break;
    case eaGebaeude:
        id = 2;
        f.db.exec(QStringLiteral("UPDATE G SET G2 = 'PC07' WHERE G1 = 2"));
        table = "G";
        columns = "'S1=' || S1 || ' ' || G2";
        break;
    case eaRaum:
        id = 2;
        f.db.exec(QStringLiteral("UPDATE R SET R2 = 'PC07' WHERE R1 = 2"));
        table = "R";
        columns = "'G1=' || G1 || ' ' || R2";
        break;
    }
    CopyBuffer buffer;
    QCOMPARE(buffer.copy({{id, art}}), CopyBuffer::Copy::copied);
    const bool assignable = references.contains(QLatin1String("=3"));
    QCOMPARE(buffer.moveTo(f.q(), {3, targetImage}),
             assignable ? CopyBuffer::Move::moved : CopyBuffer::Move::cannotBeAssigned);
    // The other columns keep their values.
    const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
        + table + QStringLiteral("1 = ") + QString::number(id);
    QCOMPARE(f.db.scalar(sql).toString(), references + QStringLiteral(" PC07"));
}

void TestCopyBuffer::moveWithAnEmptyBuffer()
{
    JobsFixture f;
    const CopyBuffer buffer;
    QCOMPARE(buffer.moveTo(f.q(), {2, eaRaum}), CopyBuffer::Move::bufferEmpty);
}

void TestCopyBuffer::movesAllOrNone()
{
    JobsFixture f;
    TUserGruppe gruppe;
    saveUserGruppe(f.q(), gruppe, true);
    const int alice = f.addUser(QStringLiteral("alice"));
    const int bob = f.addUser(QStringLiteral("bob"));
    f.db.exec(QStringLiteral("CREATE TRIGGER keep_bob BEFORE UPDATE ON U WHEN OLD.U1 = %1 "
                             "BEGIN SELECT RAISE(ABORT, 'bob stays'); END")
                  .arg(bob));
    CopyBuffer buffer;
    buffer.copy({{alice, eaUser}, {bob, eaUser}, {999, eaUser}});
    QVERIFY_THROWS_EXCEPTION(EngineError, buffer.moveTo(f.q(), {gruppe.id, eaUserGruppe}));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM U WHERE E1 = %1").arg(gruppe.id)).toInt(), 0);

    // Without the obstacle every one moves; an id whose element is gone changes nothing.
    f.db.exec(QStringLiteral("DROP TRIGGER keep_bob"));
    QCOMPARE(buffer.moveTo(f.q(), {gruppe.id, eaUserGruppe}), CopyBuffer::Move::moved);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM U WHERE E1 = %1").arg(gruppe.id)).toInt(), 2);
    QCOMPARE(f.count(QStringLiteral("U")), 3);
}

void TestCopyBuffer::cannotBeAssignedNamesTheKind()
{
    MSG_AREA = QStringLiteral("Room");
    MSG_ELEMENTCANNOTBEASSIGNED = QStringLiteral("cannot be assigned to the selected element.");
    QCOMPARE(cannotBeAssignedText(eaRaum), QStringLiteral("Room cannot be assigned to the selected element."));
}

QTEST_GUILESS_MAIN(TestCopyBuffer)
#include "tst_copybuffer.moc"
