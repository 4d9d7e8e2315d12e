// zam-bench: how fast the program works on a large database, each figure
// beside a reference measured in the same run.
//
//   zam-bench [--repeat N] [--jobs N] FILE | --alias NAME
//
// The database, a file or the database behind an alias of zam-aliases.ini in
// the working folder (a PostgreSQL database, opened with the password the
// program keeps), is read, never changed: the job intake runs on two copies
// of it (one as it is, one without its outputs), made on the memory file
// system where there is one, so that the figure is the intake's own work
// rather than the disk's, or on the same server, and removed at the end.

#include "AnalysisFigures.h"
#include "ElementDeletion.h"
#include "JobIntakeRun.h"
#include "Measure.h"
#include "OutputsTabRun.h"
#include "ProgramStart.h"

#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/PostgresConnection.h"
#include "settings/DbPassword.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>
#include <optional>
#include <stdexcept>

namespace {

// Questions are answered No and messages kept quiet: the output is the figures.
class QuietDialogs : public Dialogs
{
public:
    void showMessage(const QString &) override {}
    bool askYesNo(const QString &) override { return false; }
    bool askWarningYesNo(const QString &) override { return false; }
};

// The handler that was installed before quietPlatform; main() sets it, and every message that is
// not filtered out goes on to it.
QtMessageHandler standardMessages = nullptr;

// The offscreen platform tells that it cannot size windows as asked, and
// where it keeps its run-time files.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    standardMessages(type, context, message);
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Gives the first column of the first row. A statement that fails and one that returns no row both
// throw, so callers need no check of their own.
QVariant scalar(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
    return query.value(0);
}

// One row of the report. The padding never cuts a text, so an overlong one only shifts the columns
// after it. The flush makes each figure appear while the later measurements are still running.
void line(const QString &what, const QString &program, const QString &reference, const QString &r,
          const QString &note = {})
{
    out() << what.leftJustified(36) << program.rightJustified(12) << "   " << reference.leftJustified(32)
          << r.rightJustified(6) << (note.isEmpty() ? QString() : QStringLiteral("   ") + note) << "\n"
          << Qt::flush;
}

// What the user waits for after a click on Show, beside the SQL aggregate of
// the same figures; and the share of it that reads the list of the outputs
// before they are walked.
void benchAnalysis(TZAMMainForm &window, int location, qint64 outputs, int repeat)
{
    OutputsTabRun tab(window, location);
    TQuery &q = window.query();
    Timings program, reference, list;
    std::vector<double> ratios, listShares;
    std::optional<AnalysisFigures> ours, theirs;
    for (int run = 0; run < repeat; ++run) {
        // The list is timed on its own first; Show then reads it again as part of its own time,
        // which is why it can be subtracted below.
        const double listSeconds = tab.listSeconds();
        list.add(listSeconds);
        const OutputsTabRun::Show shown = tab.show();
        program.add(shown.seconds);
        ours = shown.figures;
        // The reference runs right after the Show it belongs to, so each ratio compares two times
        // taken under much the same load. The median is taken over these pairs, not computed from
        // the two median times.
        const double r = reference.time([&] {
            theirs = sqlAggregate(q.database().connection(), location, refPaperSize->breite, refPaperSize->hoehe);
        });
        ratios.push_back(shown.seconds / r);
        // The list's time against the rest of Show, not against the whole: with 2 s for the list
        // and 10 s for Show this is 2 / 8 = 0.25.
        listShares.push_back(listSeconds / (shown.seconds - listSeconds));
    }
    // Memory is measured once, after the loop, so that it does not disturb the timed runs.
    const qint64 listMemory = tab.listMemory();
    const qint64 memory = tab.showMemory();
    // Both figures come from the last run. They are set because main() accepts no repeat count
    // below 1.
    const QString differences = ours->differences(*theirs);
    line(QStringLiteral("Show, location %1 (%2 outputs)").arg(location).arg(outputs), seconds(program.median()),
         QStringLiteral("SQL aggregate ") + seconds(reference.median()), ratio(median(ratios)),
         QStringLiteral("peak memory +") + mebibytes(memory)
             + (differences.isEmpty() ? QStringLiteral(", same figures")
                                      : QStringLiteral(", FIGURES DIFFER: ") + differences));
    // The walk is the difference of the two medians. The bytes per output are left out when the
    // memory reading is negative or there are no outputs, which also avoids a division by zero.
    line(QStringLiteral("  of it the list of the outputs"), seconds(list.median()),
         QStringLiteral("the walk ") + seconds(program.median() - list.median()), ratio(median(listShares)),
         QStringLiteral("peak memory +") + mebibytes(listMemory)
             + (listMemory < 0 || outputs == 0
                    ? QString()
                    : QStringLiteral(", %1 bytes an output").arg(double(listMemory) / outputs, 0, 'f', 1)));
}

// Times showZAMTree() against filling a plain QStandardItemModel with the same texts and icons, so
// the ratio shows what the program adds to the bare cost of the model.
void benchTree(TZAMMainForm &window, int repeat)
{
    const QTreeView *tree = window.findChild<QTreeView *>(QStringLiteral("TreeView1"));
    // Bound once and read after each refill, so this relies on the view keeping the same model
    // object.
    const QAbstractItemModel &model = *tree->model();
    struct Item
    {
        QString text;
        QVariant icon;
    };
    std::vector<Item> items;
    Timings program, reference;
    std::vector<double> ratios;
    for (int run = 0; run < repeat; ++run) {
        const double p = program.time([&] { window.showZAMTree(); });
        // The rows are copied after the first fill and outside both timings. Only the top level is
        // read, and the node count in the report is likewise the number of top-level rows.
        if (items.empty()) {
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex index = model.index(row, 0);
                items.push_back({index.data().toString(), index.data(Qt::DecorationRole)});
            }
        }
        const double r = reference.time([&] {
            // The model is local to the timed function, so freeing its rows counts towards the
            // reference too. It owns the items that appendRow() is given.
            QStandardItemModel bare;
            for (const Item &item : items) {
                auto *row = new QStandardItem(item.text);
                row->setData(item.icon, Qt::DecorationRole);
                bare.appendRow(row);
            }
        });
        ratios.push_back(p / r);
    }
    line(QStringLiteral("tree, all outputs (%1 nodes)").arg(model.rowCount()), seconds(program.median()),
         QStringLiteral("bare model fill ") + seconds(reference.median()), ratio(median(ratios)));
}

