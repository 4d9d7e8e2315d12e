// The demonstration buttons: a simulated print job and the demonstration windows.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "jobs/ClientSimulation.h"
#include "platform/Dialogs.h"
#include "jobs/JobIntake.h"
#include "widgets/ModalWindows.h"
#include "demo/ClientWindow.h"
#include "demo/InstallationWindow.h"
#include "demo/WorkPrincipleAnimation.h"
#include "data/UnitVariables.h"
#include "mainwindow/ZamWindows.h"

// Sends a simulated print job through TJobIntake and then rebuilds the tree, after optional
// routing and cost control messages; the other two buttons just open a demonstration window.
void TZAMMainForm::Button1Click()
{
    showModal(*m_windows.Form1);
    if (demoRouting)
        dialogs().showMessage(routingSampleText());
    // The question appears only with demoCostControl set; a no ends here, before the job reaches
    // the intake.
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
