/*
 * Gives each main window test a private folder with a new database, the message texts and a
 * settings file, and then runs the real window on it. Tests fill the database, set up answers for
 * modal windows, call start() or runUntilProgramEnds(), and then drive the tree by node text.
 * Modal windows never wait for a user: a handler installed by the constructor records and answers
 * them. Helpers that cannot do their work end the program through qFatal, so no test goes on with
 * a half-made setup.
 */
#include "MainWindowFixture.h"

#include "DatabaseBuilder.h"
#include "EventWait.h"
#include "platform/DatabaseCreator.h"
#include "widgets/ModalWindows.h"
#include "widgets/TRadioGroup.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeView>

namespace {

void collectLines(const QAbstractItemModel &model, const QModelIndex &parent, int depth, QStringList &lines)
{
    // Walks the tree depth first, each parent before its children. A node North at depth 1 with 3
    // in Qt::UserRole becomes two blanks and then North [3].
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        lines << QString(depth * 2, u' ') + node.data().toString() + QStringLiteral(" [")
                + QString::number(node.data(Qt::UserRole).toInt()) + u']';
        collectLines(model, node, depth + 1, lines);
    }
}

QModelIndex findNode(const QAbstractItemModel &model, const QModelIndex &parent, const QString &text)
{
    // Same order as collectLines, so of several nodes with equal text the topmost is found. An
    // invalid index means that there is none.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        if (node.data().toString() == text)
            return node;
        const QModelIndex below = findNode(model, node, text);
        if (below.isValid())
            return below;
    }
    return {};
}

} // namespace

