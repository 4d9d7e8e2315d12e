// The element tree of the main window: its six shapes, the manufacturer
// filter, the rebuild that finds the remembered selection again, and the
// manufacturer lists.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "base/Errors.h"
#include "data/Conversions.h"
#include "mainwindow/ElementTreeModel.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "data/SQLZAMUnit.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

namespace {

// Every rebuild ends, even when a list cannot be read: the view then shows
// what was built so far.
class TreeRebuild
{
public:
    // The rebuild lasts exactly as long as this object: the destructor also runs when an exception
    // leaves the function that builds the tree.
    explicit TreeRebuild(ElementTreeModel &model) : m_model(model) { m_model.beginRebuild(); }
    ~TreeRebuild() { m_model.endRebuild(); }
    // A copy would end the same rebuild a second time.
    TreeRebuild(const TreeRebuild &) = delete;
    TreeRebuild &operator=(const TreeRebuild &) = delete;

private:
    // Only a reference, so the model must outlive the guard.
    ElementTreeModel &m_model;
};

} // namespace

// Builds the shape chosen by the two radio groups and then selects the node that matches
// selectedNodeId and selectedNodeKind. Those two members must be set before the call, as
// selectOutput does. The nodes are compared while they are added, so no second walk through the
// tree is needed.
void TZAMMainForm::showZAMTree()
{
    // The refresh picture behind the tree shows at once: the event loop waits for the rebuild.
    TreeView1->hide();
    TreeView1->parentWidget()->repaint(TreeView1->geometry());
    OutputsTabSheet->hideCancelButton();
    OutputsTabSheet->disableSave();

    // The root stands for no match, since it is not a node that can be selected. Without this
    // reset the node number of the former tree could be taken for a match.
    m_matchedNode = ElementTreeModel::root;
    const int top = Node1RadioGroup->itemIndex();
    const int devices = Node2RadioGroup->itemIndex();
    // The device choice picks the shape only when the first group is on none. For locations and
    // cost centres it is read further down, by showDeviceLevel, and user groups set it to none.
    if (top == 0 && devices == devicesNone)
        showTreeOutputsHauptNode();
    else if (top == 0 && devices == devicesPrinters)
        showTreePrinterHauptNode();
    else if (top == 0 && devices == devicesComputers)
        showTreeComputerHauptNode();
    else if (top == 1)
        showTreeStandortHauptNode();
    else if (top == 2)
        showTreeKostenstelleHauptNode();
    else if (top == 3)
        showTreeUserGroupHauptNode();
    // The rebuild has ended by now, because its guard lived in the function that built the shape,
    // so the index is taken from the finished model. Without a match nothing is selected here;
    // SpeedButton1Click then falls back on the first node.
    if (m_matchedNode != ElementTreeModel::root)
        selectNode(treeModel->indexOf(m_matchedNode));

    setTreeMenusEnabled(!treeModel->isEmpty());
    TreeView1->show();
}

// With an empty tree there is no node to edit or show, so the entries that need one are switched
// off. The New items stay as they are: they are how a first element can be added.
void TZAMMainForm::setTreeMenusEnabled(bool enabled)
{
    Delete1->menuAction()->setEnabled(enabled);
    editItems->setEnabled(enabled);
    Nodedetails1->menuAction()->setEnabled(enabled);
    nodeDetailsItems->setEnabled(enabled);
    for (QAction *item : {Delete3, Copy2, Move2, PrinterSUPs2, ZAMaccount2})
        item->setEnabled(enabled);
}

// Adds the items below parent, depth first: a node is appended, compared with the remembered
// selection, and then children adds its whole subtree before the next sibling follows. The items
// come by value so that their texts can be moved into the model.
void TZAMMainForm::addNodes(int parent, QStringList items, int kind, const ChildLevel &children)
{
    treeModel->reserve(parent, int(items.size()));
    for (QString &item : items) {
        int image = kind;
        if (kind == eaPrinter) {
            // The item ends with its flags ready for cost calculation and virtual.
            const bool virtuell = hatFlagEins(item);
            // The flags are read from the end, so the virtual flag comes first and the cost
            // calculation flag second. Swapping the two calls would swap their meaning and give
            // printers the wrong image.
            const bool kostenRechnung = hatFlagEins(item);
            image = printerImage(virtuell, kostenRechnung);
        }
        // The text is moved away here, so the flags have to be read before.
        const int node = treeModel->append(parent, std::move(item), image);
        nodeSelectCheck(node);
        // An empty function means that the level has no children.
        if (children)
            children(node);
    }
}