// The two copies the job intake runs on, removed with it.
class Copies
{
public:
    // Both copies start from the source's location, so server, user and password carry over and
    // just the database name or file differs. On a server, a database "print" gives
    // "print_bench_full" and "print_bench_empty".
    explicit Copies(const DatabaseLocation &source) : full(source), empty(source)
    {
        if (source.engine == DatabaseEngine::PostgreSQL) {
            full.database += QStringLiteral("_bench_full");
            empty.database += QStringLiteral("_bench_empty");
        } else {
            const QString memory = QStringLiteral("/dev/shm");
            const QDir base(QFileInfo(memory).isDir() ? memory : QDir::tempPath());
            // QTemporaryDir replaces the X's with characters of its own, so runs side by side do
            // not share a folder.
            m_folder.emplace(base.filePath(QStringLiteral("zam-bench-XXXXXX")));
            if (!m_folder->isValid())
                throw std::runtime_error("cannot create a folder for the copies of the database");
            full.file = m_folder->filePath(QStringLiteral("full.db"));
            empty.file = m_folder->filePath(QStringLiteral("empty.db"));
        }
        QString error;
        // The flag tells the copies apart: false keeps the outputs, true leaves them out. If the
        // first copy fails, the second is not tried.
        if (!copyDatabase(source, full, false, error) || !copyDatabase(source, empty, true, error))
            throw std::runtime_error(error.toStdString());
    }
    // Server databases have to be dropped by hand, while SQLite files disappear with m_folder. An
    // error from the drop is not reported.
    ~Copies()
    {
        QString error;
        if (full.engine == DatabaseEngine::PostgreSQL)
            for (const DatabaseLocation *copy : {&full, &empty})
                dropPostgresDatabase(*copy, error);
    }
    // The object owns the databases it made; a second one holding the same names would drop them
    // again.
    Copies(const Copies &) = delete;
    Copies &operator=(const Copies &) = delete;

