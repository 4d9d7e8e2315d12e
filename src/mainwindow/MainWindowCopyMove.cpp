// Copy and move of elements through the copy buffer, by the menus or by
// dragging nodes onto another node; and the tree's context menu.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "data/UnitVariables.h"
#include "mainwindow/ElementTreeModel.h"
#include "mainwindow/OutputsTab.h"
#include "platform/Dialogs.h"
#include "settings/INIUnit.h"

#include <QAction>
#include <QMenu>

// Moves elements in two steps that share kopierPuffer: Copy1Click fills it from the selection, and
// Move1Click assigns its content to the selected node. Dragging reuses both steps, with the copy
// at the start of the drag and the move at the drop. The tree is rebuilt after a move, so it shows
// what the database holds.
void TZAMMainForm::connectCopyMoveHandlers()
{
    connect(Copy1, &QAction::triggered, this, &TZAMMainForm::Copy1Click);
    connect(Copy2, &QAction::triggered, this, &TZAMMainForm::Copy1Click);
    connect(Move1, &QAction::triggered, this, &TZAMMainForm::Move1Click);
    connect(Move2, &QAction::triggered, this, &TZAMMainForm::Move1Click);
    TreeView1->setDragStart([this] { return TreeView1StartDrag(); });
    connect(TreeView1, &ElementTreeView::draggedOver, this, &TZAMMainForm::TreeView1DragOver);
    connect(TreeView1, &ElementTreeView::dropped, this, &TZAMMainForm::TreeView1DragDrop);
    connect(TreeView1, &QWidget::customContextMenuRequested, this, &TZAMMainForm::TreeView1ContextPopup);
}

void TZAMMainForm::Copy1Click()
{
    switch (kopierPuffer.copy(selectedElements())) {
    case CopyBuffer::Copy::copied:
        break;
    case CopyBuffer::Copy::kindsDiffer:
        dialogs().showMessage(MSG_DIFFELEMENTSCANNOTCOPYBUFFER);
        break;
    case CopyBuffer::Copy::cannotMove:
        dialogs().showMessage(MSG_MAINELEMCANNOTBEMOVED);
        break;
    }
}

void TZAMMainForm::Move1Click()
{
    if (kopierPuffer.isEmpty()) {
        dialogs().showMessage(MSG_BUFFEREMPTY);
        return;
    }
    const QModelIndex target = selectedNode();
    // Without a chosen node the elements have nowhere to go.
    if (!target.isValid()) {
        dialogs().showMessage(cannotBeAssignedText(kopierPuffer.art()));
        return;
    }
    // The id is parsed from the node's display text and the kind comes from selectedImage(), so
    // the target must still be the selected node here.
    const TreeElement parent{getIDFromString(target.data(Qt::DisplayRole).toString()), selectedImage()};
    if (kopierPuffer.moveTo(query(), parent) == CopyBuffer::Move::cannotBeAssigned)
        dialogs().showMessage(cannotBeAssignedText(kopierPuffer.art()));
    // The rebuild also follows a refused move, once its message is closed.
    SpeedButton1Click();
}

bool TZAMMainForm::TreeView1StartDrag()
{
    Copy1Click();
    // A refused copy has said why; there is nothing to drag.
    if (kopierPuffer.isEmpty())
        return false;
    // The copied elements stay in kopierPuffer, so the move no longer needs the selection.
    TreeView1->selectionModel()->clearSelection();
    return true;
}

void TZAMMainForm::TreeView1DragOver()
{
    OutputsTabSheet->disableSave();
}

void TZAMMainForm::TreeView1DragDrop(const QModelIndex &node)
{
    OutputsTabSheet->disableSave();
    // A drop beside the nodes moves nothing and leaves the buffer filled.
    if (!node.isValid())
        return;
    // Must come before Move1Click, which takes its target from the selected node.
    selectNode(node);
    Move1Click();
    SpeedButton1Click();
}

void TZAMMainForm::TreeView1ContextPopup(const QPoint &pos)
{
    OutputsTabSheet->disableSave();
    const QModelIndex node = TreeView1->indexAt(pos);
    // A right click beside the nodes keeps the selection and still opens the menu.
    if (node.isValid()) {
        selectNode(node);
        TreeView1Click();
    }
    PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(pos));
}