// Only the ids are stored, and the nodes wait for their text until they are shown. A tree with
// many outputs is therefore built without reading an item for each.
void TZAMMainForm::addOutputNodes(int parent, const QList<qint64> &outputIds)
{
    treeModel->reserve(parent, int(outputIds.size()));
    for (qint64 id : outputIds)
        nodeSelectCheck(treeModel->appendWaiting(parent, id));
}

void TZAMMainForm::readOutputNodesWhenShown()
{
    // An output node's item (its text, and its image by the virtual flag) is
    // read when the node is first shown. The reads have a query of their own:
    // a node may be painted while a routine works with the window's query.
    treeModel->setShownSource([this](const QList<qint64> &ids) {
        // After a failed read the list stays empty and the ids get the substitute text below. The
        // two exceptions are caught here because the call can come from painting, where no caller
        // could deal with them.
        QStringList items;
        try {
            TQuery q(ZAMDatabase);
            items = getOutputItems(q, ids);
        } catch (const ZamError &) {
        } catch (const SilentAbort &) {
        }
        std::vector<ElementTreeModel::Shown> shown;
        shown.reserve(size_t(ids.size()));
        // Items and ids are paired by position, and the model gets one entry for each id. So
        // getOutputItems must leave an empty item for an output it does not find; value() also
        // gives an empty text past the end of a short list.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            QString item = items.value(i);
            // An output removed since the rebuild (or not readable) keeps its id.
            if (item.isEmpty()) {
                // Output 42, for example, is shown as 42: with the image of an ordinary output.
                shown.push_back({QString::number(ids.at(i)) + QLatin1Char(':'), eaOutput});
                continue;
            }
            // The flag is read before the item is stored, as with the printers in addNodes.
            const int image = hatFlagEins(item) ? eaOutputVirtuell : eaOutput;
            shown.push_back({item, image});
        }
        return shown;
    });
}

// The id alone does not identify a node: printer 5 and computer 5 can stand in the same database,
// so the image must match too. As the image is the kind, a printer that has become virtual since
// it was remembered is not found again. If several nodes match, the last one added wins.
void TZAMMainForm::nodeSelectCheck(int node)
{
    // The id first: an output node's image is read only for the one that matches.
    if (nodeId(node) == selectedNodeId && treeModel->image(node) == selectedNodeKind)
        m_matchedNode = node;
}

// The model's id is narrowed to int, the type of selectedNodeId, so ids must stay within its
// range.
int TZAMMainForm::nodeId(int node) const
{
    return int(treeModel->id(node));
}

// No value means no filter. The id is taken from the text of the chosen entry, so entries of the
// list must keep the form that getIDFromString reads.
std::optional<int> TZAMMainForm::herstellerFilter() const
{
    if (!HerstSORTCheckBox->isChecked())
        return std::nullopt;
    return getIDFromString(HerstellerComboBox->currentText());
}

// Changing the index runs Node2RadioGroupClick; the guard keeps it from starting a second rebuild
// inside the one under way.
void TZAMMainForm::setDeviceGroupingQuietly(int item)
{
    node2Guard = true;
    Node2RadioGroup->setItemIndex(item);
    node2Guard = false;
}

void TZAMMainForm::showTreeOutputsHauptNode()
{
    // The guard opens before the list is read, here and in the other shapes, so a failing read
    // still ends the rebuild.
    TreeRebuild rebuild(*treeModel);
    addOutputNodes(ElementTreeModel::root, getAlleOutputsIds(query(), false, false));
}

void TZAMMainForm::showTreePrinterHauptNode()
{
    TreeRebuild rebuild(*treeModel);
    const std::optional<int> hersteller = herstellerFilter();
    addNodes(ElementTreeModel::root,
             hersteller ? getHerstellerPrinterListe(query(), *hersteller) : getPrinterListe(query()), eaPrinter,
             [this](int node) { showPrinterOutputsNode(node); });
}

void TZAMMainForm::showTreeComputerHauptNode()
{
    TreeRebuild rebuild(*treeModel);
    addNodes(ElementTreeModel::root, getComputerListe(query()), eaComputer,
             [this](int node) { showComputerOutputsNode(node); });
}

// The longest chain starts here: location, building, room, device, output. Each level hands the
// next one down as a function, and the single guard of this method spans them all.
void TZAMMainForm::showTreeStandortHauptNode()
{
    TreeRebuild rebuild(*treeModel);
    addNodes(ElementTreeModel::root, getStandortListe(query()), eaStandort,
             [this](int node) { showTreeGebaedeNode(node); });
}

