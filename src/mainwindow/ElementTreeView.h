#pragma once

#include <QTreeView>
#include <functional>

// The view of the element tree. It drags the selected nodes and takes the
// drops of its own drags only; what a drag and a drop do is the window's: the
// model moves nothing.
class ElementTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit ElementTreeView(QWidget *parent = nullptr);

    // Runs when a drag of the selected nodes begins; the drag goes on only
    // when it gives true.
    void setDragStart(std::function<bool()> start) { m_dragStart = std::move(start); }

Q_SIGNALS:
    // A drag of this tree moves over it.
    void draggedOver();
    // A drag of this tree is dropped; `node` is the node under the drop
    // point, invalid when there is none.
    void dropped(const QModelIndex &node);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool isOwnDrag(const QDropEvent *event) const;

    std::function<bool()> m_dragStart;
};
