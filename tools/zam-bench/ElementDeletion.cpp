/*
 * Times the deletion of many tree nodes through the main window and, for comparison, the deletion
 * of the same rows by plain SQL. Each kind of deletion is a table entry that says how to prepare
 * the copy, shape the tree, pick the nodes and write the matching statements. A run uses two
 * copies in turn: the window deletes on the first, and the ids read from its nodes go into the
 * statements for the second. Failures end the measurement as exceptions.
 */
#include "ElementDeletion.h"

#include "JobIntakeRun.h"
#include "Measure.h"
#include "ProgramStart.h"

#include "data/Conversions.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PostgresConnection.h"
#include "widgets/TRadioGroup.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <optional>
#include <stdexcept>

namespace {

// At most this number of newest outputs is picked, and exactly this number of computers is added
// and picked; a printer's outputs are not limited by it.
constexpr int selected = 3000;

QSqlQuery exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
    return query;
}

// Every question is answered Yes while it lives.
class AnsweringYes
{
public:
    // setDialogs hands back the dialogs that were in place; they are kept here until the
    // destructor puts them back.
    AnsweringYes() : m_before(setDialogs(std::make_unique<Yes>())) {}
    ~AnsweringYes() { setDialogs(std::move(m_before)); }
    AnsweringYes(const AnsweringYes &) = delete;
    AnsweringYes &operator=(const AnsweringYes &) = delete;

private:
    class Yes : public Dialogs
    {
    public:
        void showMessage(const QString &) override {}
        bool askYesNo(const QString &) override { return true; }
        bool askWarningYesNo(const QString &) override { return true; }
    };
    std::unique_ptr<Dialogs> m_before;
};

// A copy of the database beside it, removed at the end, and a connection of
// its own to it.
class Copy
{
public:
    explicit Copy(const DatabaseLocation &source) : m_location(source)
    {
        // On a server the name of the copy is derived from the source, so a database zam is copied
        // to zam_bench_deletion. The name is the same every time, so one copy must be gone before
        // the next is made.
        if (source.engine == DatabaseEngine::PostgreSQL) {
            m_location.database += QStringLiteral("_bench_deletion");
        } else {
            m_folder.emplace(QFileInfo(source.file).dir().filePath(QStringLiteral("zam-bench-XXXXXX")));
            if (!m_folder->isValid())
                throw std::runtime_error("cannot create a folder for the copy of the database");
            m_location.file = m_folder->filePath(QStringLiteral("deletion.db"));
        }
        QString error;
        if (!copyDatabase(source, m_location, false, error))
            throw std::runtime_error(error.toStdString());
        if (!m_database.open(m_location))
            throw std::runtime_error(m_database.lastError().toStdString());
    }
    ~Copy()
    {
        // PostgreSQL refuses to drop a database while someone is connected to it, so the
        // connection closes first.
        m_database.close();
        QString error;
        if (m_location.engine == DatabaseEngine::PostgreSQL)
            dropPostgresDatabase(m_location, error);
    }
    Copy(const Copy &) = delete;
    Copy &operator=(const Copy &) = delete;

    const DatabaseLocation &location() const { return m_location; }
    QSqlDatabase &connection() { return m_database.connection(); }

    // The statements in one transaction.
    void change(const QStringList &statements)
    {
        QSqlDatabase &db = connection();
        if (!db.transaction())
            throw std::runtime_error("cannot begin a transaction");
        for (const QString &sql : statements)
            exec(db, sql);
        if (!db.commit())
            throw std::runtime_error("cannot commit");
    }

private:
    DatabaseLocation m_location;
    // Empty on a server. With a file it owns the folder, which is deleted together with the copy
    // when this member is destroyed.
    std::optional<QTemporaryDir> m_folder;
    TDatabase m_database;
};

// What a measurement selects (`what` with %1 for the number of nodes): the
// tree's shape, what the copy needs first,
// the nodes (of the tree in that shape) and the plain statements that delete
// the same rows (their ids joined by commas).
struct Selection
{
    QString what;
    // Item indexes for Node1RadioGroup (top) and Node2RadioGroup (devices).
    int top = 0;
    int devices = 0;
    std::function<void(Copy &copy)> prepare;
    std::function<QItemSelection(const QAbstractItemModel &tree, Copy &copy)> nodes;
    std::function<QStringList(const QString &ids)> plainSql;
};

QItemSelection rows(const QAbstractItemModel &tree, int first, int last, const QModelIndex &parent = {})
{
    return {tree.index(first, 0, parent), tree.index(last, 0, parent)};
}

// Takes the ids out of the nodes' texts. The selections cover column 0 alone, so a node
// contributes one id, and nodes with the ids 4, 7 and 9 give "4,7,9".
QString idsOf(const QItemSelection &nodes)
{
    QStringList ids;
    for (const QModelIndex &node : nodes.indexes())
        ids << QString::number(getIDFromString(node.data().toString()));
    return ids.join(QLatin1Char(','));
}