// Both device levels are handed over, and showDeviceLevel decides for each cost centre which of
// them runs.
void TZAMMainForm::showTreeKostenstelleHauptNode()
{
    TreeRebuild rebuild(*treeModel);
    addNodes(ElementTreeModel::root, getKostenstelleListe(query()), eaKostenstelle, [this](int node) {
        showDeviceLevel(node, &TZAMMainForm::showTreeKostenStPrinterNode, &TZAMMainForm::showTreeKostenStComputerNode);
    });
}

void TZAMMainForm::showTreeUserGroupHauptNode()
{
    // Users have no devices below them.
    setDeviceGroupingQuietly(devicesNone);
    TreeRebuild rebuild(*treeModel);
    addNodes(ElementTreeModel::root, getUserGruppeListe(query()), eaUserGruppe,
             [this](int node) { showTreeUserNode(node); });
}

void TZAMMainForm::showTreeGebaedeNode(int parent)
{
    addNodes(parent, getGebaeudeListe(query(), nodeId(parent)), eaGebaeude,
             [this](int node) { showTreeRaumNode(node); });
}

void TZAMMainForm::showTreeRaumNode(int parent)
{
    addNodes(parent, getRaumListe(query(), nodeId(parent)), eaRaum, [this](int node) {
        showDeviceLevel(node, &TZAMMainForm::showTreeRaumPrinterNode, &TZAMMainForm::showTreeRaumComputerNode);
    });
}

// Runs one of the two given methods below a room or cost centre. With none chosen, the first such
// node moves the group to printers, and the nodes after it find that choice already made.
void TZAMMainForm::showDeviceLevel(int node, void (TZAMMainForm::*printers)(int),
                                   void (TZAMMainForm::*computers)(int))
{
    // Rooms and cost centres always show their devices: printers unless computers are chosen.
    if (Node2RadioGroup->itemIndex() == devicesNone)
        setDeviceGroupingQuietly(devicesPrinters);
    // The index is read again, since the lines above may have changed it: none has become printers
    // by now and takes the first branch.
    if (Node2RadioGroup->itemIndex() == devicesPrinters)
        (this->*printers)(node);
    else if (Node2RadioGroup->itemIndex() == devicesComputers)
        (this->*computers)(node);
}

// With the manufacturer filter on, only the list query changes; the nodes and the outputs below
// them are built the same way.
void TZAMMainForm::showTreeRaumPrinterNode(int parent)
{
    const int raum = nodeId(parent);
    const std::optional<int> hersteller = herstellerFilter();
    addNodes(parent,
             hersteller ? getRaumHerstellerPrinterListe(query(), raum, *hersteller) : getRaumPrinterListe(query(), raum),
             eaPrinter, [this](int node) { showPrinterOutputsNode(node); });
}

// The manufacturer filter has no part here, as it applies to printers only.
void TZAMMainForm::showTreeRaumComputerNode(int parent)
{
    addNodes(parent, getRaumComputerListe(query(), nodeId(parent)), eaComputer,
             [this](int node) { showComputerOutputsNode(node); });
}

void TZAMMainForm::showTreeKostenStPrinterNode(int parent)
{
    const int kostenstelle = nodeId(parent);
    const std::optional<int> hersteller = herstellerFilter();
    addNodes(parent,
             hersteller ? getKostenstelleHerstellerPrinterListe(query(), kostenstelle, *hersteller)
                        : getKostenstellePrinterListe(query(), kostenstelle),
             eaPrinter, [this](int node) { showPrinterOutputsNode(node); });
}

void TZAMMainForm::showTreeKostenStComputerNode(int parent)
{
    addNodes(parent, getKostenstelleComputerListe(query(), nodeId(parent)), eaComputer,
             [this](int node) { showComputerOutputsNode(node); });
}

void TZAMMainForm::showTreeUserNode(int parent)
{
    addNodes(parent, getUserListe(query(), nodeId(parent)), eaUser, [this](int node) { showUserOutputsNode(node); });
}

void TZAMMainForm::showPrinterOutputsNode(int parent)
{
    addOutputNodes(parent, getPrinterOutputsIds(query(), nodeId(parent), false, false));
}

void TZAMMainForm::showComputerOutputsNode(int parent)
{
    addOutputNodes(parent, getComputerOutputsIds(query(), nodeId(parent), false, false));
}

void TZAMMainForm::showUserOutputsNode(int parent)
{
    addOutputNodes(parent, getUserOutputsIds(query(), nodeId(parent), false, false));
}

// Rebuilds the tree and shows the details of whatever is selected afterwards. The first node is
// chosen only when the remembered one was not found, for instance after it was deleted.
// TreeView1Click comes last, because it needs the final selection, and it also runs for an empty
// tree.
void TZAMMainForm::SpeedButton1Click()
{
    OutputsTabSheet->disableSave();
    showZAMTree();
    if (!treeModel->isEmpty() && !selectedNode().isValid())
        selectNode(treeModel->index(0, 0));
    TreeView1Click();
}