    DatabaseLocation full;
    DatabaseLocation empty;

private:
    // Set for SQLite only; its destruction deletes both files.
    std::optional<QTemporaryDir> m_folder;
};

// On copies of the database, which nobody else may use while a server copies it.
void benchJobs(const DatabaseLocation &database, DatabaseKind kind, const std::vector<TZAMRecord> &jobs, int repeat)
{
    // Leaves before the costly copying, and keeps the job count out of the divisions below when it
    // would be zero.
    if (jobs.empty())
        return;
    const Copies copies(database);
    const DatabaseLocation &full = copies.full;
    const DatabaseLocation &empty = copies.empty;
    std::vector<double> fullRates, emptyRates, ratios, statements;
    for (int run = 0; run < repeat; ++run) {
        // Both runs of a pair take the same jobs, and the copies are not made afresh between
        // repeats.
        const IntakeRun onFull = runJobIntake(full, kind, jobs);
        const IntakeRun onEmpty = runJobIntake(empty, kind, jobs);
        fullRates.push_back(jobs.size() / onFull.seconds);
        emptyRates.push_back(jobs.size() / onEmpty.seconds);
        // The ratio of the times, which equals the full rate over the empty rate. If 500 jobs take
        // 5 s on the full copy and 4 s on the empty one, the rates are 100 and 125 jobs/s and the
        // ratio is 0.8; below 1 means that the stored outputs slow the intake.
        ratios.push_back(onEmpty.seconds / onFull.seconds);
        statements.push_back(double(onFull.statements) / jobs.size());
    }
    const auto rate = [](double r) { return QString::number(r, 'f', 0) + QStringLiteral(" jobs/s"); };
    // A negative statement count is treated as no count, and the note is then left out.
    line(QStringLiteral("job intake, %1 jobs").arg(jobs.size()), rate(median(fullRates)),
         QStringLiteral("without outputs ") + rate(median(emptyRates)), ratio(median(ratios)),
         median(statements) < 0 ? QString() : QStringLiteral("%1 statements a job").arg(median(statements), 0, 'f', 1));
}

// The location with the most outputs, found by following each output up through P, R and G to S.
// Equal counts go to the smallest S1, so repeated runs pick the same one. Gives 0 when the query
// fails or there are no outputs, and bench() then skips the analysis.
int largestLocation(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT S.S1 FROM O INNER JOIN P ON O.P1 = P.P1 INNER JOIN R ON P.R1 = R.R1 "
                                   "INNER JOIN G ON R.G1 = G.G1 INNER JOIN S ON G.S1 = S.S1 "
                                   "GROUP BY S.S1 ORDER BY COUNT(*) DESC, S.S1 LIMIT 1"))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}

// Counts along the same joins as largestLocation(), but stops at G, which already holds the
// location's key. Unlike there, a failing query throws.
qint64 locationOutputs(QSqlDatabase &db, int location)
{
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM O INNER JOIN P ON O.P1 = P.P1 INNER JOIN R ON P.R1 = R.R1 "
                                     "INNER JOIN G ON R.G1 = G.G1 WHERE G.S1 = %1")
                          .arg(location))
        .toLongLong();
}

