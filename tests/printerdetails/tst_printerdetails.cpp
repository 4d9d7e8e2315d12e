/*
 * Drives the real window against a test database and checks what it shows and what it stores. A
 * test seeds a printer, types and units through its fixture, opens the window, acts on it by
 * mouse, key or handler call, and then compares widget texts or rows read back. Rows and the paper
 * setting have to be in place before the window opens, and dialog answers before the action that
 * asks. The expected figures follow from printed areas divided by the area of the chosen paper
 * size, so the constants passed to the fixture and the texts compared belong together and must be
 * changed together.
 */
#include "PrinterDetailsFixture.h"
#include "RefusedChange.h"
#include "WidgetTexts.h"

#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The printer details window: the printer's counters and their reset, the
// slots, the installed and used-up units with their figures, the keys and
// what closing stores.

namespace {

// Plays a user's choice in the paper list, for entries that start with the paper number and a
// colon. Matching the colon too keeps 8 from hitting an entry such as 80.
void choosePaper(TPrinterDetailsForm &w, int paperId)
{
    QComboBox *combo = w.PapierFormComboBox;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(QString::number(paperId) + QLatin1Char(':'))) {
            combo->setCurrentIndex(i);
            // Setting the index from code does not emit activated, which Qt sends for a choice by
            // the user, so it is emitted by hand.
            Q_EMIT combo->activated(i);
            return;
        }
    }
    // QFAIL returns from this helper alone; the calling test is marked as failed but runs on.
    QFAIL("no such paper size");
}

} // namespace

// Holds no fields: each test builds its own fixture, so no test depends on the rows or the window
// of another. A slot ending in _data fills the table for the test of the same name, which Qt Test
// then runs once per row.
class TestPrinterDetails : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourSlots_data();
    void colourSlots();
    void opening();
    void unknownPaperFormat();
    void installedUnitFigures();
    void displayPaperSize();
    void usedUpUnitFigures();
    void drumShownLightsItsSlot();
    void roleDisplay_data();
    void roleDisplay();
    void counterReset_data();
    void counterReset();
    void refusedCounterResetLeavesTheCountersShown();
    void afterTheCounterResetActionsTakeTheShownUnit_data();
    void afterTheCounterResetActionsTakeTheShownUnit();
    void closingMakesReady_data();
    void closingMakesReady();
    void keys();
    void tabChange();
    void deleteSelectsLineBefore_data();
    void deleteSelectsLineBefore();
    void emptyPrinter();
    void nothingOfThePreviousPrinterStays();
    void enterInAFieldPressesNoButton_data();
    void enterInAFieldPressesNoButton();
};

void TestPrinterDetails::colourSlots_data()
{
    QTest::addColumn<bool>("farbe");
    QTest::newRow("black only") << false;
    QTest::newRow("colour") << true;
}

void TestPrinterDetails::colourSlots()
{
    QFETCH(bool, farbe);
    PrinterDetailsFixture f;
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser"), farbe));
    QCOMPARE(w.ColorLabelYN->text(), QStringLiteral("Color:") + (farbe ? MSG_YES : MSG_NO));
    // isVisible also needs visible parents, so this holds just while the window itself is on
    // screen.
    for (QWidget *colour : std::initializer_list<QWidget *>{w.CyanPanel, w.YellowPanel, w.MagentaPanel, w.ProgressCyan,
                                                            w.ProgressYellow, w.ProgressMagenta})
        QCOMPARE(colour->isVisible(), farbe);
    QVERIFY(w.BlackPanel->isVisible());
    // The drum row follows the last colour row shown.
    QCOMPARE(w.DrumPanel->y(), w.BlackPanel->y() + (farbe ? 4 : 1) * 24);
}

