#include "printerdetails/PrinterDetailsUnit.h"

#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "platform/Dialogs.h"

#include <QListWidget>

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
