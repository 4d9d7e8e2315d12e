#include "PrinterDetailsFixture.h"
#include "RefusedChange.h"
#include "WidgetTexts.h"

#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "widgets/TRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The catalogue of the printer details window, installing units by drag and
// drop, deleting them and changing them.

namespace {

int thisYear()
{
    return QDate::currentDate().year();
}

// List lines read "id:name:", and the leading number is the type's id. The result -1 means that no
// line carries the id, which deleteType uses to prove a removal.
int lineOf(const QListWidget *list, int id)
{
    for (int i = 0; i < list->count(); ++i)
        if (getIDFromString(list->item(i)->text()) == id)
            return i;
    return -1;
}

void press(QListWidget *list, int line)
{
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
}

// Drags catalogue line `line` onto `target` as the mouse does: the press
// shows the type, the drop carries what the catalogue list hands to a drag.
void dragCatalogueLine(TPrinterDetailsForm &w, int line, QWidget *target)
{
    press(w.GesamtVBMListBox, line);
    // mimeData hands its result to the caller, so it is owned here. Both events only borrow it, so
    // it must live until the drop is delivered.
    std::unique_ptr<QMimeData> data(
        w.GesamtVBMListBox->model()->mimeData({w.GesamtVBMListBox->model()->index(line, 0)}));
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // QVERIFY leaves just this helper when the target turns the drag down, so the drop is not sent
    // and the calling test goes on to its own checks.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
}

} // namespace

class TestConsumables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installByDragAndDrop_data();
    void installByDragAndDrop();
    void installRefusals_data();
    void installRefusals();
    void dropFromElsewhere();
    void change();
    void changeAsksTwice();
    void search();
    void saveAfterASearchWritesTheShownType();
    void filter();
    void newAndCopy();
    void aRefusedNewTypeLeavesTheShownTypeToSave();
    void saveInCatalogueView();
    void saveKeepsRoleWhileInstalled();
    void saveInInstalledView();
    void saveUnreadableNumber();
    void saveKeepsManufacturerWithoutLine();
    void priceDate_data();
    void priceDate();
    void deleteType_data();
    void deleteType();
};

void TestConsumables::installByDragAndDrop_data()
{
    QTest::addColumn<bool>("onPrinter");
    QTest::newRow("onto the installed list") << false;
    QTest::newRow("onto the printer") << true;
}

// The three units installed first have other roles, so the place for cyan is free and the count
// goes from 3 to 4. Both drop targets must give the same result.
void TestConsumables::installByDragAndDrop()
{
    QFETCH(bool, onPrinter);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Colour"), true);
    for (int rolle : {roles::tonerBlack, roles::fuser, roles::other})
        f.install(printer, f.addType(rolle, 10, 5, 1000), 1000);
    const int cyan = f.addType(roles::tonerCyan, 120, 5, 3000, QStringLiteral("Cyan toner"));
    TPrinterDetailsForm &w = f.open(printer);

    dragCatalogueLine(w, lineOf(w.GesamtVBMListBox, cyan),
                      onPrinter ? static_cast<QWidget *>(w.PrinterImage) : w.EingebVBMsListBox->viewport());
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(w.EingebVBMsListBox->count(), 4);
    // The new unit is selected and shown as an unmeasured unit.
    QCOMPARE(w.EingebVBMsListBox->currentItem()->text(), QStringLiteral("%1:Cyan toner:").arg(cyan));
    QVERIFY(w.ZeigerLinksImage->isVisible());
    QVERIFY(w.CyanOKImage->isVisible());
    // Price 120 over a capacity of 3000 gives 0.04 per page, and with no clicks yet all 3000 pages
    // remain.
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,040000"));
    QCOMPARE(w.RestKapazitaetLabel->text(),
             MSG_REMAININGCAPACITY + QStringLiteral(":3000 ") + MSG_PAGES + QStringLiteral(" (100%)"));
    // The line text carries the type id, not the unit id. printerVBMLinkListe runs parallel to the
    // list and holds the unit id at the same index.
    const auto unit = getPrinterVBM(f.q(), getIDFromString(w.printerVBMLinkListe.at(w.EingebVBMsListBox->currentRow())));
    QCOMPARE(unit->erfahrungsKapazitaet, 3000);
    QCOMPARE(unit->printerId, printer);
    QVERIFY(nowDateTime() - unit->einbauDatum < 1.0 / 24);
}

