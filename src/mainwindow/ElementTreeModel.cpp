/*
 * Serves a tree to Qt's views from one flat vector in which a node's number is its position, and
 * that number travels as the internal id of a QModelIndex. Nodes come in through append(), either
 * complete or waiting with just an id; text(), image() and data() go through shown(), which
 * fetches waiting nodes in batches on first use, which is why m_nodes is mutable. Nodes are not
 * removed singly, so numbers hold until the next rebuild. The selection model at the end keeps a
 * selection under one parent.
 */
#include "mainwindow/ElementTreeModel.h"

#include "data/Conversions.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

const QString nodesFormat = QStringLiteral("application/x-zamolin-tree-nodes");
const QString markFormat = QStringLiteral("application/x-zamolin-tree-source");

} // namespace

ElementTreeModel::ElementTreeModel(QList<QIcon> images, QObject *parent)
    : QAbstractItemModel(parent), m_images(std::move(images))
{
    clearNodes();
}

void ElementTreeModel::clearNodes()
{
    m_nodes.clear();
    // The root is made again at once as number 0, since adding or looking up top-level nodes reads
    // m_nodes[root].
    m_nodes.emplace_back();
}

void ElementTreeModel::beginRebuild()
{
    beginResetModel();
    // While this is set, append() sends no row signals; the model reset already covers the new
    // nodes.
    m_rebuilding = true;
    clearNodes();
}

void ElementTreeModel::endRebuild()
{
    m_rebuilding = false;
    endResetModel();
}

void ElementTreeModel::reserve(int parent, int count)
{
    m_nodes.reserve(m_nodes.size() + count);
    // Taken after the reserve above, which may move the nodes and would leave an earlier reference
    // dangling.
    std::vector<int> &siblings = m_nodes[parent].children;
    siblings.reserve(siblings.size() + count);
}

int ElementTreeModel::append(int parent, QString text, int image)
{
    const int node = int(m_nodes.size());
    const int row = int(m_nodes[parent].children.size());
    if (!m_rebuilding)
        beginInsertRows(indexOf(parent), row, row);
    Node &added = m_nodes.emplace_back();
    added.text = std::move(text);
    added.image = image;
    added.parent = parent;
    added.row = row;
    // The parent is looked up afresh by number because emplace_back may have moved the nodes.
    m_nodes[parent].children.push_back(node);
    if (!m_rebuilding)
        endInsertRows();
    return node;
}

void ElementTreeModel::setNode(int node, QString text, int image)
{
    m_nodes[node].text = std::move(text);
    m_nodes[node].image = image;
    // A waiting node given its text here no longer needs the source; left waiting, it would be
    // overwritten at the next shown().
    m_nodes[node].waiting = false;
    const QModelIndex changed = indexOf(node);
    Q_EMIT dataChanged(changed, changed);
}

int ElementTreeModel::appendWaiting(int parent, qint64 id)
{
    const int node = append(parent, QString(), 0);
    m_nodes[node].waitingId = id;
    m_nodes[node].waiting = true;
    return node;
}

QString ElementTreeModel::text(int node) const
{
    return shown(node).text;
}

int ElementTreeModel::image(int node) const
{
    return shown(node).image;
}

qint64 ElementTreeModel::id(int node) const
{
    const Node &n = m_nodes[node];
    // A waiting node answers from waitingId, so asking for an id triggers no read.
    return n.waiting ? n.waitingId : getIDFromString(n.text);
}