// Sets up one measured toner and one drum without a measured area, so that both ways of working
// out the remaining pages and the page price appear in the slots at once.
void TestPrinterDetails::opening()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    const int drum = f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum"));
    // The area in braces is the toner laid down: 200 of 2000 A4 areas is 10 % coverage, twice the
    // rated 5 %. That halves the capacity of 10000 to 5000 pages.
    const TPrinterVBM t = f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    const TPrinterVBM d = f.install(printer, drum, 30000, 12000, 12000 * a4Area);
    // The printer is read back, changed and saved before the window opens, as the labels below
    // show the stored counters.
    TZAMPrinter p = *getPrinter(f.q(), printer);
    p.klickZaehler = 14000;
    p.papierZaehler = 13000;
    p.druckFlaeche = 2.0;
    p.zaehlerStartDatum = encodeDateTime(2025, 1, 2, 8, 15, 0);
    savePrinter(f.q(), p, false);

    TPrinterDetailsForm &w = f.open(printer);
    QCOMPARE(w.windowTitle(), QStringLiteral("Unknown  -  Laser"));
    QCOMPARE(w.ZaehlerStartDatumLabel->text(), MSG_COUNTSTARTDATE + QStringLiteral(":02.01.2025 08:15:00"));
    QCOMPARE(w.ZaehlerStandLabel->text(), MSG_COUNTCLICK + QStringLiteral(":14000"));
    QCOMPARE(w.ZaehlerstandPapierLabel->text(), MSG_COUNTPAPER + QStringLiteral(":13000"));
    // The printed area of 2.0 is shown as whole pages of the current paper: 2.0 / (0.21 * 0.297)
    // is about 32.07, shown as 32.
    QCOMPARE(w.ZaehlerSeitenNachQMLabel->text(), MSG_COUNTSITE + QStringLiteral(":32"));
    QCOMPARE(w.PapierFormComboBox->currentText().section(QLatin1Char(':'), 0, 0), QStringLiteral("9"));

    // Both installed lists name the same units in the same order.
    QCOMPARE(listItems(w.EingebVBMsListBox),
             QStringList({QStringLiteral("%1:Toner:").arg(toner), QStringLiteral("%1:Drum:").arg(drum)}));
    // The visible list starts its lines with the id of the type, this one with the id of the
    // installed unit. The row number is what ties them together, so anything that adds, removes or
    // sorts lines has to treat both alike.
    QCOMPARE(w.printerVBMLinkListe,
             QStringList({QStringLiteral("%1:Toner:").arg(t.id), QStringLiteral("%1:Drum:").arg(d.id)}));
    QCOMPARE(w.EingebVBMsListBox->currentRow(), 0);

    // The slots: black toner at 10 % and the unmeasured drum.
    QVERIFY(w.BlackOKImage->isVisible() && w.DrumOKImage->isVisible() && !w.HeizungOKImage->isVisible());
    QCOMPARE(w.ProgressBlack->maximum(), 5000);
    // 10 % coverage leaves 5000 pages in all, and 5000 - 2000 printed gives 3000.
    QCOMPARE(w.ProgressBlack->value(), 3000);
    QCOMPARE(w.ProgressDrum->maximum(), 30000);
    // No coverage is measured for the drum, so its rated capacity counts in full: 30000 - 12000 =
    // 18000.
    QCOMPARE(w.ProgressDrum->value(), 18000);
    QCOMPARE(w.DrumNrLabel->text(), QStringLiteral("1"));
    // The sum over the slots: 100 / 5000 = 0.020 for the toner and 150 / 30000 = 0.005 for the
    // drum.
    QCOMPARE(w.SeitenPreisGesLabel->text(), MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,025"));

    // The details group shows the first catalogue type.
    QVERIFY(w.ZeigerRechtsImage->isVisible() && !w.ZeigerLinksImage->isVisible());
    QCOMPARE(w.BezeichnungEdit->text(), getVBM(f.q(), 1)->bezeichnung.str());
    QCOMPARE(w.GesamtVBMListBox->currentRow(), 0);
    // A catalogue type has printed nothing, so the label ends at the colon without a price.
    QCOMPARE(w.SeitenPreisLabel->text(), MSG_PAGEPRICEAKT + QLatin1Char(':'));
}

void TestPrinterDetails::unknownPaperFormat()
{
    PrinterDetailsFixture f;
    // Stands for a stored paper number that no entry of the list carries. The window has to fall
    // back to the first entry instead of showing no selection, and showPaperSize has to name that
    // same entry, since page counts depend on it.
    iniPaperFormat = 200;
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    QCOMPARE(w.PapierFormComboBox->currentIndex(), 0);
    QCOMPARE(showPaperSize->id, getIDFromString(w.PapierFormComboBox->itemText(0)));
}

