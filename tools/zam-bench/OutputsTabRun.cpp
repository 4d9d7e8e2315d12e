/*
 * Drives the outputs tab of the main window for one location and measures it. The constructor sets
 * the shape of the tree and selects the location's node, which the later measurements rely on. A
 * Show goes through the button, as a user's does, while the list alone is read by calling the tab
 * directly. Memory is measured after an earlier list has been dropped.
 */
#include "OutputsTabRun.h"

#include "Measure.h"

#include "data/Conversions.h"
#include "jobs/TreeShape.h"
#include "mainwindow/OutputsTab.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "widgets/TRadioGroup.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTreeView>
#include <stdexcept>

namespace {

// Turns a missing control into an exception with its name, so that callers get a reference to one
// that exists.
template <typename T>
T &control(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        throw std::runtime_error(std::string("the main window has no ") + name);
    return *found;
}

} // namespace

OutputsTabRun::OutputsTabRun(TZAMMainForm &window, int location)
    : m_window(window), m_tab(control<OutputsTab>(window, "OutputsTabSheet")), m_location(location)
{
    control<TRadioGroup>(window, "Node2RadioGroup").setItemIndex(devicesPrinters);
    control<TRadioGroup>(window, "Node1RadioGroup").setItemIndex(topLocations);
    auto &tree = control<QTreeView>(window, "TreeView1");
    const QAbstractItemModel &model = *tree.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex node = model.index(row, 0);
        if (getIDFromString(node.data().toString()) != location)
            continue;
        tree.selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect);
        // Kept because readList passes the node's text along with the id.
        m_node = node.data().toString();
        // As a click on the node: its details are read, which the list takes its id from.
        window.TreeView1Click();
        return;
    }
    throw std::runtime_error("the tree has no node of location " + std::to_string(location));
}

OutputsTabRun::Show OutputsTabRun::show()
{
    QElapsedTimer timer;
    timer.start();
    // click() runs directly connected slots before it returns, so the time includes their work.
    control<QPushButton>(m_window, "RefreshOutputsDatenBitBtn").click();
    Show result;
    result.seconds = timer.nsecsElapsed() / 1e9;
    if (!m_tab.lastOutputsAnalysis())
        throw std::runtime_error("Show gave no analysis");
    result.figures = figuresOf(*m_tab.lastOutputsAnalysis());
    return result;
}

void OutputsTabRun::readList()
{
    m_tab.analyseTreeAndSetOutputsList(AnalysedElement{m_location, eaStandort, m_node, devicesPrinters}, false);
}

double OutputsTabRun::listSeconds()
{
    QElapsedTimer timer;
    timer.start();
    readList();
    return timer.nsecsElapsed() / 1e9;
}

qint64 OutputsTabRun::listMemory()
{
    // The list of an earlier Show would be given back while the new one is read.
    m_tab.analyseTreeAndSetOutputsList(std::nullopt, false);
    return peakMemoryGrowth([this] { readList(); });
}

qint64 OutputsTabRun::showMemory()
{
    // Done outside the measured work, so that giving back the old list does not offset the growth.
    m_tab.analyseTreeAndSetOutputsList(std::nullopt, false);
    return peakMemoryGrowth([this] { show(); });
}