// One black toner or one fuser fills its place, two others fit but not a third, a second drum is
// accepted, and a black-only printer takes no cyan.
void TestConsumables::installRefusals_data()
{
    QTest::addColumn<QList<int>>("installed");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("farbe");
    QTest::addColumn<bool>("refused");
    using Roles = QList<int>;
    QTest::newRow("black over black") << Roles{roles::tonerBlack} << roles::tonerBlack << true << true;
    QTest::newRow("fuser over fuser") << Roles{roles::fuser} << roles::fuser << false << true;
    QTest::newRow("third other") << Roles{roles::other, roles::other} << roles::other << false << true;
    QTest::newRow("second other") << Roles{roles::other} << roles::other << false << false;
    QTest::newRow("cyan into black-only") << Roles{} << roles::tonerCyan << false << true;
    QTest::newRow("drum beside a drum") << Roles{roles::drum, roles::tonerBlack} << roles::drum << false << false;
}

void TestConsumables::installRefusals()
{
    QFETCH(QList<int>, installed);
    QFETCH(int, dropped);
    QFETCH(bool, farbe);
    QFETCH(bool, refused);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Printer"), farbe);
    for (int rolle : installed)
        f.install(printer, f.addType(rolle, 10, 5, 1000), 1000);
    const int type = f.addType(dropped, 10, 5, 1000, QStringLiteral("Dropped"));
    TPrinterDetailsForm &w = f.open(printer);
    dragCatalogueLine(w, lineOf(w.GesamtVBMListBox, type), w.EingebVBMsListBox->viewport());
    // A refusal leaves the count alone: "third other" stays at 2, while "second other" goes from 1
    // to 2 without a message. The same text serves an occupied place and a colour the printer
    // cannot use.
    QCOMPARE(w.EingebVBMsListBox->count(), installed.size() + (refused ? 0 : 1));
    QCOMPARE(f.dialogs.messages,
             refused ? QStringList{MSG_SUPALREADYINSERTED1 + QLatin1Char('\n') + MSG_SUPALREADYINSERTED2} : QStringList());
    QVERIFY(f.dialogs.questions.isEmpty());
}

// The text looks like a catalogue line and names the existing id 1, yet plain text must install
// nothing: neither the list nor table M gains an entry.
void TestConsumables::dropFromElsewhere()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Printer"));
    TPrinterDetailsForm &w = f.open(printer);
    QMimeData text;
    text.setText(QStringLiteral("1:No consumable:"));
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(w.EingebVBMsListBox->viewport(), &drop);
    QCOMPARE(w.EingebVBMsListBox->count(), 0);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM M")).toInt(), 0);
}

// Restarts a worn toner. The installed unit keeps its id and begins again at 0 clicks with a new
// capacity, while its former run becomes a used-up record calculated with the old capacity of
// 10000.
void TestConsumables::change()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    const int drum = f.addType(roles::drum, 150, 5, 30000, QStringLiteral("Drum"));
    f.install(printer, drum, 30000, 100, 100 * a4Area);
    TPrinterVBM m = f.install(printer, toner, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    m.wertKonto = -40;
    savePrinterVBM(f.q(), m, false);
    TPrinterDetailsForm &w = f.open(printer);

    f.clickInstalled(1);
    f.dialogs.answers = {true, true};
    QTest::mouseClick(w.ResetBitBtn, Qt::LeftButton);
    const auto changed = getPrinterVBM(f.q(), m.id);
    QVERIFY(std::abs(changed->uebertrag - 20) < 1e-9);
    // The covered black is worth 200 full sheets. With swGrad 5 read as percent, that makes 200 /
    // 0.05 = 4000 pages, which replaces the 10000 the unit was given.
    QCOMPARE(changed->erfahrungsKapazitaet, 4000);
    QCOMPARE(changed->klicks, 0);
    QCOMPARE(w.VerbrVBMListBox->count(), 1);
    const auto used = getVBMVerbraucht(f.q(), getIDFromString(w.VerbrVBMListBox->item(0)->text()));
    QCOMPARE(used->bemerkung.str(), QString(MSG_AUTOCHANGED));
    QCOMPARE(used->kalkKapazitaet, 10000);
    // The unit is shown again, restarted.
    QCOMPARE(w.EingebVBMsListBox->currentRow(), 1);
    QCOMPARE(w.RealKlicksLabel->text(), MSG_COUNTCLICK + QStringLiteral(":0"));
    QCOMPARE(w.ErfahrungSeitenKapLabel->text(), MSG_EXPERCAPACITY + QStringLiteral(":4000"));
    // The drum was left alone.
    QCOMPARE(getPrinterVBM(f.q(), getIDFromString(w.printerVBMLinkListe.at(0)))->klicks, 100);
}

