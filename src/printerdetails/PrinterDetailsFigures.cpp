/*
 * Shows the figures of one installed or used-up unit and the state of the printer's eight slots. A
 * click on a unit loads its type, role and unit record, has the figures worked out from them and
 * writes them into the labels. A drum goes on to showEingebauteVBMRollen, which compares aktVBM
 * with aktPrinterVBM, so both must be loaded by then. The pointer pictures double as the record of
 * where the details come from: pointAtUnits sets them and showsUnit reads them.
 */
#include "printerdetails/PrinterDetailsUnit.h"

#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace {

// A bar shows its level from empty to full: a position outside the range is
// held at its end, and a bar without a maximum is empty.
void showLevel(QProgressBar *bar, const BarLevel &level)
{
    // A QProgressBar with the range 0 to 0 shows a running busy sign, so an empty bar gets the
    // range 0 to 1 at 0.
    if (level.maximum <= 0) {
        bar->setRange(0, 1);
        bar->setValue(0);
        return;
    }
    // The range comes first, because setValue ignores a value outside the present range. With a
    // maximum of 5000, a position of 6200 is shown as 5000 and one of -40 as 0.
    bar->setRange(0, level.maximum);
    bar->setValue(std::clamp(level.position, 0, level.maximum));
}

QString currencyText(double value)
{
    // The leading space separates the amount from the colon that the callers put before it.
    return QLatin1Char(' ') + MSG_CURRENCY + QLatin1Char(' ') + formatFixed(value, 6);
}

} // namespace

bool TPrinterDetailsForm::showsUnit() const
{
    // isHidden tells whether the picture itself was hidden; isVisible would also be false as long
    // as the window is not on screen.
    return !ZeigerLinksImage->isHidden();
}

void TPrinterDetailsForm::pointAtUnits(bool units)
{
    ZeigerLinksImage->setVisible(units);
    ZeigerRechtsImage->setVisible(!units);
    ErfahrungSeitenKapLabel->setVisible(units);
}

void TPrinterDetailsForm::showBareCaptions()
{
    // Writes the captions without figures. The click handlers call this before they load anything,
    // so leaving early shows no figures of the item before.
    CountStartDatumLabel->setText(MSG_COUNTSTARTDATE + QLatin1Char(':'));
    RealKlicksLabel->setText(MSG_COUNTCLICK + QLatin1Char(':'));
    GedruckteSeitenLabel->setText(MSG_COUNTSITE + QLatin1Char(':'));
    DurchschnitSWGradLabel->setText(MSG_AVERAGEDENSITY + QLatin1Char(':'));
    SeitenPreisLabel->setText(MSG_PAGEPRICEAKT + QLatin1Char(':'));
    RestKapazitaetLabel->setText(MSG_REMAININGCAPACITY + QLatin1Char(':'));
}

void TPrinterDetailsForm::showEingebauteVBMRollen()
{
    // The drum shown last lights the drum slot alone, when it is one of this
    // printer's units.
    int selectedDrum = 0;
    // aktPrinterVBM stays loaded after other lines or another printer were chosen, so it counts
    // only when type and printer both match. The role is queried last, after the cheap
    // comparisons.
    if (aktPrinterVBM->vbmId == aktVBM->id && aktPrinterVBM->printerId == aktPrinter->id
        && getVBMRolle(*QueryForFunkt, aktVBM->rolleId)->drum)
        selectedDrum = aktPrinterVBM->id;
    const std::vector<InstalledUnit> units =
        readInstalledUnits(*QueryForFunkt, lineTexts(EingebVBMsListBox), printerVBMLinkListe);
    // The leading :: calls the free function, not this method of the same name. The bars shown so
    // far go in as well, so slotDisplay has to keep its value between calls.
    slotDisplay = ::showEingebauteVBMRollen(units, *showPaperSize, selectedDrum, slotDisplay.bars);
    showSlots();
}

void TPrinterDetailsForm::showSlots()
{
    // Both arrays follow the slot order of slotDisplay: the four colours, drum, heating unit, the
    // two others.
    const std::array<QLabel *, slotCount> okImages{BlackOKImage, CyanOKImage, YellowOKImage, MagentaOKImage,
                                                   DrumOKImage, HeizungOKImage, Sonst1OKImage, Sonst2OKImage};
    const std::array<QProgressBar *, slotCount> bars{ProgressBlack, ProgressCyan, ProgressYellow, ProgressMagenta,
                                                     ProgressDrum, ProgressHeizung, ProgressSonst1, ProgressSonst2};
    for (int slot = 0; slot < slotCount; ++slot) {
        okImages[slot]->setVisible(slotDisplay.ok[slot]);
        showLevel(bars[slot], slotDisplay.bars[slot]);
    }
    // No drum shown, no number: not even that of the printer shown before.
    DrumNrLabel->setText(slotDisplay.drumNummer ? QString::number(*slotDisplay.drumNummer) : QString());
    SeitenPreisGesLabel->setText(MSG_PAGEPRICEAKT + QStringLiteral(": ") + MSG_CURRENCY + QLatin1Char(' ')
                                 + formatGeneral(slotDisplay.summe));
}

