#include "mainwindow/ElementTreeView.h"

#include "mainwindow/ElementTreeModel.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

ElementTreeView::ElementTreeView(QWidget *parent) : QTreeView(parent)
{
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

void ElementTreeView::startDrag(Qt::DropActions)
{
    // The start may clear the selection: what the drag carries is taken first.
    const QModelIndexList nodes = selectionModel()->selectedIndexes();
    if (nodes.isEmpty() || (m_dragStart && !m_dragStart()))
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(model()->mimeData(nodes));
    const QIcon icon = nodes.first().data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(iconSize(), devicePixelRatioF()));
    drag->exec(Qt::MoveAction);
}

bool ElementTreeView::isOwnDrag(const QDropEvent *event) const
{
    const auto *tree = qobject_cast<const ElementTreeModel *>(model());
    return tree && tree->isOwnDrag(event->mimeData());
}

void ElementTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    QTreeView::dragEnterEvent(event);
    event->acceptProposedAction();
}

void ElementTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // Scrolls near the edges and marks the node under the mouse.
    QTreeView::dragMoveEvent(event);
    Q_EMIT draggedOver();
    // Taken wherever the mouse is; a drop beside every node does nothing.
    event->acceptProposedAction();
}

void ElementTreeView::dropEvent(QDropEvent *event)
{
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    Q_EMIT dropped(indexAt(event->position().toPoint()));
}