// The change needs a yes to both questions. A no to the second must leave everything as it was:
// the 2000 clicks stay and no used-up record is written to T.
void TestConsumables::changeAsksTwice()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const TPrinterVBM m = f.install(printer, f.addType(roles::tonerBlack, 100, 5, 10000), 10000, 2000, 2000 * a4Area);
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(0);
    f.dialogs.answers = {true, false};
    QTest::mouseClick(w.ResetBitBtn, Qt::LeftButton);
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.warnings.size(), 1);
    QCOMPARE(getPrinterVBM(f.q(), m.id)->klicks, 2000);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 0);

    // Without a selected unit nothing can be changed.
    w.EingebVBMsListBox->setCurrentRow(-1);
    // Setting the row in code is not a click, so the handler is called by hand. The button's
    // handler is called directly too, since a disabled button ignores the mouse. The earlier
    // questions are cleared first so that a new one would be noticed.
    w.EingebVBMsListBoxClick();
    QVERIFY(!w.ResetBitBtn->isEnabled());
    f.dialogs.questions.clear();
    w.ResetBitBtnClick();
    QVERIFY(f.dialogs.questions.isEmpty());
}

void TestConsumables::search()
{
    PrinterDetailsFixture f;
    f.addType(roles::drum, 10, 5, 1000, QStringLiteral("Drum"));
    f.addType(roles::tonerBlack, 10, 5, 1000, QStringLiteral("Black toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    const QString shown = w.BezeichnungEdit->text();
    w.SucheEdit->setText(QStringLiteral("TONER"));
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.GesamtVBMListBox->currentRow(), 2);
    // Found, not shown.
    QCOMPARE(w.BezeichnungEdit->text(), shown);
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.GesamtVBMListBox->currentRow(), 2);
}

