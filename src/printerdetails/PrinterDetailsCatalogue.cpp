/*
 * Lists the supply types, shows the chosen one in the details fields and stores what the user
 * changed there. A line carries the type's id inside its text; a click reads the id back and loads
 * the type into aktVBM, which showVBM spreads over the controls. readDetails goes the other way,
 * starting from aktVBM, and SaveBitBtnClick writes the difference between the two. The fields must
 * therefore have been filled from aktVBM before a save. m_herstellerErsatzLine carries from
 * showing to saving what the manufacturer box alone cannot tell.
 */
#include "printerdetails/PrinterDetailsUnit.h"

#include "base/Errors.h"
#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "jobs/RoleChoice.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// The line of a type in the catalogue and in the installed units' list.
QString catalogueLine(const TVBM &vbm, const QString &herstellerNr)
{
    // Clicks and saves find the type again by reading the id out of this text.
    return idTextEintrag(vbm.id, vbm.bezeichnung.str() + QLatin1Char(':') + herstellerNr);
}

// The edit's mask holds a two-digit year.
QString priceDateText(TDateTime datum)
{
    // 24/03/2021 becomes "24/03/" and "21", so 24/03/21. The century is lost here, which is why
    // readDetails compares texts before it takes a date from the edit.
    const QString date = dateToString(QStringLiteral("dd/mm/yyyy"), datum);
    return date.left(6) + date.right(2);
}

// Colours belong to toner and ink: for another kind the colour boxes are
// cleared and locked.
void enableColourBoxes(int item, std::initializer_list<QCheckBox *> boxes)
{
    // The numbers follow the order in which setCaptions fills the radio groups: 0 is toner, 1 is
    // ink.
    const bool colours = item == 0 || item == 1;
    for (QCheckBox *box : boxes) {
        // A box locked with its check still set would be handed to roleChoice as a chosen colour.
        if (!colours)
            box->setChecked(false);
        box->setEnabled(colours);
    }
}

} // namespace

// Selects the first line without loading it; aktVBM and the details follow at
// GesamtVBMListBoxClick.
void TPrinterDetailsForm::showGesamteVBMListe()
{
    GesamtVBMListBox->clear();
    GesamtVBMListBox->addItems(getVBMListe(*QueryForFunkt));
    selectLine(GesamtVBMListBox, 0);
}

// Makes the catalogue the source of the details, which SaveBitBtnClick later asks through
// showsUnit. Without a selected line the group is locked, its Save button included, and aktVBM
// keeps the last type.
void TPrinterDetailsForm::GesamtVBMListBoxClick()
{
    pointAtUnits(false);
    const int line = selectedLine(GesamtVBMListBox);
    VBMDetailsGroupBox->setEnabled(line >= 0);
    if (line >= 0) {
        aktVBM = getVBM(*QueryForFunkt, getIDFromString(GesamtVBMListBox->item(line)->text()));
        showVBM(*aktVBM, *getVBMRolle(*QueryForFunkt, aktVBM->rolleId));
        showManufacturerPagePrice(aktVBM->preis, aktVBM->seitenKapazitaet);
    }
    showBareCaptions();
}

void TPrinterDetailsForm::showVBM(const TVBM &vbm, const TVBMRolle &rolle)
{
    BezeichnungEdit->setText(vbm.bezeichnung.str());
    HerstellerNrEdit->setText(vbm.herstellerNr.str());
    PreisEdit->setText(formatGeneral(vbm.preis));
    showPreisDatum(vbm.preisDatum);
    SeitenKapEdit->setText(QString::number(vbm.seitenKapazitaet));
    SWGradEdit->setText(formatGeneral(vbm.swGrad));
    showHerstellerOf(vbm.herstellerId);
    showRolle(rolle);
}

void TPrinterDetailsForm::showPreisDatum(TDateTime datum)
{
    PreisDatumMaskEdit->setText(priceDateText(datum));
}

void TPrinterDetailsForm::showHerstellerOf(int herstellerId)
{
    // A manufacturer without a line leaves the last line selected.
    const QSignalBlocker quiet(HerstellerVBMComboBox);
    int line = 0;
    while (line < HerstellerVBMComboBox->count() - 1
           && getIDFromString(HerstellerVBMComboBox->itemText(line)) != herstellerId)
        ++line;
    HerstellerVBMComboBox->setCurrentIndex(HerstellerVBMComboBox->count() > 0 ? line : -1);
    const bool found = line < HerstellerVBMComboBox->count()
        && getIDFromString(HerstellerVBMComboBox->itemText(line)) == herstellerId;
    m_herstellerErsatzLine = found ? -1 : line;
}

void TPrinterDetailsForm::showRolle(const TVBMRolle &rolle)
{
    // A role without a kind leaves the radio group at its earlier choice.
    const RoleControls c = roleControls(rolle);
    BlackVBMCheckBox->setChecked(c.black);
    CyanVBMCheckBox->setChecked(c.cyan);
    YellowVBMCheckBox->setChecked(c.yellow);
    MagentaVBMCheckBox->setChecked(c.magenta);
    if (c.item)
        RolleVBMRadioGroup->setItemIndex(*c.item);
    MitDrumCheckBox->setChecked(c.mitDrum);
}