MainWindowFixture::MainWindowFixture(DatabaseKind kind) : kind(kind)
{
    QString error;
    if (!createDatabase(folder.filePath(QStringLiteral("zam.db")), kind, &error))
        qFatal("Cannot create the database: %s", qPrintable(error));
    if (!QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini"), folder.filePath(QStringLiteral("zam_messages.ini"))))
        qFatal("Cannot copy the message texts");
    // The DATABASE setting has to name the kind just created, as the window opens the file by its
    // settings.
    writeSettings(databaseKindName(kind));
    // The simulated job at the end of the start-up is declined unless a test wants it.
    demoRouting = false;
    demoCostControl = true;
    // Called in place of running a modal window. The class name is recorded in either case, for
    // tests to check.
    setModalHandler([this](QDialog &window) {
        const QString className = QString::fromLatin1(window.metaObject()->className());
        modalWindows << className;
        // extract takes the entry out of modalWork, so it answers one window only. It also keeps
        // the function alive while it runs, even if it registers new work for the same class.
        const auto work = modalWork.extract(className);
        // A window without prepared work is accepted without being shown.
        if (work.empty())
            return int(QDialog::Accepted);
        // Shown without a modal loop of its own: the work runs at once and its return value is the
        // window's result.
        window.show();
        const int result = work.mapped()(window);
        window.hide();
        return result;
    });
}

MainWindowFixture::~MainWindowFixture()
{
    // The handler holds a pointer to this fixture and must not outlive it.
    setModalHandler({});
}

void MainWindowFixture::writeSettings(const QString &database, int language, int paperFormat)
{
    // Replaces the whole file, so a second call drops any setting stored in between.
    QFile file(folder.filePath(QStringLiteral("zam.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("Cannot write zam.ini");
    // arg() fills the lowest marker left, so the calls go by number and not by place: language,
    // database, paper format.
    file.write(QStringLiteral("[ZAM]\nINSTALLDIR=\nFTPROOT=\nLANGUAGE=%1\nPAPERFORMAT=%3\nANIMATION=0\nDATABASE=%2\n"
                              "FTPIP=\nFTPUSER=\nFTPPASSWD=\nMAXPROZVBM=30\nSENDINFOUSER=0\n")
                   .arg(language)
                   .arg(database)
                   .arg(paperFormat)
                   .toUtf8());
}

QString MainWindowFixture::setting(const QString &key) const
{
    // A key that is not in the file gives an empty string.
    QSettings ini(folder.filePath(QStringLiteral("zam.ini")), QSettings::IniFormat);
    return ini.value(QStringLiteral("ZAM/") + key).toString();
}

void MainWindowFixture::withDatabase(const std::function<void(TQuery &q)> &work)
{
    // The database is open only during the call, so the query must not be kept. The kind is set
    // before openFile, and the objects go away in reverse order, the query first.
    TDatabase database;
    const DatabaseKindScope kindScope(database, kind);
    if (!database.openFile(folder.filePath(QStringLiteral("zam.db"))))
        qFatal("Cannot open the database: %s", qPrintable(database.lastError()));
    TQuery q(database);
    work(q);
}

void MainWindowFixture::exec(const QString &sql)
{
    const auto run = [&sql](TQuery &q) {
        QSqlQuery query(q.database().connection());
        if (!query.exec(sql))
            qFatal("%s failed", qPrintable(sql));
    };
    // Once the window runs, through its connection: it holds the database open.
    if (windows.ZAMMainForm)
        run(window().query());
    else
        withDatabase(run);
}

QVariant MainWindowFixture::scalar(const QString &sql)
{
    // Always opens a connection of its own, also while the window runs, unlike exec(). The value
    // is copied out because query and connection end with the lambda.
    QVariant value;
    withDatabase([&](TQuery &q) {
        QSqlQuery query(q.database().connection());
        if (!query.exec(sql) || !query.next())
            qFatal("%s failed", qPrintable(sql));
        value = query.value(0);
    });
    return value;
}

Organisation MainWindowFixture::addOrganisation()
{
    // Rows are made from the top down, as each needs the id of the one above it: location,
    // building, room, computer, and group before user. The outputs come last, since they refer to
    // printer, user and computer.
    Organisation o;
    withDatabase([&o](TQuery &q) {
        DatabaseBuilder rows(q);
        o.hp = rows.manufacturer("HP");
        o.kyocera = rows.manufacturer("Kyocera");
        o.headOffice = rows.location("Head office", [](TStandort &s) {
            s.ansprechpartner = "Ms Meier";
            s.strasse = "Main street 1";
            s.plz = "12345";
            s.ort = "Springfield";
            s.telefon = "0123 456";
            s.fax = "0123 457";
            s.email = "office@example.com";
        });
        o.north = rows.building(o.headOffice, "North");
        o.room1 = rows.room(o.north, "Room 1");
        o.room2 = rows.room(o.north, "Room 2");
        o.sales = rows.costCentre("Sales", [](TKostenstelle &k) {
            k.ansprechpartner = "Mr Roe";
            k.telefon = "0123 999";
        });
        o.staff = rows.userGroup("Staff");
        o.alice = rows.user(o.staff, "alice", [](TUser &u) { u.bemerkung = "<b>not bold</b>"; });
        o.pc07 = rows.computer(o.room1, o.sales, "PC07", [](TComputer &c) {
            c.macAdresse = "00-1A-2B-3C-4D-5E";
            c.betriebssystem = "Debian GNU/Linux 12";
            c.ipAdresse = "10.0.0.7";
            c.arbeitsgruppe = "WORKGROUP";
            c.domaene = "example.com";
        });

        // The callbacks run inside the builder call, so capturing the parameters by reference is
        // sound.
        const auto printer = [&](const char *name, int hersteller, int raum, int kostenstelle, bool virtuell,
                                 bool bereit) {
            return rows.printer(name, raum, kostenstelle, [&](TZAMPrinter &p) {
                p.herstellerId = hersteller;
                p.virtuell = virtuell;
                p.kostenRechnungBereit = bereit;
            });
        };
        o.laser = printer("Laser 1", o.hp, o.room1, o.sales, false, true);
        o.ink = printer("Ink 2", o.kyocera, o.room1, o.sales, true, true);
        // Takes the literal ids 1 for room and cost centre instead of the ones made above, and is
        // not ready for cost accounting.
        o.plain = printer("Plain 3", o.hp, 1, 1, false, false);

        const auto output = [&](int printerId, TDateTime start, TDateTime end, int pages, bool virtuell) {
            return rows
                .output(printerId, o.alice, o.pc07, start, end, pages,
                        [&](TOutput &out) {
                            out.seitenZahl = pages;
                            out.dokumentZahl = 1;
                            out.paperSizeId = 9;
                            out.papierHoehe = 297;
                            out.papierBreite = 210;
                            out.virtuell = virtuell;
                        })
                .id;
        };
        o.colourJob = output(o.laser, encodeDateTime(2026, 3, 2, 10, 0, 0), encodeDateTime(2026, 3, 2, 10, 0, 30), 15,
                             false);
        // Starts and ends at the same moment, a date without a time, so its duration is zero.
        o.directJob = output(o.ink, encodeDate(2026, 3, 3), encodeDate(2026, 3, 3), 3, true);
    });
    return o;
}

TZAMMainForm &MainWindowFixture::start()
{
    // Modal windows of the start-up already go through the handler, so work for them and the demo
    // flags must be set before this call.
    windows.create();
    window().show();
    // The start-up runs from the event loop, right after the window is shown.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window();
}

void MainWindowFixture::forgetStartup()
{
    // Clears what was recorded so far, so that a test sees only what its own steps cause. Work
    // still waiting in modalWork stays.
    dialogs.questions.clear();
    dialogs.warnings.clear();
    dialogs.messages.clear();
    modalWindows.clear();
}

int MainWindowFixture::runUntilProgramEnds()
{
    windows.create();
    // Shown from inside the event loop: an exit requested before exec() runs would have no effect.
    QTimer::singleShot(0, &window(), [this] { window().show(); });
    // The limit belongs to this run: left behind, it would end a later run's loop.
    QTimer wentOn;
    wentOn.setSingleShot(true);
    // 99 as the result means that the program was still running when the time limit was reached.
    QObject::connect(&wentOn, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    wentOn.start(eventWaitMs);
    return QCoreApplication::exec();
}

QTreeView *MainWindowFixture::tree()
{
    return control<QTreeView>("TreeView1");
}

void MainWindowFixture::showTree(int top, int devices)
{
    // The devices are set first, so that choice already stands when the top level changes.
    control<TRadioGroup>("Node2RadioGroup")->setItemIndex(devices);
    control<TRadioGroup>("Node1RadioGroup")->setItemIndex(top);
}

QStringList MainWindowFixture::treeLines()
{
    QStringList lines;
    collectLines(*tree()->model(), {}, 0, lines);
    return lines;
}

QString MainWindowFixture::selectedNodeText()
{
    const QModelIndex current = tree()->currentIndex();
    // The current node need not be selected, for example after a Ctrl click took it out of the
    // selection; the text is then empty.
    return tree()->selectionModel()->isSelected(current) ? current.data().toString() : QString();
}

QModelIndex MainWindowFixture::node(const QString &text)
{
    const QModelIndex found = findNode(*tree()->model(), {}, text);
    if (!found.isValid())
        qFatal("No node %s", qPrintable(text));
    return found;
}

void MainWindowFixture::clickNode(const QString &text, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex clicked = node(text);
    // Opens closed parents and brings the node into view. Without this its rectangle could be
    // empty or outside the viewport, and the click would miss.
    tree()->scrollTo(clicked);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree itself.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, modifiers, tree()->visualRect(clicked).center());
}