// After the search the toner is selected while the details still show the drum. If the save went
// by the selected line, the toner would be overwritten with the name Drum XL.
void TestConsumables::saveAfterASearchWritesTheShownType()
{
    PrinterDetailsFixture f;
    const int drum = f.addType(roles::drum, 10, 5, 1000, QStringLiteral("Drum"));
    const int toner = f.addType(roles::tonerBlack, 10, 5, 1000, QStringLiteral("Black toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, drum));
    w.SucheEdit->setText(QStringLiteral("TONER"));
    QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
    QCOMPARE(w.GesamtVBMListBox->currentRow(), lineOf(w.GesamtVBMListBox, toner));

    w.BezeichnungEdit->setText(QStringLiteral("Drum XL"));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(getVBM(f.q(), drum)->bezeichnung.str(), QStringLiteral("Drum XL"));
    QCOMPARE(getVBM(f.q(), toner)->bezeichnung.str(), QStringLiteral("Black toner"));
    // Each type keeps its own line; the saved one is selected and shown.
    QCOMPARE(listItems(w.GesamtVBMListBox).mid(1),
             QStringList({QStringLiteral("%1:Drum XL:").arg(drum), QStringLiteral("%1:Black toner:").arg(toner)}));
    QCOMPARE(w.GesamtVBMListBox->currentRow(), lineOf(w.GesamtVBMListBox, drum));
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Drum XL"));
}

// The check box enables the role controls, but the list changes when SpeedButton2 is pressed. The
// one type left by the cyan filter is also shown in the details.
void TestConsumables::filter()
{
    PrinterDetailsFixture f;
    const int cyan = f.addType(roles::tonerCyan, 10, 5, 1000, QStringLiteral("Cyan toner"));
    f.addType(roles::tonerBlack, 10, 5, 1000, QStringLiteral("Black toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    QTest::mouseClick(w.NachRolleSortCheckBox, Qt::LeftButton);
    QVERIFY(w.RolleRadioGroup->isEnabled() && w.CyanCheckBox->isEnabled());
    w.CyanCheckBox->setChecked(true);
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    QCOMPARE(w.GesamtVBMListBox->count(), 1);
    QCOMPARE(getIDFromString(w.GesamtVBMListBox->item(0)->text()), cyan);
    QCOMPARE(w.BezeichnungEdit->text(), QStringLiteral("Cyan toner"));

    // A combination no role has filters nothing by role.
    w.CyanCheckBox->setChecked(false);
    w.BlackCheckBox->setChecked(true);
    w.MitDrumGesVBMCheckBox->setChecked(true);
    QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
    // All 3 lines are back: type 1, cyan and black.
    QCOMPARE(w.GesamtVBMListBox->count(), 3);

    // The drum item disables the colours.
    w.RolleRadioGroup->setItemIndex(2);
    QVERIFY(!w.CyanCheckBox->isEnabled() && !w.CyanCheckBox->isChecked());
    QVERIFY(!w.MitDrumGesVBMCheckBox->isVisible());
}

// New and copy both append a line, here with ids one and two above the toner's, but treat the
// selection differently. A new type is selected and shown, with role 1 and manufacturer 1 to start
// from. A copy takes over price and role and leaves the selection where it was.
void TestConsumables::newAndCopy()
{
    PrinterDetailsFixture f;
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    QTest::mouseClick(w.NewBitBtn, Qt::LeftButton);
    const QString newLine = w.GesamtVBMListBox->item(w.GesamtVBMListBox->count() - 1)->text();
    QCOMPARE(newLine, QStringLiteral("%1:%2:").arg(toner + 1).arg(MSG_NEW));
    QCOMPARE(w.GesamtVBMListBox->currentRow(), w.GesamtVBMListBox->count() - 1);
    QCOMPARE(w.BezeichnungEdit->text(), QString(MSG_NEW));
    QCOMPARE(getVBM(f.q(), toner + 1)->rolleId, 1);
    QCOMPARE(getVBM(f.q(), toner + 1)->herstellerId, 1);

    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, toner));
    const int selected = w.GesamtVBMListBox->currentRow();
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
    QCOMPARE(w.GesamtVBMListBox->item(w.GesamtVBMListBox->count() - 1)->text(),
             QStringLiteral("%1:Toner:").arg(toner + 2));
    QCOMPARE(w.GesamtVBMListBox->currentRow(), selected);
    const auto copy = getVBM(f.q(), toner + 2);
    QCOMPARE(copy->preis, 100.0);
    QCOMPARE(copy->rolleId, roles::tonerBlack);
}

// A new type that the database refuses changes nothing shown: a save
// afterwards stores the edits into the type the details show.
void TestConsumables::aRefusedNewTypeLeavesTheShownTypeToSave()
{
    PrinterDetailsFixture f;
    const int drum = f.addType(roles::drum, 10, 5, 1000, QStringLiteral("Drum"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, drum));
    {
        const RefusedChange refused(f.db.database().connection(), QStringLiteral("INSERT"), QStringLiteral("V"),
                                    RefusedChange::At::Statement);
        // The handler is called directly because an exception must not travel through Qt's event
        // delivery, as it would from a simulated click. The refusal ends with this block, before
        // the save below.
        QVERIFY_THROWS_EXCEPTION(EngineError, w.NewBitBtnClick());
    }
    w.BezeichnungEdit->setText(QStringLiteral("Drum XL"));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(getVBM(f.q(), drum)->bezeichnung.str(), QStringLiteral("Drum XL"));
}

// Each field has its own reading rule. The name is cut from 45 to 40 characters. The point is a
// decimal sign in the price, so 12.50 is 12.5, but groups thousands in the capacity, so 5.000 is
// 5000. The date is read as day, month, year.
void TestConsumables::saveInCatalogueView()
{
    PrinterDetailsFixture f;
    const int type = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, type));
    w.BezeichnungEdit->setText(QString(45, QLatin1Char('x')));
    w.PreisEdit->setText(QStringLiteral("12.50"));
    w.SeitenKapEdit->setText(QStringLiteral("5.000"));
    w.PreisDatumMaskEdit->setText(QStringLiteral("15/03/24"));
    // The colour boxes decide the role: cyan set and black cleared turn the black toner into a
    // cyan one. The role can change here because no printer has the type installed.
    w.CyanVBMCheckBox->setChecked(true);
    w.BlackVBMCheckBox->setChecked(false);
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    const auto v = getVBM(f.q(), type);
    QCOMPARE(v->bezeichnung.str(), QString(40, QLatin1Char('x')));
    QCOMPARE(v->preis, 12.5);
    QCOMPARE(v->seitenKapazitaet, 5000);
    QCOMPARE(v->preisDatum, encodeDate(2024, 3, 15));
    QCOMPARE(v->rolleId, roles::tonerCyan);
    QCOMPARE(w.GesamtVBMListBox->currentItem()->text(), QStringLiteral("%1:%2:").arg(type).arg(QString(40, 'x')));
    QVERIFY(w.ZeigerRechtsImage->isVisible());
}