// The top node of the printer with the most outputs, in the tree of printers.
QModelIndex busiestPrinter(const QAbstractItemModel &tree, Copy &copy)
{
    // With equal counts the lowest P1 wins: counts of 5, 9 and 9 for the printers 1, 2 and 3 give
    // printer 2.
    QSqlQuery query = exec(copy.connection(), QStringLiteral("SELECT P1 FROM O GROUP BY P1 ORDER BY COUNT(*) DESC, P1"));
    if (!query.next())
        throw std::runtime_error("the database has no outputs");
    const int printer = query.value(0).toInt();
    for (int row = 0; row < tree.rowCount(); ++row) {
        const QModelIndex node = tree.index(row, 0);
        if (getIDFromString(node.data().toString()) == printer)
            return node;
    }
    throw std::runtime_error("the printer has no node");
}

// Computers enough for the selection, added to the copy with the highest ids.
void addComputers(Copy &copy)
{
    QSqlQuery last = exec(copy.connection(), QStringLiteral("SELECT MAX(C1) FROM C"));
    last.next();
    // MAX is null for an empty table and then counts as 0, so the ids start at 1. With 57 as the
    // highest id they run from 58 to 3057.
    const int first = last.value(0).toInt() + 1;
    last.finish();
    QStringList inserts;
    for (int id = first; id < first + selected; ++id)
        inserts << QStringLiteral("INSERT INTO C (C1, R1, K1, C3) VALUES (%1, 1, 1, 'BENCH%1')").arg(id);
    copy.change(inserts);
}

} // namespace

std::vector<DeletionFigures> measureDeletions(const DatabaseLocation &database, DatabaseKind kind, int repeat)
{
    const auto outputsIn = [](const QString &ids) { return QStringList{QStringLiteral("DELETE FROM O WHERE O1 IN (%1)").arg(ids)}; };
    const Selection selections[] = {
        {QStringLiteral("delete the %1 newest outputs"), 0, 0, {},
         [](const QAbstractItemModel &tree, Copy &) { return rows(tree, 0, std::min(selected, tree.rowCount()) - 1); },
         outputsIn},
        {QStringLiteral("delete a printer's %1 outputs"), 0, 1, {},
         [](const QAbstractItemModel &tree, Copy &copy) {
             const QModelIndex printer = busiestPrinter(tree, copy);
             return rows(tree, 0, tree.rowCount(printer) - 1, printer);
         },
         outputsIn},
        {QStringLiteral("delete %1 computers"), 0, 2, addComputers,
         [](const QAbstractItemModel &tree, Copy &) { return rows(tree, tree.rowCount() - selected, tree.rowCount() - 1); },
         [](const QString &ids) {
             return QStringList{QStringLiteral("DELETE FROM O WHERE C1 IN (%1)").arg(ids),
                                QStringLiteral("DELETE FROM C WHERE C1 IN (%1)").arg(ids)};
         }},
    };
    std::vector<DeletionFigures> figures;
    for (const Selection &selection : selections) {
        Timings program, reference;
        qsizetype count = 0;
        for (int run = 0; run < repeat; ++run) {
            QString ids;
            {
                Copy copy(database);
                if (selection.prepare)
                    selection.prepare(copy);
                ProgramStart start(copy.location(), kind);
                start.start();
                TZAMMainForm &window = start.window();
                window.findChild<TRadioGroup *>(QStringLiteral("Node2RadioGroup"))->setItemIndex(selection.devices);
                window.findChild<TRadioGroup *>(QStringLiteral("Node1RadioGroup"))->setItemIndex(selection.top);
                QTreeView *tree = window.findChild<QTreeView *>(QStringLiteral("TreeView1"));
                // Picked only after both radio groups are set, because the nodes are positions in
                // the tree of that shape.
                const QItemSelection nodes = selection.nodes(*tree->model(), copy);
                count = nodes.indexes().size();
                // The ids are read before the click, since the deletion rebuilds the tree and
                // these indexes no longer hold afterwards.
                ids = idsOf(nodes);
                tree->selectionModel()->select(nodes, QItemSelectionModel::ClearAndSelect);
                // Declared last in the block, so the former dialogs are back before the window and
                // the copy are destroyed.
                const AnsweringYes yes;
                program.time([&] { window.Delete1Click(); });
            }
            // The block above has removed the first copy by now, which frees its name on a server.
            // The preparation starts from the same data again and so hands out the same ids.
            Copy copy(database);
            if (selection.prepare)
                selection.prepare(copy);
            const QStringList statements = selection.plainSql(ids);
            // The time includes beginning and committing the transaction, but not building the
            // statements.
            reference.time([&] { copy.change(statements); });
        }
        figures.push_back({selection.what.arg(count), program.median(), reference.median()});
    }
    return figures;
}
