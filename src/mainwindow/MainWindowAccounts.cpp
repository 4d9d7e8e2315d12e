// The account window of the selected element and the reset of all accounts.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "platform/Dialogs.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "settings/INIUnit.h"
#include "mainwindow/KontoInfoUnit.h"
#include "widgets/ModalWindows.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "mainwindow/ZamWindows.h"

#include <QAction>
#include <QScopeGuard>

// Connects two menu actions to the account window of the selected element and a third to the reset
// of all accounts. The window path loads the account into the shared aktKonto, gives it its paper
// size names, hands the form its database and shows it modally; the scope guard then drops the
// account on every way out. The reset path works on the database alone and opens no account
// window.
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
    // An id of 0 ends the click before the window opens; the guard still clears aktKonto.
    if (aktKonto->id == 0)
        return;
    // The window names the paper sizes of its list.
    setKontoFormatNamen(*aktKonto, query());
    TKontoInfoForm &window = *m_windows.KontoInfoForm;
    window.setDatabase(ZAMDatabase);
    showModal(window);
}

void TZAMMainForm::ResetallZAMaccounts1Click()
{
    const QString warning = QStringList{MSG_WARNINGALLACCOUNTSRESET, MSG_CONTINUE, MSG_NOTEKONTOEXPL1,
                                        MSG_NOTEKONTOEXPL2, MSG_NOTEKONTOEXPL3, MSG_NOTEKONTOEXPL4}
                                .join(QLatin1Char('\n'));
    // Each no returns at once, so resetAlleKonten runs only after three yes answers.
    if (!dialogs().askWarningYesNo(warning))
        return;
    if (!dialogs().askWarningYesNo(MSG_THATMAKEWRONGRESINREP + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    if (!dialogs().askYesNo(MSG_AREYOUSURE))
        return;
    resetAlleKonten(query());
}
