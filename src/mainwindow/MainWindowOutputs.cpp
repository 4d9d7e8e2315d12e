// What the outputs tab learns from the main window: the element selected in
// the tree; and what it asks of it: to select an output.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "widgets/TRadioGroup.h"

#include <QTreeView>

void TZAMMainForm::connectOutputsTab()
{
    OutputsTabSheet->setElementSource([this]() -> std::optional<AnalysedElement> {
        const QModelIndex node = selectedNode();
        if (!node.isValid())
            return std::nullopt;
        return AnalysedElement{selectedId(), selectedImage(), node.data(Qt::DisplayRole).toString(),
                               DeviceGrouping(Node2RadioGroup->itemIndex())};
    });
    connect(OutputsTabSheet, &OutputsTab::outputSelected, this, &TZAMMainForm::selectOutput);
}

void TZAMMainForm::selectOutput(int id, int kind)
{
    // The rebuild finds the node of the remembered selection.
    selectedNodeKind = kind;
    selectedNodeId = id;
    SpeedButton1Click();
}