// Checks each label for one unit with 2000 A4 pages printed at 10 % coverage, against a type rated
// for 10000 pages at 5 %.
void TestPrinterDetails::installedUnitFigures()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(0);

    QVERIFY(w.ZeigerLinksImage->isVisible() && !w.ZeigerRechtsImage->isVisible());
    QVERIFY(w.VBMDetailsGroupBox->isEnabled() && w.DeleteBitBtn->isEnabled() && w.ResetBitBtn->isEnabled());
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Toner"));
    QCOMPARE(w.ErfahrungSeitenKapLabel->text(), MSG_EXPERCAPACITY + QStringLiteral(":10000"));
    // The start date is not passed to install; it is the one the fixture gives a unit.
    QCOMPARE(w.CountStartDatumLabel->text(), MSG_COUNTSTARTDATE + QStringLiteral(":05.01.2026 09:30:00"));
    QCOMPARE(w.RealKlicksLabel->text(), MSG_COUNTCLICK + QStringLiteral(":2000"));
    QCOMPARE(w.GedruckteSeitenLabel->text(), MSG_COUNTSITE + QStringLiteral(":2000"));
    QCOMPARE(w.DurchschnitSWGradLabel->text(), MSG_AVERAGEDENSITY + QStringLiteral(":10,000000"));
    // The current price uses the capacity at the measured coverage: 100 / 5000 = 0.02. The
    // manufacturer's price further down uses the rated one: 100 / 10000 = 0.01.
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,020000"));
    // 3000 pages left of the 5000 possible at 10 % coverage make 60 %.
    QCOMPARE(w.RestKapazitaetLabel->text(),
             MSG_REMAININGCAPACITY + QStringLiteral(":3000 ") + MSG_PAGES + QStringLiteral(" (60%)"));
    QCOMPARE(w.HerstellerSeitenPreisLabel->text(),
             MSG_MANUFACTORERPAGEPRICE + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,010000"));
    QCOMPARE(w.aktDurchschnittSWGrad, 10.0);
}

// Page figures are areas divided by the page size, so a size with twice the area of A4 halves the
// counts and doubles the price per page, while the percentage left stays the same.
void TestPrinterDetails::displayPaperSize()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    TZAMPrinter p = *getPrinter(f.q(), printer);
    p.druckFlaeche = 2.0;
    savePrinter(f.q(), p, false);
    TPrinterDetailsForm &w = f.open(printer);

    // A type shown has no pages: only the counter changes.
    choosePaper(w, 8);
    // 2.0 divided by twice the A4 area is about 16.03, shown as 16.
    QCOMPARE(w.ZaehlerSeitenNachQMLabel->text(), MSG_COUNTSITE + QStringLiteral(":16"));
    QCOMPARE(w.SeitenPreisLabel->text(), MSG_PAGEPRICEAKT + QLatin1Char(':'));

    f.clickInstalled(0);
    QCOMPARE(w.GedruckteSeitenLabel->text(), MSG_COUNTSITE + QStringLiteral(":1000"));
    // The 5000 A4 pages become 2500 of the larger size, and 100 / 2500 = 0.04. The remaining pages
    // follow: 2500 - 1000 = 1500, again 60 %.
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,040000"));
    QCOMPARE(w.RestKapazitaetLabel->text(),
             MSG_REMAININGCAPACITY + QStringLiteral(":1500 ") + MSG_PAGES + QStringLiteral(" (60%)"));

    // Choosing A4 again shows the unit again in A4 pages; the bars stay as drawn.
    choosePaper(w, 9);
    QCOMPARE(w.RestKapazitaetLabel->text(),
             MSG_REMAININGCAPACITY + QStringLiteral(":3000 ") + MSG_PAGES + QStringLiteral(" (60%)"));
    QCOMPARE(w.ProgressBlack->maximum(), 5000);
}

