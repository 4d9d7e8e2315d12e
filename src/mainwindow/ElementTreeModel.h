#pragma once

#include "jobs/TreeShape.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QItemSelectionModel>
#include <QList>
#include <vector>

// The element tree of the main window: nodes of a text and an image index
// (the element's kind) in a flat array, light enough for hundreds of
// thousands of outputs. Nodes are addressed by their number; 0 is the
// invisible root above the top level.
class ElementTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int root = 0;
    // The node's image index, beside its icon.
    static constexpr int ImageIndexRole = Qt::UserRole;

    // `images` are the pictures of the image indexes.
    ElementTreeModel(QList<QIcon> images, QObject *parent = nullptr);

    // A rebuild empties the tree and fills it with append(); views see the
    // new tree only when it ends.
    void beginRebuild();
    void endRebuild();
    // Makes room for `count` more children of `parent`.
    void reserve(int parent, int count);
    // Adds a node as the last child of `parent` and gives its number; views
    // see it at once when no rebuild runs.
    int append(int parent, QString text, int image);

    // Gives an existing node another text and image.
    void setNode(int node, QString text, int image);

    QString text(int node) const { return m_nodes[node].text; }
    int image(int node) const { return m_nodes[node].image; }
    int parentNode(int node) const { return m_nodes[node].parent; }
    const std::vector<int> &children(int node) const { return m_nodes[node].children; }
    bool isEmpty() const { return m_nodes[root].children.empty(); }

    QModelIndex indexOf(int node) const;
    // The node of an index; the root for an invalid one.
    static int nodeOf(const QModelIndex &index);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // A drag of nodes carries their texts, marked with the model they come
    // from, so that the tree tells its own drags from any other.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    bool isOwnDrag(const QMimeData *data) const;
    // Drops are the window's to handle: the model itself moves nothing.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &) const override
    {
        return isOwnDrag(data);
    }
    bool dropMimeData(const QMimeData *, Qt::DropAction, int, int, const QModelIndex &) override { return false; }

private:
    struct Node
    {
        QString text;
        int image = 0;
        int parent = root;
        int row = 0;
        std::vector<int> children;
    };

    void clearNodes();
    QByteArray dragMark() const;

    std::vector<Node> m_nodes;
    QList<QIcon> m_images;
    bool m_rebuilding = false;
};

// Selection among siblings only: a selection that reaches nodes of another
// parent than the current node's drops them, and replaces a selection made
// under another parent.
class SiblingSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
};