// Runs the measurements in a fixed order: start-up, tree and analysis on the open windows, then
// intake and deletions once those windows are gone. Errors leave as exceptions for main() to
// report.
int bench(const DatabaseLocation &database, int repeat, int jobs)
{
    DatabaseKind kind = DatabaseKind::Access;
    qint64 outputs = 0;
    {
        // The probe is limited to this block, so it is gone before ProgramStart opens the
        // database.
        TDatabase probe;
        if (!probe.open(database))
            throw std::runtime_error(probe.lastError().toStdString());
        if (scalar(probe.connection(), QStringLiteral("SELECT I4 FROM I")).toString() == QLatin1String("mssqlserver"))
            kind = DatabaseKind::MSSQLServer;
        outputs = scalar(probe.connection(), QStringLiteral("SELECT COUNT(*) FROM O")).toLongLong();
    }
    const QString name = database.engine == DatabaseEngine::SQLite ? QFileInfo(database.file).fileName()
                                                                    : QStringLiteral("PostgreSQL ") + database.describe();
    out() << "zam-bench: " << name << ", " << databaseKindName(kind) << ", " << outputs << " outputs; medians of "
          << repeat << " runs\n"
          << Qt::flush;

    // Declared outside the block because the jobs are read through the window's query but used
    // after the windows have closed.
    std::vector<TZAMRecord> intakeJobs;
    {
        ProgramStart program(database, kind);
        Timings startUp;
        // Each pass builds the windows anew, and those of the last pass serve the tree and
        // analysis measurements. The reference from window() is therefore taken after this loop.
        for (int run = 0; run < repeat; ++run)
            startUp.add(program.start());
        line(QStringLiteral("start-up to a usable window"), seconds(startUp.median()), {}, {});
        TZAMMainForm &window = program.window();
        benchTree(window, repeat);

        TQuery &q = window.query();
        if (const int location = largestLocation(q.database().connection()))
            benchAnalysis(window, location, locationOutputs(q.database().connection(), location), repeat);
        if (jobs > 0)
            intakeJobs = jobsLikeLastOutputs(q, jobs);
    }
    // Runs after the block above has closed the program's windows, since a server must not have
    // other users on the database while it copies it.
    benchJobs(database, kind, intakeJobs, repeat);
    for (const DeletionFigures &d : measureDeletions(database, kind, repeat))
        line(d.what, seconds(d.seconds), QStringLiteral("plain SQL ") + seconds(d.reference), ratio(d.seconds / d.reference));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Nothing is shown: the windows are measured, not looked at.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt chooses its platform when the application object is constructed, so the variable has to
    // be set before this.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zam-bench"));
    // Installed before any window exists, so that no question can stop the unattended run.
    setDialogs(std::make_unique<QuietDialogs>());
    standardMessages = qInstallMessageHandler(quietPlatform);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Measures the start-up, the element tree, the outputs analysis and the job intake on a database, each "
        "beside a reference measured in the same run (a bare model fill, a plain SQL aggregate of the same "
        "figures, the same jobs on the database without its outputs), and prints the medians and ratios."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("file"),
                                 QStringLiteral("The database file (without --alias); it is not changed."));
    const QCommandLineOption aliasOption(
        QStringLiteral("alias"),
        QStringLiteral("The database behind this alias of zam-aliases.ini in the working folder, in place of a file."),
        QStringLiteral("NAME"));
    parser.addOption(aliasOption);
    const QCommandLineOption repeatOption(QStringLiteral("repeat"), QStringLiteral("Runs of each measurement (5)."),
                                          QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"),
                                        QStringLiteral("Jobs through the intake per run (500; 0: none)."),
                                        QStringLiteral("N"), QStringLiteral("500"));
    parser.addOption(repeatOption);
    parser.addOption(jobsOption);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    bool repeatOk = false, jobsOk = false;
    const int repeat = parser.value(repeatOption).toInt(&repeatOk);
    const int jobs = parser.value(jobsOption).toInt(&jobsOk);
    const bool byAlias = parser.isSet(aliasOption);
    // An alias takes the place of the file argument, so exactly one of the two must be given. At
    // least one run is needed for a median to exist, while 0 jobs is allowed and skips the intake.
    // showHelp() ends the process with code 2, so the code below sees only valid values.
    if (files.size() != (byAlias ? 0 : 1) || !repeatOk || repeat < 1 || !jobsOk || jobs < 0)
        parser.showHelp(2);
    try {
        // Made absolute now, because ProgramStart later changes the current folder. With an alias
        // there is no file argument, and this value is replaced below.
        DatabaseLocation database = DatabaseLocation::sqliteFile(QFileInfo(files.value(0)).absoluteFilePath());
        if (byAlias) {
            QString error;
            // Resolved while the user's working folder is still the current one; ProgramStart
            // writes an alias file of its own into another folder.
            const std::optional<DatabaseLocation> named = resolveAlias(parser.value(aliasOption), &error);
            if (!named)
                throw std::runtime_error(error.toStdString());
            database = *named;
            database.password = dbPasswordFor(parser.value(aliasOption));
        }
        // By the time an exception reaches the handler below, the objects inside bench() have been
        // destroyed, so a failed measurement also closes the windows and removes the finished
        // copies.
        return bench(database, repeat, jobs);
    } catch (const std::exception &e) {
        QTextStream(stderr) << "zam-bench: " << e.what() << "\n";
    }
    return 1;
}