void TestPrinterDetails::usedUpUnitFigures()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    // In A4 pages 249.48 is 4000, and 12.474 of toner on it is 5 %. The second unit has the same
    // area and clicks but no toner measured.
    f.addUsedUp(printer, toner, 249.48, 12.474, 3800, QStringLiteral("B toner"));
    f.addUsedUp(printer, toner, 249.48, 0, 3800, QStringLiteral("A toner"));
    TPrinterDetailsForm &w = f.open(printer);
    QCOMPARE(listItems(w.VerbrVBMListBox).size(), 2);
    // The unit added second is listed first, so row 1 below is the B toner.
    QVERIFY(w.VerbrVBMListBox->item(0)->text().endsWith(QStringLiteral(":A toner")));

    // The tab has to be in front before the click, since a list on a hidden page is not shown to
    // take it. The click goes to the viewport, the part of a list widget that receives mouse
    // events.
    w.PrinterVBMPageControl->setCurrentWidget(w.VerbrVBMTabSheet);
    QTest::mouseClick(w.VerbrVBMListBox->viewport(), Qt::LeftButton, {},
                      w.VerbrVBMListBox->visualItemRect(w.VerbrVBMListBox->item(1)).center());
    // A used-up unit can be looked at but not edited, deleted or replaced.
    QVERIFY(!w.VBMDetailsGroupBox->isEnabled() && !w.DeleteBitBtn->isEnabled() && !w.ResetBitBtn->isEnabled());
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("B toner"));
    // For used-up units two labels change their meaning: this one shows the installation date, and
    // the one for remaining capacity shows the date of removal.
    QCOMPARE(w.CountStartDatumLabel->text(), MSG_INSTALLDATE + QStringLiteral(":01.03.2025"));
    QCOMPARE(w.GedruckteSeitenLabel->text(), MSG_COUNTSITE + QStringLiteral(":4000"));
    QCOMPARE(w.DurchschnitSWGradLabel->text(), MSG_AVERAGEDENSITY + QStringLiteral(":5,000000"));
    // The price is what was reached in the end: 100 / 4000 pages = 0.025.
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_AVERAGEPAGEPRICE + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,025000"));
    QCOMPARE(w.RestKapazitaetLabel->text(), MSG_DEINSTALLDATE + QStringLiteral(":30.09.2025 14:00:00"));

    // Nothing measured: the rated coverage and the price over the clicks.
    QTest::mouseClick(w.VerbrVBMListBox->viewport(), Qt::LeftButton, {},
                      w.VerbrVBMListBox->visualItemRect(w.VerbrVBMListBox->item(0)).center());
    // The same 5 % as above, but from another source: here it is the rated value of the type, as
    // there is no measurement. The price then divides by the clicks: 100 / 3800 = 0.026316.
    QCOMPARE(w.DurchschnitSWGradLabel->text(), MSG_AVERAGEDENSITY + QStringLiteral(":5,000000"));
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_AVERAGEPAGEPRICE + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,026316"));
}

// Two drums share one slot. Opening leaves the last installed one in it, and selecting the other
// has to move number, bar and price over to that one.
void TestPrinterDetails::drumShownLightsItsSlot()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int drum = f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum"));
    f.install(printer, drum, 30000, 12000);
    f.install(printer, drum, 20000, 5000);
    TPrinterDetailsForm &w = f.open(printer);
    QCOMPARE(w.DrumNrLabel->text(), QStringLiteral("2"));
    QCOMPARE(w.ProgressDrum->maximum(), 20000);

    f.clickInstalled(0);
    QCOMPARE(w.DrumNrLabel->text(), QStringLiteral("1"));
    QCOMPARE(w.ProgressDrum->maximum(), 30000);
    QCOMPARE(w.ProgressDrum->value(), 18000);
    // Just the drum in the slot counts: 150 / 30000 = 0.005, with nothing added for the second
    // drum.
    QCOMPARE(w.SeitenPreisGesLabel->text(), MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,005"));
}

// Role to expected controls. Roles 17 and 18 combine two kinds of unit and are not part of the
// named roles, so the test inserts them itself.
void TestPrinterDetails::roleDisplay_data()
{
    QTest::addColumn<int>("rolle");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("mitDrum");
    QTest::addColumn<bool>("coloursEnabled");
    QTest::newRow("black toner") << roles::tonerBlack << 0 << false << true;
    QTest::newRow("black ink") << roles::inkBlack << 1 << false << true;
    QTest::newRow("drum") << roles::drum << 2 << false << false;
    QTest::newRow("fuser") << roles::fuser << 3 << false << false;
    QTest::newRow("toner with drum") << 17 << 0 << true << true;
    // Drum comes after ink: the drum item wins.
    QTest::newRow("ink with drum") << 18 << 2 << false << false;
}

