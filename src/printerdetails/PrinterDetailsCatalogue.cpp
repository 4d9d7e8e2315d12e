#include "printerdetails/PrinterDetailsUnit.h"

#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/RoleChoice.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

void TPrinterDetailsForm::showGesamteVBMListe()
{
    GesamtVBMListBox->clear();
    GesamtVBMListBox->addItems(getVBMListe(*QueryForFunkt));
    selectLine(GesamtVBMListBox, 0);
}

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
    // The edit's mask holds a two-digit year.
    const QString date = dateToString(QStringLiteral("dd/mm/yyyy"), datum);
    PreisDatumMaskEdit->setText(date.left(6) + date.right(2));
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
}

void TPrinterDetailsForm::showRolle(const TVBMRolle &rolle)
{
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
    const bool colours = item == 0 || item == 1;
    for (QCheckBox *box : {BlackVBMCheckBox, CyanVBMCheckBox, YellowVBMCheckBox, MagentaVBMCheckBox}) {
        if (!colours)
            box->setChecked(false);
        box->setEnabled(colours);
    }
    MitDrumCheckBox->setVisible(item == 0);
}

void TPrinterDetailsForm::showManufacturerPagePrice(double preis, int kapazitaet)
{
    const std::optional<double> pagePrice = manufacturerPagePrice(preis, kapazitaet);
    HerstellerSeitenPreisLabel->setText(MSG_MANUFACTORERPAGEPRICE + QStringLiteral(": ") + MSG_CURRENCY
                                        + QLatin1Char(' ') + (pagePrice ? formatFixed(*pagePrice, 6) : QStringLiteral("0")));
}