// The type sits in a different printer from the one that is open, and that is enough to hold its
// role. The save still goes ahead: the role choice is dropped while the new price of 90 is stored.
void TestConsumables::saveKeepsRoleWhileInstalled()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int type = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(f.addPrinter(QStringLiteral("Other")), type, 10000);
    TPrinterDetailsForm &w = f.open(printer);
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, type));
    w.RolleVBMRadioGroup->setItemIndex(3);
    w.PreisEdit->setText(QStringLiteral("90"));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(getVBM(f.q(), type)->rolleId, roles::tonerBlack);
    QCOMPARE(getVBM(f.q(), type)->preis, 90.0);
}

// Saving while an installed unit is shown must refresh that view as well: its line gets the new
// name and the page price follows the new price.
void TestConsumables::saveInInstalledView()
{
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int type = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(printer, type, 10000, 2000, 2000 * a4Area, {200 * a4Area});
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(0);
    w.BezeichnungEdit->setText(QStringLiteral("Toner XL"));
    w.PreisEdit->setText(QStringLiteral("200"));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(w.EingebVBMsListBox->item(0)->text(), QStringLiteral("%1:Toner XL:").arg(type));
    QVERIFY(w.ZeigerLinksImage->isVisible());
    // The type alone gives 200 / 10000 = 0.02 per page. The unit printed 2000 sheets with 200
    // sheets' worth of black, so 10% coverage, twice the type's 5, and a page costs 0.04.
    QCOMPARE(w.SeitenPreisLabel->text(),
             MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QStringLiteral(" 0,040000"));
}

// A lone comma is not a number, so the save stops with one message that starts with the field's
// label. Nothing may be half stored: the valid new name reaches neither the database nor aktVBM in
// memory.
void TestConsumables::saveUnreadableNumber()
{
    PrinterDetailsFixture f;
    const int type = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, type));
    w.BezeichnungEdit->setText(QStringLiteral("Renamed"));
    w.SWGradEdit->setText(QStringLiteral(","));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.first().startsWith(MSG_DENSITY));
    QCOMPARE(getVBM(f.q(), type)->bezeichnung.str(), QStringLiteral("Toner"));
    QCOMPARE(aktVBM->bezeichnung.str(), QStringLiteral("Toner"));
    QCOMPARE(aktVBM->swGrad, 5.0);
}

// Manufacturer 77 has no record, so the combo box cannot select it and rests on its last line.
// Saving without touching the box must keep 77 instead of writing that line's manufacturer.
void TestConsumables::saveKeepsManufacturerWithoutLine()
{
    PrinterDetailsFixture f;
    f.rows.manufacturer(QStringLiteral("HP"));
    const int type = f.rows.consumableType(roles::tonerBlack, QStringLiteral("Toner"),
                                           [](TVBM &v) { v.herstellerId = 77; });
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, type));
    QCOMPARE(w.HerstellerVBMComboBox->currentIndex(), w.HerstellerVBMComboBox->count() - 1);
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(getVBM(f.q(), type)->herstellerId, 77);
}