void TestPrinterDetails::roleDisplay()
{
    QFETCH(int, rolle);
    PrinterDetailsFixture f;
    // Inserted before the type is created, since the last two data rows refer to these roles by
    // number.
    f.db.exec(QStringLiteral("INSERT INTO L (L1, L2, L3, L4, L5, L6, L7, L8, L9, L10, L11) VALUES "
                             "(17, 'Toner+Drum', 1, 0, 1, 0, 0, 0, 1, 0, 0), (18, 'Ink+Drum', 0, 1, 1, 0, 0, 0, 1, 0, 0)"));
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    f.install(printer, f.addType(rolle, 10, 5, 1000), 1000);
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(0);
    QTEST(w.RolleVBMRadioGroup->itemIndex(), "item");
    QTEST(w.MitDrumCheckBox->isChecked(), "mitDrum");
    // The check box for a built-in drum is offered with the toner item alone.
    QCOMPARE(w.MitDrumCheckBox->isVisible(), w.RolleVBMRadioGroup->itemIndex() == 0);
    QTEST(w.BlackVBMCheckBox->isEnabled(), "coloursEnabled");
    QFETCH(bool, coloursEnabled);
    // The toner and ink roles in the table are black ones, so one column serves for both enabled
    // and checked. For drum and fuser the box has to be cleared as well as disabled.
    QCOMPARE(w.BlackVBMCheckBox->isChecked(), coloursEnabled);
}

void TestPrinterDetails::counterReset_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("yes, yes") << true;
    QTest::newRow("yes, no") << false;
}

// The reset asks twice and acts on the second yes. A no there has to leave the stored counters,
// the used-up list and the labels as they were.
void TestPrinterDetails::counterReset()
{
    QFETCH(bool, second);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    const TPrinterVBM unit = f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    // Gives the reset something to remove: after the second yes the used-up list has to be empty.
    f.addUsedUp(printer, toner, 249.48, 12.474, 3800, QStringLiteral("Old toner"));
    TZAMPrinter p = *getPrinter(f.q(), printer);
    p.klickZaehler = 14000;
    p.papierZaehler = 13000;
    p.druckFlaeche = 2.0;
    savePrinter(f.q(), p, false);
    TPrinterDetailsForm &w = f.open(printer);

    f.dialogs.answers = {true, second};
    QTest::mouseClick(w.ResetPrinterZaehlerBitBtn, Qt::LeftButton);
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.warnings, QStringList{MSG_ATTENTIONSUPINFODELETE + QLatin1Char('\n') + MSG_CONTINUE});
    const auto stored = getPrinter(f.q(), printer);
    QCOMPARE(stored->klickZaehler, second ? 0 : 14000);
    QCOMPARE(stored->papierZaehler, second ? 0 : 13000);
    QCOMPARE(stored->druckFlaeche, second ? 0.0 : 2.0);
    QCOMPARE(w.VerbrVBMListBox->count(), second ? 0 : 1);
    QCOMPARE(w.ZaehlerStandLabel->text(), MSG_COUNTCLICK + (second ? QStringLiteral(":0") : QStringLiteral(":14000")));
    if (second)
        QVERIFY(nowDateTime() - stored->zaehlerStartDatum < 1.0 / 24);
    // The installed units keep their counters.
    QCOMPARE(getPrinterVBM(f.q(), unit.id)->klicks, 2000);
}