void TPrinterDetailsForm::RolleVBMRadioGroupClick()
{
    const int item = RolleVBMRadioGroup->itemIndex();
    enableColourBoxes(item, {BlackVBMCheckBox, CyanVBMCheckBox, YellowVBMCheckBox, MagentaVBMCheckBox});
    MitDrumCheckBox->setVisible(item == 0);
}

void TPrinterDetailsForm::showManufacturerPagePrice(double preis, int kapazitaet)
{
    // When no page price can be worked out, a plain 0 stands in its place.
    const std::optional<double> pagePrice = manufacturerPagePrice(preis, kapazitaet);
    HerstellerSeitenPreisLabel->setText(MSG_MANUFACTORERPAGEPRICE + QStringLiteral(": ") + MSG_CURRENCY
                                        + QLatin1Char(' ') + (pagePrice ? formatFixed(*pagePrice, 6) : QStringLiteral("0")));
}

void TPrinterDetailsForm::NachHerstSortCheckBoxClick()
{
    HerstellerComboBox->setEnabled(NachHerstSortCheckBox->isChecked());
}

void TPrinterDetailsForm::NachRolleSortCheckBoxClick()
{
    const bool on = NachRolleSortCheckBox->isChecked();
    for (QWidget *filter : std::initializer_list<QWidget *>{RolleRadioGroup, BlackCheckBox, CyanCheckBox, YellowCheckBox,
                                                            MagentaCheckBox, MitDrumGesVBMCheckBox})
        filter->setEnabled(on);
}

void TPrinterDetailsForm::RolleRadioGroupClick()
{
    const int item = RolleRadioGroup->itemIndex();
    // While the role filter is off its boxes stay locked; enableColourBoxes would unlock them for
    // toner and ink.
    if (RolleRadioGroup->isEnabled())
        enableColourBoxes(item, {BlackCheckBox, CyanCheckBox, YellowCheckBox, MagentaCheckBox});
    MitDrumGesVBMCheckBox->setVisible(item == 0);
}

void TPrinterDetailsForm::SpeedButton2Click()
{
    // An id stays 0 while the check box of its filter is off.
    int rolleId = 0;
    int herstellerId = 0;
    if (NachRolleSortCheckBox->isChecked()) {
        const TVBMRolle r = roleChoice(RolleRadioGroup->itemIndex(), MitDrumGesVBMCheckBox->isChecked(),
                                       BlackCheckBox->isChecked(), CyanCheckBox->isChecked(),
                                       YellowCheckBox->isChecked(), MagentaCheckBox->isChecked());
        rolleId = findVBMRolleID(*QueryForFunkt, r.toner, r.tinte, r.drum, r.heizung, r.sonstige, r.black, r.cyan,
                                 r.yellow, r.magenta);
    }
    if (NachHerstSortCheckBox->isChecked())
        herstellerId = getIDFromString(HerstellerComboBox->currentText());
    GesamtVBMListBox->clear();
    GesamtVBMListBox->addItems(getVBMListeGefiltert(*QueryForFunkt, rolleId, herstellerId));
    selectLine(GesamtVBMListBox, 0);
    // Loads the first line found, or locks the details when the filtered list is empty.
    GesamtVBMListBoxClick();
}

void TPrinterDetailsForm::SpeedButton1Click()
{
    // The line found is selected, not shown: the details keep what they show.
    const int found = searchLine(lineTexts(GesamtVBMListBox), selectedLine(GesamtVBMListBox), SucheEdit->text());
    if (found >= 0)
        selectLine(GesamtVBMListBox, found);
}

void TPrinterDetailsForm::appendCatalogueLine(const TVBM &vbm, const QString &herstellerNr)
{
    GesamtVBMListBox->addItem(catalogueLine(vbm, herstellerNr));
}

void TPrinterDetailsForm::NewBitBtnClick()
{
    // Shown only once stored: a refused insert leaves the type shown, which
    // a later save stores into.
    auto made = std::make_unique<TVBM>();
    made->bezeichnung = QString(MSG_NEW);
    // The new line is built from this object and read back by its id at once, so the id has to be
    // in the object after the insert.
    saveVBM(*QueryForFunkt, *made, true);
    aktVBM = std::move(made);
    appendCatalogueLine(*aktVBM, aktVBM->herstellerNr.str());
    selectLine(GesamtVBMListBox, GesamtVBMListBox->count() - 1);
    GesamtVBMListBoxClick();
}

void TPrinterDetailsForm::SpeedButton3Click()
{
    // Loads the selected catalogue line first, so the copy is made from the stored type and not
    // from a unit shown or from unsaved edits. The selection stays on the original.
    GesamtVBMListBoxClick();
    TVBM copy = *aktVBM;
    copy.id = 0;
    saveVBM(*QueryForFunkt, copy, true);
    appendCatalogueLine(copy, aktVBM->herstellerNr.str());
}