const ElementTreeModel::Node &ElementTreeModel::shown(int node) const
{
    if (!m_nodes[node].waiting)
        return m_nodes[node];
    const std::vector<int> &siblings = m_nodes[m_nodes[node].parent].children;
    std::vector<int> batch;
    QList<qint64> ids;
    // The batch starts at the node itself, so that one is sure to be filled, while earlier
    // siblings keep waiting. Of 300 waiting siblings, asking for row 100 reads rows 100 to 227.
    for (size_t row = size_t(m_nodes[node].row); row < siblings.size() && batch.size() < shownAtOnce; ++row) {
        if (!m_nodes[siblings[row]].waiting)
            continue;
        batch.push_back(siblings[row]);
        ids << m_nodes[siblings[row]].waitingId;
    }
    const std::vector<Shown> read = m_shownSource ? m_shownSource(ids) : std::vector<Shown>();
    for (size_t i = 0; i < batch.size(); ++i) {
        Node &n = m_nodes[batch[i]];
        // Ids beyond the end of the answer, or all of them without a source, get a text made from
        // the id, such as "42:" for 42, from which id() still reads the number. Clearing the
        // waiting flag keeps them from being asked for again.
        if (i < read.size()) {
            n.text = read[i].text;
            n.image = read[i].image;
        } else {
            n.text = QString::number(n.waitingId) + QLatin1Char(':');
        }
        n.waiting = false;
    }
    return m_nodes[node];
}

QModelIndex ElementTreeModel::indexOf(int node) const
{
    if (node == root)
        return {};
    return createIndex(m_nodes[node].row, 0, quintptr(node));
}

int ElementTreeModel::nodeOf(const QModelIndex &index)
{
    return index.isValid() ? int(index.internalId()) : root;
}

QModelIndex ElementTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const std::vector<int> &siblings = m_nodes[nodeOf(parent)].children;
    if (column != 0 || row < 0 || row >= int(siblings.size()))
        return {};
    return createIndex(row, 0, quintptr(siblings[row]));
}

QModelIndex ElementTreeModel::parent(const QModelIndex &child) const
{
    return child.isValid() ? indexOf(m_nodes[nodeOf(child)].parent) : QModelIndex();
}

int ElementTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(m_nodes[nodeOf(parent)].children.size());
}

int ElementTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool ElementTreeModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant ElementTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Other roles, such as tooltips or fonts, leave here before shown(), so they cause no read
    // from the source.
    if (role != Qt::DisplayRole && role != Qt::DecorationRole && role != ImageIndexRole)
        return {};
    const Node &node = shown(nodeOf(index));
    switch (role) {
    case Qt::DisplayRole:
        return node.text;
    case Qt::DecorationRole:
        return node.image >= 0 && node.image < m_images.size() ? m_images.at(node.image) : QVariant();
    case ImageIndexRole:
        return node.image;
    default:
        return {};
    }
}

Qt::ItemFlags ElementTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QStringList ElementTreeModel::mimeTypes() const
{
    return {nodesFormat};
}

QMimeData *ElementTreeModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList texts;
    for (const QModelIndex &index : indexes)
        texts << text(nodeOf(index));
    auto *data = new QMimeData;
    data->setData(nodesFormat, texts.join(QLatin1Char('\n')).toUtf8());
    data->setData(markFormat, dragMark());
    return data;
}

bool ElementTreeModel::isOwnDrag(const QMimeData *data) const
{
    // A drag without this format gives empty data, which cannot equal the mark, as that contains a
    // colon.
    return data && data->data(markFormat) == dragMark();
}

QByteArray ElementTreeModel::dragMark() const
{
    // This model in this process: another program's drag, or one of another
    // running analyser, is not taken.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(this));
}

void SiblingSelectionModel::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    // An empty selection has no first range to take a parent from, yet its command may still clear
    // the old selection.
    if (selection.isEmpty()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    // One range is a node chosen on its own (the current node moves there
    // only afterwards); several come from a span that the current node ends.
    const QModelIndex current = currentIndex();
    const QModelIndex parent =
        selection.size() == 1 || !current.isValid() ? selection.first().parent() : current.parent();
    QItemSelection siblings;
    for (const QItemSelectionRange &range : selection) {
        if (range.parent() == parent)
            siblings.append(range);
    }
    const QItemSelection &selected = this->selection();
    // Without the added Clear, a command that extends or toggles would keep nodes of the former
    // parent selected beside the new ones.
    if (!selected.isEmpty() && selected.first().parent() != parent)
        command |= QItemSelectionModel::Clear;
    QItemSelectionModel::select(siblings, command);
}