// The change is refused as late as the commit, when the reset has already done its work. Neither
// the stored row nor the counters in the window may then be left at zero.
void TestPrinterDetails::refusedCounterResetLeavesTheCountersShown()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    TZAMPrinter p = *getPrinter(f.q(), printer);
    p.klickZaehler = 14000;
    p.druckFlaeche = 2.0;
    savePrinter(f.q(), p, false);
    TPrinterDetailsForm &w = f.open(printer);

    f.dialogs.answers = {true, true};
    {
        const RefusedChange refused(f.db.database().connection(), QStringLiteral("UPDATE"), QStringLiteral("P"),
                                    RefusedChange::At::Commit);
        // The handler is called directly, because an exception thrown in a click would have to
        // pass through Qt's event handling, which does not support that.
        QVERIFY_THROWS_EXCEPTION(EngineError, w.ResetPrinterZaehlerBitBtnClick());
    }
    QCOMPARE(getPrinter(f.q(), printer)->klickZaehler, 14000);
    // Shown again in pages of another size, the counter is the one stored.
    choosePaper(w, 8);
    // A page count set to zero before the failed commit would show up here as 0 instead of 16.
    QCOMPARE(w.ZaehlerSeitenNachQMLabel->text(), MSG_COUNTSITE + QStringLiteral(":16"));
    QCOMPARE(w.ZaehlerStandLabel->text(), MSG_COUNTCLICK + QStringLiteral(":14000"));
}

void TestPrinterDetails::afterTheCounterResetActionsTakeTheShownUnit_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("change") << "change";
    QTest::newRow("save, then change") << "save, then change";
    QTest::newRow("delete") << "delete";
}

// The reset redraws the lists, and the selection has to survive that. The toner is put in row 1 on
// purpose: if the selection fell back to row 0, the next action would hit the drum while the
// toner's details were still on screen.
void TestPrinterDetails::afterTheCounterResetActionsTakeTheShownUnit()
{
    QFETCH(QString, action);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int drum = f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    const TPrinterVBM drumUnit = f.install(printer, drum, 30000, 100, 100 * a4Area);
    const TPrinterVBM tonerUnit = f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(1);
    f.dialogs.answers = {true, true};
    QTest::mouseClick(w.ResetPrinterZaehlerBitBtn, Qt::LeftButton);

    // The unit shown is still the selected one.
    QCOMPARE(w.EingebVBMsListBox->currentRow(), 1);
    QVERIFY(w.EingebVBMsListBox->currentItem()->isSelected());
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Toner"));
    QVERIFY(w.ZeigerLinksImage->isVisible());

    if (action.startsWith(QLatin1String("save"))) {
        w.PreisEdit->setText(QStringLiteral("110"));
        QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
        // Saving writes to the catalogue type of the shown unit, so the drum's price tells whether
        // the wrong type was taken.
        QCOMPARE(getVBM(f.q(), toner)->preis, 110.0);
        QCOMPARE(getVBM(f.q(), drum)->preis, 150.0);
    }
    // The reset asked two questions, so the next action gets answers of its own.
    f.dialogs.answers = {true, true};
    QTest::mouseClick(action == QLatin1String("delete") ? w.DeleteBitBtn : w.ResetBitBtn, Qt::LeftButton);

    // The drum was left alone; the toner was deleted or changed.
    QCOMPARE(getPrinterVBM(f.q(), drumUnit.id)->klicks, 100);
    QCOMPARE(listItems(w.EingebVBMsListBox).first(), QStringLiteral("%1:Drum:").arg(drum));
    QVERIFY(w.DrumOKImage->isVisible());
    if (action == QLatin1String("delete")) {
        // Reading a unit that no longer exists gives a record with id 0, not a null pointer.
        QCOMPARE(getPrinterVBM(f.q(), tonerUnit.id)->id, 0);
        QCOMPARE(w.EingebVBMsListBox->count(), 1);
        return;
    }
    // A change keeps the installed row and its id but starts it again at 0 clicks; the old unit
    // moves to the used-up list, which the reset had emptied, hence the count of 1.
    QCOMPARE(getPrinterVBM(f.q(), tonerUnit.id)->klicks, 0);
    QCOMPARE(listItems(w.EingebVBMsListBox).last(), QStringLiteral("%1:Toner:").arg(toner));
    QCOMPARE(w.VerbrVBMListBox->count(), 1);
    QVERIFY(w.VerbrVBMListBox->item(0)->text().endsWith(QStringLiteral(":Toner")));
    // One black toner is installed: a second one is refused.
    QVERIFY(w.BlackOKImage->isVisible());
}

void TestPrinterDetails::closingMakesReady_data()
{
    QTest::addColumn<bool>("catchAll");
    QTest::newRow("a real type selected") << false;
    QTest::newRow("the catch-all type selected") << true;
}