void TZAMMainForm::Node2RadioGroupClick()
{
    OutputsTabSheet->disableSave();
    // With the guard set, the change came from setDeviceGroupingQuietly in the middle of a
    // rebuild, and not from the user.
    if (!node2Guard)
        SpeedButton1Click();
}

void TZAMMainForm::HerstSORTCheckBoxClick()
{
    OutputsTabSheet->disableSave();
    // The filter affects printer lists only, so a tree without them need not be built again.
    if (Node2RadioGroup->itemIndex() == devicesPrinters)
        SpeedButton1Click();
}

void TZAMMainForm::HerstellerComboBoxSelect()
{
    OutputsTabSheet->disableSave();
    // While the filter is off, another manufacturer changes nothing in the tree.
    if (Node2RadioGroup->itemIndex() == devicesPrinters && HerstSORTCheckBox->isChecked())
        SpeedButton1Click();
}

void TZAMMainForm::TreeView1KeyPress(const QString &text)
{
    if (text == QLatin1String("t"))
        SpeedButton1Click();
}

// Replaces the former selection, so that exactly this node is both current and selected, as
// selectedNode requires. scrollTo also opens collapsed parents of the node.
void TZAMMainForm::selectNode(const QModelIndex &index)
{
    TreeView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    TreeView1->scrollTo(index);
}

// A tree view can have a current node that is not selected. It does not count as a choice, and the
// invalid index is returned.
QModelIndex TZAMMainForm::selectedNode() const
{
    const QModelIndex current = TreeView1->currentIndex();
    return TreeView1->selectionModel()->isSelected(current) ? current : QModelIndex();
}

int TZAMMainForm::selectedImage() const
{
    return treeModel->image(ElementTreeModel::nodeOf(selectedNode()));
}

void TZAMMainForm::showHerstellerListe()
{
    // The list is read before the widgets are cleared, so a failing read leaves their old entries
    // in place.
    const QStringList hersteller = getHerstellerListe(query());
    // Filling the lists is no choice of the user's.
    const QSignalBlocker quietList(HerstellerListBox);
    HerstellerComboBox->clear();
    PrintHerstComboBox->clear();
    HerstellerListBox->clear();
    HerstellerComboBox->addItems(hersteller);
    PrintHerstComboBox->addItems(hersteller);
    HerstellerListBox->addItems(hersteller);
    // An empty list gets -1, which means no current entry; row 0 would not exist.
    const int first = hersteller.isEmpty() ? -1 : 0;
    HerstellerListBox->setCurrentRow(first);
    HerstellerComboBox->setCurrentIndex(first);
    PrintHerstComboBox->setCurrentIndex(first);
}

// Finds the node of the given kind that belongs to the selection. Normally it looks upwards; from
// a location or building it looks down to the first building or room. An invalid index means that
// nothing fits. The kind is compared exactly, so eaPrinter does not find a virtual printer.
QModelIndex TZAMMainForm::getZAMTreeElement(int kind) const
{
    const QModelIndex selected = selectedNode();
    if (!selected.isValid())
        return {};
    const int image = selectedImage();
    const auto firstChild = [this](const QModelIndex &node) {
        return node.isValid() ? treeModel->index(0, 0, node) : QModelIndex();
    };
    const QModelIndex firstTop = treeModel->index(0, 0);
    if (image == eaStandort && kind == eaGebaeude) {
        const QModelIndex building = firstChild(selected);
        // A location without buildings falls back on the first building of the first location in
        // the tree, which then belongs to another location than the selected one.
        return building.isValid() ? building : firstChild(firstTop);
    }
    if (image == eaStandort && kind == eaRaum) {
        // Two steps down: the first room of the first building. Only that building is tried, and
        // firstChild passes an invalid index on, so a missing level needs no test of its own.
        const QModelIndex room = firstChild(firstChild(selected));
        return room.isValid() ? room : firstChild(firstChild(firstTop));
    }
    if (image == eaGebaeude && kind == eaRaum) {
        const QModelIndex room = firstChild(selected);
        return room.isValid() ? room : firstChild(firstChild(firstTop));
    }
    // The node itself or one of its four nearest ancestors.
    QModelIndex node = selected;
    // Five steps cover the deepest shape: from an output the path goes over device, room and
    // building to the location, which is reached at level 4.
    for (int level = 0; level < 5 && node.isValid(); ++level, node = node.parent()) {
        if (node.data(ElementTreeModel::ImageIndexRole).toInt() == kind)
            return node;
    }
    return {};
}
