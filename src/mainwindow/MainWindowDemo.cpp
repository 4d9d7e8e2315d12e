// The demonstration buttons: a simulated print job and the demonstration windows.

#include "ZAMAnalyseMainUnit.h"

#include "ClientSimulation.h"
#include "Dialogs.h"
#include "JobIntake.h"
#include "ModalWindows.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UnitVariables.h"
#include "ZamWindows.h"

void TZAMMainForm::Button1Click()
{
    showModal(*m_windows.Form1);
    if (demoRouting)
        dialogs().showMessage(routingSampleText());
    if (demoCostControl && !dialogs().askYesNo(costControlQuestion()))
        return;
    const TVBM standardVBM;
    TJobIntake(query()).zamDBzuordnung(simulatedJobRecord(), standardVBM);
    SpeedButton1Click();
}

void TZAMMainForm::Button2Click()
{
    showModal(*m_windows.Form4);
}

void TZAMMainForm::Button3Click()
{
    showModal(*m_windows.Form3);
}