void TestPrinterDetails::closingMakesReady()
{
    QFETCH(bool, catchAll);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    // This unit goes in first because opening selects row 0. Type 1 is the catch-all type; the
    // drum behind it is a real type in both cases.
    f.install(printer, catchAll ? 1 : f.addType(roles::tonerBlack, 100, 5, 10000), 10000);
    f.install(printer, f.addType(roles::drum, 150, 5, 30000), 30000);
    TPrinterDetailsForm &w = f.open(printer);
    w.close();
    QCOMPARE(getPrinter(f.q(), printer)->kostenRechnungBereit, !catchAll);
    // The global copy of the current printer has to agree with the stored row after closing.
    QCOMPARE(aktPrinter->kostenRechnungBereit, !catchAll);
}

void TestPrinterDetails::keys()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    f.install(printer, f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner")), 10000);
    f.install(printer, f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum")), 30000);
    TPrinterDetailsForm &w = f.open(printer);
    QListWidget *list = w.EingebVBMsListBox;
    list->setFocus();

    // Moving with the keyboard has to bring up the details just as a click does. Opening selected
    // row 0, so one step down reaches the drum.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Drum"));
    QVERIFY(w.ZeigerLinksImage->isVisible());

    // Delete asks; No keeps the unit.
    f.dialogs.answers = {false};
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(f.dialogs.questions, QStringList{MSG_SUREDELETEA});
    QCOMPARE(list->count(), 2);
}

void TestPrinterDetails::tabChange()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(printer, toner, 10000);
    f.addUsedUp(printer, toner, 249.48, 12.474, 3800, QStringLiteral("Old toner"));
    TPrinterDetailsForm &w = f.open(printer);
    // Changing the page from code emits the tab widget's change signal too. The details then
    // follow the list on the new page without a click, and the differing names show which list
    // they came from.
    w.PrinterVBMPageControl->setCurrentWidget(w.VerbrVBMTabSheet);
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Old toner"));
    QVERIFY(!w.VBMDetailsGroupBox->isEnabled());
    w.PrinterVBMPageControl->setCurrentWidget(w.EingVBMTabSheet);
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Toner"));
    QVERIFY(w.VBMDetailsGroupBox->isEnabled());
}

void TestPrinterDetails::deleteSelectsLineBefore_data()
{
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    // The row before the deleted one is selected, but not below 0: deleting row 2 selects row 1,
    // and deleting row 0 selects the new row 0. Both cases end on B.
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("third") << 2 << 1;
}

void TestPrinterDetails::deleteSelectsLineBefore()
{
    QFETCH(int, deleted);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    for (const char *name : {"A", "B", "C"})
        f.install(printer, f.addType(roles::other, 10, 5, 1000, QString::fromLatin1(name)), 1000);
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(deleted);
    f.dialogs.answers = {true};
    QTest::mouseClick(w.DeleteBitBtn, Qt::LeftButton);
    QCOMPARE(w.EingebVBMsListBox->count(), 2);
    // Both lists have to lose the same line, or later rows would point to the wrong unit.
    QCOMPARE(w.printerVBMLinkListe.size(), 2);
    QTEST(w.EingebVBMsListBox->currentRow(), "selected");
    QCOMPARE(w.BezeichnungEdit->text(), w.EingebVBMsListBox->currentItem()->text().section(QLatin1Char(':'), 1, 1));
    // Table T holds the used-up units. Deleting an installed unit leaves no entry there, unlike
    // changing it.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);
}

void TestPrinterDetails::emptyPrinter()
{
    PrinterDetailsFixture f;
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("New printer")));
    QCOMPARE(w.EingebVBMsListBox->count(), 0);
    for (QLabel *ok : {w.BlackOKImage, w.DrumOKImage, w.Sonst1OKImage})
        QVERIFY(!ok->isVisible());
    QCOMPARE(w.ProgressBlack->value(), 0);
    // With nothing to change, the buttons say so.
    w.EingebVBMsListBoxClick();
    QVERIFY(!w.VBMDetailsGroupBox->isEnabled() && !w.DeleteBitBtn->isEnabled() && !w.ResetBitBtn->isEnabled());
    w.close();
    // A printer without units is not ready for cost accounting.
    QVERIFY(!getPrinter(f.q(), aktPrinter->id)->kostenRechnungBereit);
}