void TPrinterDetailsForm::EingebVBMsListBoxClick()
{
    pointAtUnits(true);
    DeleteBitBtn->setEnabled(true);
    ResetBitBtn->setEnabled(true);
    VBMDetailsGroupBox->setEnabled(true);
    showBareCaptions();
    ErfahrungSeitenKapLabel->setText(MSG_EXPERCAPACITY + QLatin1Char(':'));

    const int line = selectedLine(EingebVBMsListBox);
    if (line < 0) {
        // Nothing to delete or change either.
        VBMDetailsGroupBox->setEnabled(false);
        DeleteBitBtn->setEnabled(false);
        ResetBitBtn->setEnabled(false);
        return;
    }
    InstalledUnit u;
    // The line's text names the type, not the unit. The same type can be installed twice, so the
    // unit's own id comes from printerVBMLinkListe.
    aktVBM = getVBM(*QueryForFunkt, getIDFromString(EingebVBMsListBox->item(line)->text()));
    u.vbm = *aktVBM;
    u.rolle = *getVBMRolle(*QueryForFunkt, u.vbm.rolleId);
    showVBM(u.vbm, u.rolle);
    // The link list runs parallel to the lines of the list box; a line beyond its end gives the id
    // 0.
    const int unitId = line < printerVBMLinkListe.size() ? getIDFromString(printerVBMLinkListe.at(line)) : 0;
    aktPrinterVBM = getPrinterVBM(*QueryForFunkt, unitId);
    u.unit = *aktPrinterVBM;
    ErfahrungSeitenKapLabel->setText(MSG_EXPERCAPACITY + QLatin1Char(':') + QString::number(u.unit.erfahrungsKapazitaet));

    const UnitFigures f = unitFigures(u, *showPaperSize);
    CountStartDatumLabel->setText(MSG_COUNTSTARTDATE + QLatin1Char(':') + dateTimeText(u.unit.einbauDatum));
    RealKlicksLabel->setText(MSG_COUNTCLICK + QLatin1Char(':') + QString::number(u.unit.klicks));
    GedruckteSeitenLabel->setText(MSG_COUNTSITE + QLatin1Char(':') + QString::number(f.printedPages));
    DurchschnitSWGradLabel->setText(MSG_AVERAGEDENSITY + QLatin1Char(':') + formatFixed(f.coverage, 6));
    SeitenPreisLabel->setText(MSG_PAGEPRICEAKT + QLatin1Char(':') + currencyText(f.pagePrice));
    // The percentage is what remains: 30 percent used is written as (70%).
    RestKapazitaetLabel->setText(MSG_REMAININGCAPACITY + QLatin1Char(':') + QString::number(roundToInt(f.rest))
                                 + QLatin1Char(' ') + MSG_PAGES + QStringLiteral(" (")
                                 + QString::number(100 - f.usedPercent) + QStringLiteral("%)"));
    // Kept as worked out, while the label shows six decimals.
    aktDurchschnittSWGrad = f.coverage;
    showManufacturerPagePrice(u.vbm.preis, u.vbm.seitenKapazitaet);
    // A drum shown is the drum that the drum slot shows.
    if (u.rolle.drum)
        showEingebauteVBMRollen();
}

void TPrinterDetailsForm::VerbrVBMListBoxClick()
{
    pointAtUnits(true);
    DeleteBitBtn->setEnabled(false);
    ResetBitBtn->setEnabled(false);
    // The locked group also locks Save. aktVBM still holds an earlier type here, which the values
    // of the used-up unit must not overwrite.
    VBMDetailsGroupBox->setEnabled(false);
    showBareCaptions();

    const int id = selectedId(VerbrVBMListBox);
    if (selectedLine(VerbrVBMListBox) < 0)
        return;
    aktVBMVerbraucht = getVBMVerbraucht(*QueryForFunkt, id);
    // The values come from the unit's own record; the type is not loaded and aktVBM stays as it
    // is.
    const TVBMVerbraucht &t = *aktVBMVerbraucht;
    BezeichnungEdit->setText(t.bezeichnung.str());
    HerstellerNrEdit->setText(t.herstellerNr.str());
    PreisEdit->setText(formatGeneral(t.kalkPreis));
    showPreisDatum(t.preisDatum);
    SeitenKapEdit->setText(QString::number(t.kalkKapazitaet));
    SWGradEdit->setText(formatGeneral(t.swGrad));
    // With no capacity by experience to show, the label carries the remark on the unit.
    ErfahrungSeitenKapLabel->setText(t.bemerkung.str());
    showHerstellerOf(t.herstellerId);
    const auto rolle = getVBMRolle(*QueryForFunkt, t.rolleId);
    showRolle(*rolle);

    const UsedUpFigures f = usedUpFigures(t, *rolle, *showPaperSize);
    CountStartDatumLabel->setText(MSG_INSTALLDATE + QLatin1Char(':') + dateTimeText(t.einbauDatum));
    RealKlicksLabel->setText(MSG_COUNTCLICK + QLatin1Char(':') + QString::number(t.klicks));
    GedruckteSeitenLabel->setText(MSG_COUNTSITE + QLatin1Char(':') + QString::number(f.pages));
    DurchschnitSWGradLabel->setText(MSG_AVERAGEDENSITY + QLatin1Char(':') + formatFixed(f.coverage, 6));
    SeitenPreisLabel->setText(MSG_AVERAGEPAGEPRICE + QLatin1Char(':') + currencyText(f.averagePagePrice));
    // The label of the remaining capacity carries the date of removal here; showBareCaptions gives
    // it back its own caption.
    RestKapazitaetLabel->setText(MSG_DEINSTALLDATE + QLatin1Char(':') + dateTimeText(t.ausbauDatum));
    // The edits show the calculated price and capacity, while this line uses the record's other
    // pair, preis and seitenKapazitaet.
    showManufacturerPagePrice(t.preis, t.seitenKapazitaet);
}
