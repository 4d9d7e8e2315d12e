#include "printerdetails/PrinterDetailsUnit.h"

#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/ConsumableChange.h"
#include "jobs/RoleChoice.h"
#include "platform/Dialogs.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>

bool TPrinterDetailsForm::dropFromCatalogue(QEvent *event)
{
    const QMimeData *data = static_cast<QDropEvent *>(event)->mimeData();
    return data && data->data(catalogueMimeType()) == catalogueMarker();
}

void TPrinterDetailsForm::vbmEinbauen()
{
    // The type installed is the one a press on the catalogue line has shown.
    const auto rolle = getVBMRolle(*QueryForFunkt, aktVBM->rolleId);
    if (installationRefused(*rolle, slotDisplay.ok, aktPrinter->farbDrucker)) {
        dialogs().showMessage(MSG_SUPALREADYINSERTED1 + QLatin1Char('\n') + MSG_SUPALREADYINSERTED2);
        return;
    }
    // Shown only once stored: a refused installation leaves the unit shown.
    auto made = std::make_unique<TPrinterVBM>();
    made->printerId = aktPrinter->id;
    made->vbmId = aktVBM->id;
    made->einbauDatum = nowDateTime();
    made->erfahrungsKapazitaet = aktVBM->seitenKapazitaet;
    savePrinterVBM(*QueryForFunkt, *made, true);
    aktPrinterVBM = std::move(made);
    const int installed = aktPrinterVBM->id;
    showPrinterVBMListe();
    if (const int line = lineWithId(printerVBMLinkListe, installed); line >= 0)
        selectLine(EingebVBMsListBox, line);
    EingebVBMsListBoxClick();
}

void TPrinterDetailsForm::DeleteBitBtnClick()
{
    const int line = selectedLine(EingebVBMsListBox);
    if (line < 0 || line >= printerVBMLinkListe.size())
        return;
    if (!dialogs().askYesNo(MSG_SUREDELETEA))
        return;
    deletePrinterVBM(*QueryForFunkt, getIDFromString(printerVBMLinkListe.at(line)));
    showPrinterVBMListe();
    // The line before the deleted one, or the first; the last when fewer remain.
    selectLine(EingebVBMsListBox, std::min(std::max(line - 1, 0), EingebVBMsListBox->count() - 1));
    EingebVBMsListBoxClick();
}

void TPrinterDetailsForm::ResetBitBtnClick()
{
    // Only the unit selected in this printer's list is changed.
    const int line = selectedLine(EingebVBMsListBox);
    if (line < 0 || line >= printerVBMLinkListe.size())
        return;
    if (!dialogs().askYesNo(MSG_DELETECOUNTER))
        return;
    if (!dialogs().askWarningYesNo(MSG_ATTENTIONBYSUPRESETUSEDSUP + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    EingebVBMsListBoxClick();
    // The unit goes out as it is stored now, with what was booked on it
    // since it was shown.
    vbmWechseln(*QueryForFunkt, getIDFromString(printerVBMLinkListe.at(line)), nowDateTime(), MSG_AUTOCHANGED);
    showVerbrauchteVBMListe();
    showEingebauteVBMRollen();
    EingebVBMsListBoxClick();
}