void TestPrinterDetails::nothingOfThePreviousPrinterStays()
{
    PrinterDetailsFixture f;
    const int withDrum = f.addPrinter(QStringLiteral("Laser"));
    f.install(withDrum, f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum")), 30000);
    // Built through the row helper rather than addType, because a price date is needed to see
    // whether it is cleared later.
    const int toner = f.rows.consumableType(roles::tonerBlack, QStringLiteral("Toner"), [](TVBM &v) {
        v.seitenKapazitaet = 10000;
        v.preisDatum = encodeDate(2024, 3, 15);
    });
    f.install(withDrum, toner, 10000);
    TPrinterDetailsForm &w = f.open(withDrum);
    f.clickInstalled(1);
    QCOMPARE(w.DrumNrLabel->text(), QStringLiteral("1"));
    QCOMPARE(w.PreisDatumMaskEdit->text(), QStringLiteral("15/03/24"));
    QVERIFY(w.BlackVBMCheckBox->isChecked());
    w.close();

    // A printer without a drum, and a catalogue that shows no type.
    f.db.exec(QStringLiteral("DELETE FROM V"));
    // The window is used again for the second printer, so w still refers to it and would show
    // leftovers of the first.
    f.open(f.addPrinter(QStringLiteral("Ink")));
    QCOMPARE(w.DrumNrLabel->text(), QString());
    // An edit with an input mask keeps its separators in the text even when nothing is entered, so
    // these are removed before comparing with empty.
    QCOMPARE(w.PreisDatumMaskEdit->text().remove(QLatin1Char('/')), QString());
    for (QCheckBox *box : {w.BlackVBMCheckBox, w.CyanVBMCheckBox, w.YellowVBMCheckBox, w.MagentaVBMCheckBox,
                           w.MitDrumCheckBox})
        QVERIFY(!box->isChecked());
}

void TestPrinterDetails::enterInAFieldPressesNoButton_data()
{
    QTest::addColumn<QString>("field");
    // These are object names, by which the test looks the fields up. Renaming a field in the
    // window means changing it here too.
    for (const char *field : {"SucheEdit", "BezeichnungEdit", "HerstellerNrEdit", "PreisEdit", "PreisDatumMaskEdit",
                              "SeitenKapEdit", "SWGradEdit"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

void TestPrinterDetails::enterInAFieldPressesNoButton()
{
    QFETCH(QString, field);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Black toner"));
    f.install(printer, toner, 10000, 2000, 2000 * a4Area);
    f.addUsedUp(printer, toner, 249.48, 12.474, 3800, QStringLiteral("Old toner"));
    TZAMPrinter p = *getPrinter(f.q(), printer);
    p.klickZaehler = 14000;
    savePrinter(f.q(), p, false);
    TPrinterDetailsForm &w = f.open(printer);
    const int types = f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM V")).toInt();
    // Setting the text does not search by itself. The capitals show that the search ignores case,
    // as the type is called Black toner.
    w.SucheEdit->setText(QStringLiteral("TONER"));

    // Wherever the details come from, Enter in a field presses no button.
    for (const bool unitShown : {false, true}) {
        if (unitShown)
            f.clickInstalled(0);
        auto *edit = w.findChild<QLineEdit *>(field);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        // The keypad's Enter is a key of its own in Qt, so both are tried.
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.dialogs.questions, QStringList());
        QCOMPARE(f.dialogs.messages, QStringList());
    }
    // Had a button been pressed, one of these would differ: the printer's counter, the unit's
    // clicks, the used-up units or the number of types.
    QCOMPARE(getPrinter(f.q(), printer)->klickZaehler, 14000);
    QCOMPARE(getPrinterVBM(f.q(), getIDFromString(w.printerVBMLinkListe.at(0)))->klicks, 2000);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 1);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM V")).toInt(), types);
    // Enter in the search field searches.
    QCOMPARE(getIDFromString(w.GesamtVBMListBox->currentItem()->text()) == toner, field == QLatin1String("SucheEdit"));
}

// Supplies main with an application object, which widgets need. The moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPrinterDetails)
#include "tst_printerdetails.moc"
