/*
 * Checks how the role controls map to a TVBMRolle and back, when an installation is refused, and
 * where the catalogue search lands. Roles are written as short letter strings, which rolle() turns
 * into flags and flags() turns back into letters, so the data rows stay readable and a failure
 * shows the roles as text. No test depends on state left by another.
 */
#include "jobs/RoleChoice.h"

#include <QTest>

// The role controls of the printer details window, the installation refusal
// and the catalogue search.

namespace {

// The nine flags as letters: T toner, I ink, K C Y M colours, D drum, F fuser, O other.
QString flags(const TVBMRolle &r)
{
    // The letters come out in the order of this array, so an expected role must be spelled in that
    // order: TKCYM matches, TCKYM never does. rolle() accepts them in any order.
    QString s;
    const std::pair<bool, char> all[] = {{r.toner, 'T'}, {r.tinte, 'I'}, {r.black, 'K'}, {r.cyan, 'C'}, {r.yellow, 'Y'},
                                         {r.magenta, 'M'}, {r.drum, 'D'}, {r.heizung, 'F'}, {r.sonstige, 'O'}};
    for (const auto &[set, letter] : all)
        if (set)
            s += QLatin1Char(letter);
    return s;
}

TVBMRolle rolle(const QString &letters)
{
    TVBMRolle r;
    r.toner = letters.contains('T');
    r.tinte = letters.contains('I');
    r.black = letters.contains('K');
    r.cyan = letters.contains('C');
    r.yellow = letters.contains('Y');
    r.magenta = letters.contains('M');
    r.drum = letters.contains('D');
    r.heizung = letters.contains('F');
    r.sonstige = letters.contains('O');
    return r;
}

} // namespace

class TestRoleChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choice_data();
    void choice();
    void display_data();
    void display();
    void refusal_data();
    void refusal();
    void search_data();
    void search();
};

void TestRoleChoice::choice_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("mitDrum");
    QTest::addColumn<QString>("colours");
    QTest::addColumn<QString>("role");
    QTest::newRow("toner, black, with drum") << 0 << true << "K" << "TKD";
    // One colour beside black is dropped, while two or more of cyan, yellow and magenta switch on
    // all three, as the next rows show for each pair.
    QTest::newRow("black and cyan") << 0 << false << "KC" << "TK";
    QTest::newRow("cyan and yellow") << 0 << false << "CY" << "TCYM";
    QTest::newRow("magenta and cyan") << 1 << false << "CM" << "ICYM";
    QTest::newRow("yellow and magenta") << 1 << false << "YM" << "ICYM";
    QTest::newRow("black, cyan, yellow") << 0 << false << "KCY" << "TKCYM";
    // Item 2 is already the drum, so the drum box changes nothing.
    QTest::newRow("drum with the drum box") << 2 << true << "" << "D";
    QTest::newRow("fuser") << 3 << false << "" << "F";
    QTest::newRow("other") << 4 << false << "" << "O";
    // Without an item no kind is set, but the colour is still taken over, and a single colour
    // stays single.
    QTest::newRow("no item") << -1 << false << "C" << "C";
}

void TestRoleChoice::choice()
{
    QFETCH(int, item);
    QFETCH(bool, mitDrum);
    QFETCH(QString, colours);
    QTEST(flags(roleChoice(item, mitDrum, colours.contains('K'), colours.contains('C'), colours.contains('Y'),
                           colours.contains('M'))),
          "role");
}

void TestRoleChoice::display_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("item"); // -1: stays
    QTest::addColumn<bool>("mitDrum");
    QTest::newRow("toner and drum") << "TKD" << 0 << true;
    // Toner with a drum stays on the toner item and ticks the drum box. Ink with a drum has no
    // such form: it shows as the drum item, box unticked.
    QTest::newRow("ink and drum") << "IKD" << 2 << false;
    QTest::newRow("fuser") << "F" << 3 << false;
    QTest::newRow("no kind") << "K" << -1 << false;
}

void TestRoleChoice::display()
{
    QFETCH(QString, role);
    const RoleControls c = roleControls(rolle(role));
    // An empty item means that the selection is left as it is; -1 stands for it in the rows.
    QTEST(c.item.value_or(-1), "item");
    QTEST(c.mitDrum, "mitDrum");
    QCOMPARE(c.black, role.contains('K'));
}

void TestRoleChoice::refusal_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<bool>("farbe");
    QTest::addColumn<bool>("refused");
    QTest::newRow("black over black") << "TK" << QList<int>{slotBlack} << true << true;
    QTest::newRow("black beside cyan") << "TK" << QList<int>{slotCyan} << true << false;
    QTest::newRow("fuser over fuser") << "F" << QList<int>{slotHeizung} << false << true;
    QTest::newRow("second other") << "O" << QList<int>{slotSonst1} << false << false;
    // There are two slots for other parts, so only the third one is refused.
    QTest::newRow("third other") << "O" << QList<int>{slotSonst1, slotSonst2} << false << true;
    // Refused with every slot free: the printer's lack of colour is enough.
    QTest::newRow("cyan into black-only") << "TC" << QList<int>{} << false << true;
    // A drum is accepted although its slot is taken.
    QTest::newRow("drum always") << "D" << QList<int>{slotDrum, slotBlack} << false << false;
}

void TestRoleChoice::refusal()
{
    QFETCH(QString, role);
    QFETCH(QList<int>, taken);
    QFETCH(bool, farbe);
    // The braces set every slot to free; without them the entries would be indeterminate.
    std::array<bool, slotCount> ok{};
    for (int slot : taken)
        ok[slot] = true;
    QTEST(installationRefused(rolle(role), ok, farbe), "refused");
}

void TestRoleChoice::search_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("found");
    const QStringList three{"1:Black toner:", "2:Drum:", "3:Cyan toner:"};
    QTest::newRow("from line 0, line 0 matches") << three << 0 << "toner" << 0;
    QTest::newRow("from line 1") << three << 1 << "TONER" << 2;
    QTest::newRow("from the last line") << three << 2 << "toner" << -1;
    QTest::newRow("nothing selected") << three << -1 << "drum" << 1;
    QTest::newRow("empty text") << three << -1 << "" << -1;
    QTest::newRow("one line") << QStringList{"1:Toner:"} << 0 << "ton" << 0;
    // Only a to z become capitals.
    QTest::newRow("umlaut") << QStringList{"1:Trommel grün:"} << -1 << "GRÜN" << -1;
}

void TestRoleChoice::search()
{
    QFETCH(QStringList, lines);
    QFETCH(int, selected);
    QFETCH(QString, text);
    QTEST(searchLine(lines, selected, text), "found");
}

QTEST_APPLESS_MAIN(TestRoleChoice)
#include "tst_rolechoice.moc"