std::optional<TVBM> TPrinterDetailsForm::readDetails()
{
    // Starting from the type shown keeps what has no field here, such as the id and the role,
    // which SaveBitBtnClick sets itself. The first unreadable number ends the reading with an
    // empty result, and nothing is stored.
    TVBM v = *aktVBM;
    // Each number field named by its caption when it cannot be read.
    const auto number = [](QLineEdit *edit, QLabel *caption, auto read) -> decltype(std::optional(read(QString()))) {
        // The result type follows from the converter passed in, so the same lambda serves decimal
        // and whole numbers.
        try {
            return read(edit->text());
        } catch (const ConversionError &) {
            dialogs().showMessage(caption->text() + QStringLiteral(": \"") + edit->text() + QLatin1Char('"'));
            edit->setFocus();
            return std::nullopt;
        }
    };
    const auto preis = number(PreisEdit, PreisLabel, strToDouble);
    if (!preis)
        return std::nullopt;
    const auto kapazitaet = number(SeitenKapEdit, SeitenkapLabel, strToInteger);
    if (!kapazitaet)
        return std::nullopt;
    const auto swGrad = number(SWGradEdit, SchwaerzGrLabel, strToDouble);
    if (!swGrad)
        return std::nullopt;
    v.bezeichnung = BezeichnungEdit->text();
    v.herstellerNr = HerstellerNrEdit->text();
    v.preis = *preis;
    // A date left as shown keeps its value, a time of day and a year the two
    // digits cannot name included; a typed one lies in the past.
    if (PreisDatumMaskEdit->text() != priceDateText(v.preisDatum))
        v.preisDatum = strToPastDatum(PreisDatumMaskEdit->text());
    v.seitenKapazitaet = *kapazitaet;
    v.swGrad = *swGrad;
    // A type whose manufacturer has no line keeps it unless one is chosen.
    if (m_herstellerErsatzLine < 0 || HerstellerVBMComboBox->currentIndex() != m_herstellerErsatzLine)
        v.herstellerId = getIDFromString(HerstellerVBMComboBox->currentText());
    return v;
}

void TPrinterDetailsForm::SaveBitBtnClick()
{
    if (aktVBM->id <= 0)
        return;
    // Reading may stop for a message to the user, so it is done before the transaction begins.
    std::optional<TVBM> v = readDetails();
    if (!v)
        return;
    const TVBMRolle r = roleChoice(RolleVBMRadioGroup->itemIndex(), MitDrumCheckBox->isChecked(),
                                   BlackVBMCheckBox->isChecked(), CyanVBMCheckBox->isChecked(),
                                   YellowVBMCheckBox->isChecked(), MagentaVBMCheckBox->isChecked());
    {
        Transaction transaction(QueryForFunkt->database());
        // Once installed somewhere, a type keeps its role.
        const int rolleId = findVBMRolleID(*QueryForFunkt, r.toner, r.tinte, r.drum, r.heizung, r.sonstige,
                                           r.black, r.cyan, r.yellow, r.magenta);
        // A choice for which no role is found gives 0 and leaves the old role too.
        if (rolleId != 0 && !istVBMInstalliert(*QueryForFunkt, v->id))
            v->rolleId = rolleId;
        // Only what differs from the type as shown is written: what another
        // workstation stored meanwhile in the other columns stays.
        saveChanges(*QueryForFunkt, *aktVBM, *v);
        transaction.commit();
    }
    // Read anew because other columns may hold what another workstation stored; the next save
    // compares against this state.
    aktVBM = getVBM(*QueryForFunkt, v->id);

    // The type's own lines show it anew, whichever line is selected.
    const bool unitShown = showsUnit();
    QListWidget *list = unitShown ? EingebVBMsListBox : GesamtVBMListBox;
    const QString text = catalogueLine(*aktVBM, aktVBM->herstellerNr.str());
    // Runs through all lines without stopping at the first hit, since one type can be installed
    // several times.
    for (int line = 0; line < list->count(); ++line) {
        if (getIDFromString(list->item(line)->text()) == aktVBM->id)
            list->item(line)->setText(text);
    }
    if (unitShown) {
        EingebVBMsListBoxClick();
        return;
    }
    // A search may have moved the selection away from the type shown, so its line is selected
    // again before the click handler loads it. A type not in the list leaves the selection alone.
    if (const int line = lineWithId(lineTexts(GesamtVBMListBox), aktVBM->id); line >= 0)
        selectLine(GesamtVBMListBox, line);
    GesamtVBMListBoxClick();
}

void TPrinterDetailsForm::DeleteGVBMBitBtnClick()
{
    // Nothing selected and the type with id 1 are both turned away before the question is asked.
    const int line = selectedLine(GesamtVBMListBox);
    const int id = selectedId(GesamtVBMListBox);
    if (line < 0 || id == 1)
        return;
    if (!dialogs().askYesNo(MSG_SUREDELETEA))
        return;
    deleteVBM(*QueryForFunkt, id);
    // takeItem removes the line but leaves the item to the caller, who has to delete it.
    delete GesamtVBMListBox->takeItem(line);
    selectLine(GesamtVBMListBox, line - 1);
    showPrinterVBMListe();
    // aktVBM can still hold the deleted type; loading the line now selected replaces it.
    GesamtVBMListBoxClick();
}