void TestConsumables::priceDate_data()
{
    // A price date lies in the past: a two-digit year is the latest year with
    // those digits that is not after next year.
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed"); // empty: saved as shown
    QTest::addColumn<double>("saved");
    // The limit moves with the clock. If the current year is 2026, a typed 27 means 2027, but 28
    // would lie after next year and becomes 1928.
    const int nextYear = thisYear() + 1;
    const auto twoDigits = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    // An unedited date keeps its stored value, even a time of day that the field does not show; a
    // missing date becomes 1 January 1970. The 1920 row matters because its two digits, read
    // afresh, would give 2020.
    QTest::newRow("no date, saved as shown") << zeroDate << QString() << double(encodeDate(1970, 1, 1));
    QTest::newRow("1965, saved as shown") << double(encodeDate(1965, 5, 1)) << QString() << double(encodeDate(1965, 5, 1));
    QTest::newRow("a date with a time of day, saved as shown") << double(encodeDateTime(2024, 3, 15, 10, 30, 0))
                                                               << QString() << double(encodeDateTime(2024, 3, 15, 10, 30, 0));
    QTest::newRow("1920, saved as shown") << double(encodeDate(1920, 2, 1)) << QString() << double(encodeDate(1920, 2, 1));
    QTest::newRow("typed 70") << double(encodeDate(2024, 3, 15)) << "15/03/70" << double(encodeDate(1970, 3, 15));
    QTest::newRow("typed next year") << double(encodeDate(2024, 3, 15)) << "01/01/" + twoDigits(nextYear)
                                     << double(encodeDate(nextYear, 1, 1));
    QTest::newRow("typed the year after next") << double(encodeDate(2024, 3, 15)) << "01/01/" + twoDigits(nextYear + 1)
                                               << double(encodeDate(nextYear + 1 - 100, 1, 1));
}

void TestConsumables::priceDate()
{
    QFETCH(double, stored);
    QFETCH(QString, typed);
    PrinterDetailsFixture f;
    const int type = f.rows.consumableType(roles::tonerBlack, QStringLiteral("Toner"), [&](TVBM &v) {
        v.preis = 100;
        v.preisDatum = stored;
    });
    TPrinterDetailsForm &w = f.open(f.addPrinter(QStringLiteral("Laser")));
    press(w.GesamtVBMListBox, lineOf(w.GesamtVBMListBox, type));
    if (!typed.isEmpty())
        w.PreisDatumMaskEdit->setText(typed);
    // The price is changed as well so that the check for 90 proves the save went through.
    // Otherwise an unchanged date would pass even if nothing had been stored.
    w.PreisEdit->setText(QStringLiteral("90"));
    QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
    QCOMPARE(getVBM(f.q(), type)->preis, 90.0);
    QTEST(getVBM(f.q(), type)->preisDatum, "saved");
}

void TestConsumables::deleteType_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the catch-all type") << "catch-all";
    QTest::newRow("the first line") << "first";
    QTest::newRow("a type installed here") << "installed";
}

void TestConsumables::deleteType()
{
    QFETCH(QString, which);
    PrinterDetailsFixture f;
    const int printer = f.addPrinter(QStringLiteral("Laser"));
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    f.install(printer, toner, 10000);
    f.addUsedUp(printer, toner, 1, 0.1, 10, QStringLiteral("Old toner"));
    if (which == QLatin1String("first"))
        f.db.exec(QStringLiteral("DELETE FROM V WHERE V1 = 1"));
    TPrinterDetailsForm &w = f.open(printer);
    const int line = which == QLatin1String("installed") ? lineOf(w.GesamtVBMListBox, toner) : 0;
    press(w.GesamtVBMListBox, line);
    f.dialogs.answers = {true};
    w.GesamtVBMListBox->setFocus();
    QTest::keyClick(w.GesamtVBMListBox, Qt::Key_Delete);
    // For type 1 the key must have no effect: no question appears and the type still has its name.
    if (which == QLatin1String("catch-all")) {
        QVERIFY(f.dialogs.questions.isEmpty());
        QVERIFY(!getVBM(f.q(), 1)->bezeichnung.str().isEmpty());
        return;
    }
    QCOMPARE(f.dialogs.questions, QStringList{MSG_SUREDELETEA});
    QCOMPARE(lineOf(w.GesamtVBMListBox, toner), -1);
    QCOMPARE(w.GesamtVBMListBox->currentRow(), line - 1);
    QCOMPARE(w.VBMDetailsGroupBox->isEnabled(), line > 0);
    // Its units go with it, the used-up ones stay.
    QCOMPARE(w.EingebVBMsListBox->count(), 0);
    QVERIFY(!w.BlackOKImage->isVisible());
    QCOMPARE(w.VerbrVBMListBox->count(), 1);
}

QTEST_MAIN(TestConsumables)
#include "tst_consumables.moc"
