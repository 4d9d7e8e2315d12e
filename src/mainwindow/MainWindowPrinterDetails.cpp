// The printer details window of the selected printer node.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "data/UnitVariables.h"
#include "mainwindow/OutputsTab.h"
#include "mainwindow/ZamWindows.h"
#include "printerdetails/PrinterDetailsUnit.h"
#include "widgets/ModalWindows.h"

#include <QAction>
#include <QTreeView>

// A double click and the two menu actions share one handler. It takes no index or action and works
// from the current selection, so the three ways in cannot differ.
void TZAMMainForm::connectPrinterDetailsHandlers()
{
    connect(TreeView1, &QTreeView::doubleClicked, this, &TZAMMainForm::TreeView1DblClick);
    connect(PrinterSUPs1, &QAction::triggered, this, &TZAMMainForm::TreeView1DblClick);
    connect(PrinterSUPs2, &QAction::triggered, this, &TZAMMainForm::TreeView1DblClick);
}

void TZAMMainForm::TreeView1DblClick()
{
    OutputsTabSheet->disableSave();
    TreeView1Click();
    const int image = selectedImage();
    // Three images stand for a printer, by its virtual and cost calculation flags; with another
    // image selected, no window opens.
    if (image != eaPrinter && image != eaPrinterVirtuell && image != eaPrinterKostenRechnung)
        return;
    TPrinterDetailsForm &window = *m_windows.PrinterDetailsForm;
    window.setDatabase(ZAMDatabase);
    showModal(window);

    // The window may have made the printer ready for cost calculation.
    const TZAMPrinter &p = *aktPrinter;
    // The node gets its new text and image in place, without a rebuild of the tree. p refers into
    // aktPrinter, so its last use comes before TreeView1Click runs again.
    renameSelectedNode(idTextEintrag(p.id, p.bezeichnung), printerImage(p.virtuell, p.kostenRechnungBereit));
    TreeView1Click();
}
