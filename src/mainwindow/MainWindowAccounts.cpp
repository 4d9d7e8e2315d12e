// The account window of the selected element and the reset of all accounts.

#include "ZAMAnalyseMainUnit.h"

#include "Dialogs.h"
#include "GemeinsReceivAnalyserUnit.h"
#include "INIUnit.h"
#include "KontoInfoUnit.h"
#include "ModalWindows.h"
#include "SQLZAMUnit.h"
#include "UnitVariables.h"
#include "ZamWindows.h"

#include <QAction>
#include <QScopeGuard>

int TZAMMainForm::elementArtNormalisieren(int kind)
{
    switch (kind) {
    case eaOutputVirtuell:
        return eaOutput;
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
        return eaPrinter;
    default:
        return kind;
    }
}

void TZAMMainForm::connectAccountHandlers()
{
    connect(ZAMaccount1, &QAction::triggered, this, &TZAMMainForm::ZAMaccount1Click);
    connect(ZAMaccount2, &QAction::triggered, this, &TZAMMainForm::ZAMaccount1Click);
    connect(ResetallZAMaccounts1, &QAction::triggered, this, &TZAMMainForm::ResetallZAMaccounts1Click);
}

void TZAMMainForm::ZAMaccount1Click()
{
    // The account lives only while its window is open.
    const auto release = qScopeGuard([] { aktKonto.reset(); });
    aktKonto = getOrCreateKonto(query(), selectedId(), elementArtNormalisieren(selectedImage()));
    if (aktKonto->id == 0)
        return;
    TKontoInfoForm &window = *m_windows.KontoInfoForm;
    window.setDatabase(ZAMDatabase);
    showModal(window);
}

void TZAMMainForm::ResetallZAMaccounts1Click()
{
    const QString warning = QStringList{MSG_WARNINGALLACCOUNTSRESET, MSG_CONTINUE, MSG_NOTEKONTOEXPL1,
                                        MSG_NOTEKONTOEXPL2, MSG_NOTEKONTOEXPL3, MSG_NOTEKONTOEXPL4}
                                .join(QLatin1Char('\n'));
    if (!dialogs().askYesNo(warning))
        return;
    if (!dialogs().askYesNo(MSG_THATMAKEWRONGRESINREP + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    if (!dialogs().askYesNo(MSG_AREYOUSURE))
        return;
    resetAlleKonten(query());
}
