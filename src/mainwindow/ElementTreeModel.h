#pragma once

#include "jobs/TreeShape.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QItemSelectionModel>
#include <QList>
#include <functional>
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

    // What a node shows: its text and its image.
    struct Shown
    {
        QString text;
        int image = 0;
    };
    // Gives what the nodes of these element ids show, in the order of the ids.
    using ShownSource = std::function<std::vector<Shown>(const QList<qint64> &ids)>;
    void setShownSource(ShownSource source) { m_shownSource = std::move(source); }
    // Adds a node of which only the element id is known yet: its text and
    // image come from the source when they are first asked for, together
    // with those of the waiting siblings after it. A tree of a great many
    // nodes is built without reading what it does not show.
    int appendWaiting(int parent, qint64 id);

    QString text(int node) const;
    int image(int node) const;
    // The element's id: the number before the first colon of the text, or the
    // id a waiting node was added with.
    qint64 id(int node) const;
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
        qint64 waitingId = 0; // the element id while text and image are not read
        bool waiting = false;
        std::vector<int> children;
    };

    void clearNodes();
    QByteArray dragMark() const;
    // Reads what the node and the waiting siblings after it show.
    const Node &shown(int node) const;

    static constexpr int shownAtOnce = 128;

    mutable std::vector<Node> m_nodes;
    QList<QIcon> m_images;
    ShownSource m_shownSource;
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
