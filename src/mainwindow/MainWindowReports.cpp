// The Reports tab: the seven list reports as PDF, HTML or preview; the
// writer's print event, which draws the outputs report for the outputs tab.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/UnitVariables.h"
#include "mainwindow/OutputsTab.h"
#include "mainwindow/ZamWindows.h"
#include "reports/PreviewUnit.h"
#include "reports/ZAMReportUnit.h"
#include "widgets/ModalWindows.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

void TZAMMainForm::connectReportHandlers()
{
    // The writer passed to the callback can be ignored, because runReport generates with this same
    // member RvNDRWriter1.
    RvNDRWriter1.onPrint = [this](ReportWriter &) { RvNDRWriter1Print(); };
    OutputsTabSheet->setReportRun([this](bool html, bool pdf, const QString &name) { runReport(html, pdf, name); });
    const std::pair<QPushButton *, int> buttons[] = {
        {showAllPrntsBtn, rtPrinters},     {showAllPrnsWSUPsBtn, rtPrintersWsups},
        {showAllPrnsWUsedSUPsBtn, rtPrintersWUsedSups}, {showAllCompsBtn, rtComputers},
        {showUserGroupsBtn, rtUsersWgroups}, {showAllCostCntrsBtn, rtCostcentres},
        {showAllRomBulLocBitBtn, rtLocBuildRoom},
    };
    // The code is copied into the lambda: the binding refers to the local table, which is gone
    // once this method returns.
    for (const auto &[button, code] : buttons)
        connect(button, &QPushButton::clicked, this, [this, code = code] { listReportClick(code); });
    connect(CheckBox2, &QCheckBox::toggled, this, &TZAMMainForm::CheckBox2Click);
    connect(TreeRefRepsCheckBox, &QCheckBox::toggled, this, &TZAMMainForm::TreeRefRepsCheckBoxClick);
}

// With neither flag set the report is a preview. If none of the three buttons is checked, both
// flags keep the values the caller gave them.
void TZAMMainForm::reportTypeSetzen(bool &pdf, bool &html)
{
    if (PreviewRDBtn->isChecked()) {
        pdf = false;
        html = false;
    }
    if (pdfRDBtn->isChecked()) {
        pdf = true;
        html = false;
    }
    if (htmlRDBtn->isChecked()) {
        pdf = false;
        html = true;
    }
    // Leaving the outputs mode makes RvNDRWriter1Print draw the list report; otherwise a mode left
    // on by the outputs tab would win over reportTyp.
    OutputsTabSheet->clearOutputsReportModus();
}

void TZAMMainForm::listReportClick(int code)
{
    bool pdf = false;
    bool html = false;
    reportTypeSetzen(pdf, html);
    // reportTyp has to be set before the run, since the print event takes the report from this
    // member and not from an argument.
    reportTyp = code;
    runReport(html, pdf, reportName(code));
}

void TZAMMainForm::runReport(bool html, bool pdf, const QString &name)
{
    // The preview is generated into the scroll box first and shown afterwards. For PDF or HTML the
    // window stays closed. The outputs tab comes through here too.
    reportNDRGenerate(html, pdf, name, RvNDRWriter1, m_windows.PreviewForm->ScrollBox1);
    if (!pdf && !html)
        showModal(*m_windows.PreviewForm);
}

void TZAMMainForm::RvNDRWriter1Print()
{
    if (OutputsTabSheet->isOutputsReportModus())
        OutputsTabSheet->processOutputsReportGenerate(RvNDRWriter1);
    else
        printReportByType(reportTyp, RvNDRWriter1, query());
}

void TZAMMainForm::CheckBox2Click()
{
    defaultsEinbeziehen = CheckBox2->isChecked();
}

// When checked, the handler of a tree click runs at once, without waiting for the next selection;
// when unchecked, the nine flags passed no longer depend on the node.
void TZAMMainForm::TreeRefRepsCheckBoxClick()
{
    if (TreeRefRepsCheckBox->isChecked())
        TreeView1Click();
    else
        einAusschaltenReportButtons(true, true, true, true, true, true, true, true, true);
}
