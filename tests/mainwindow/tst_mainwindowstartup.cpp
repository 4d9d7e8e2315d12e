// Start-up, closing and the frame of the main window.

#include "MainWindowFixture.h"

#include "AnotherProgramsLock.h"
#include "EventWait.h"
#include "mainwindow/ConnectUnit.h"
#include "mainwindow/InfoUnit.h"
#include "base/Errors.h"
#include "data/Conversions.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"
#include "platform/DatabaseCreator.h"
#include "platform/PostgresConnection.h"
#include "settings/DbPassword.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Takes every key pressed in a control as the control's own, as a line edit
// takes Ctrl+E and Ctrl+U under the key bindings of X11 desktops.
class ClaimsEveryKey : public QObject
{
protected:
    // Qt sends ShortcutOverride to the focused control before it looks for a matching shortcut.
    // Accepting it claims the key as ordinary input, and returning true keeps the control from
    // seeing the event and deciding otherwise. Other events pass through untouched, so the control
    // still works as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        event->accept();
        return true;
    }
};

} // namespace

// Each test builds its own MainWindowFixture, prepares settings, database or password, and only
// then starts the window, because start-up reads them. Where the window is to stay open a test
// calls start(); where start-up is to end the program it calls runUntilProgramEnds() and checks
// the exit code. The fixture records the messages in dialogs.messages and the modal windows, in
// the order they opened, in modalWindows, so comparing a whole list also shows that nothing
// further appeared.
class TestMainWindowStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionAndKindFromSetting_data();
    void captionAndKindFromSetting();
    void startUpShowsTreeDetailsAboutBoxAndSimulatedJob();
    void emptyDatabaseDisablesTheTreeMenus();
    void unusableDatabaseClosesTheWindow_data();
    void unusableDatabaseClosesTheWindow();
    void damagedPasswordDoesNotMatterToAFile();
    void databaseWithoutInformationEndsTheProgram();
    void errorDuringStartUpComesAboveNoSplash();
    void contradictingKindIsCorrected_data();
    void contradictingKindIsCorrected();
    void kindInOtherCasePasses();
    void resizeMovesTheControls_data();
    void resizeMovesTheControls();
    void closingShowsTheAboutBox();
    void settingsMenuAppliesTheNewLanguage();
    void menuShortcutsWhereverTheFocusIs_data();
    void menuShortcutsWhereverTheFocusIs();
};

// The caption gains a part for each kind the setting names, in any case of letters, while the kind
// column is what the two globals must say afterwards.
void TestMainWindowStartup::captionAndKindFromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("access") << "access" << DatabaseKind::Access << "Zamolin Analyser - ACCESS DB";
    QTest::newRow("Access with MS") << "MS Access" << DatabaseKind::Access << "Zamolin Analyser - ACCESS DB";
    QTest::newRow("ms sql server") << "ms sql server" << DatabaseKind::MSSQLServer
                                   << "Zamolin Analyser - MS SQL SERVER DB";
    // A setting that names both kinds puts both in the caption, Access first although the setting
    // has it last, but the program runs as MS SQL Server.
    QTest::newRow("all three") << "MSSQL or Access" << DatabaseKind::MSSQLServer
                               << "Zamolin Analyser - ACCESS DB - MS SQL SERVER DB";
    // "SQL" by itself names neither kind: the caption stays bare, and the start on an Access
    // database passes without a message.
    QTest::newRow("SQL alone") << "SQL" << DatabaseKind::Access << "Zamolin Analyser";
    QTest::newRow("empty") << "" << DatabaseKind::Access << "Zamolin Analyser";
}

void TestMainWindowStartup::captionAndKindFromSetting()
{
    QFETCH(QString, setting);
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, caption);
    MainWindowFixture f(kind);
    // Written before start(), since the caption and the kind are settled during start-up.
    f.writeSettings(setting);
    f.start();
    QCOMPARE(f.window().windowTitle(), caption);
    // Exactly one of the two globals may be true. For "MSSQL or Access" isMSSQLServer is true and
    // isAccess false, even though the caption shows both.
    QCOMPARE(isMSSQLServer, kind == DatabaseKind::MSSQLServer);
    QCOMPARE(isAccess, kind == DatabaseKind::Access);
    QCOMPARE(f.dialogs.messages, QStringList());
}

void TestMainWindowStartup::startUpShowsTreeDetailsAboutBoxAndSimulatedJob()
{
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    // A global that has to be set before start(). This test expects three outputs afterwards,
    // where settingsMenuAppliesTheNewLanguage, which leaves it alone, expects two.
    demoCostControl = false;
    // Behind the about box, the first node's details are whole: its costs are computed.
    QString costShownBehindAboutBox;
    // The handler must be in place before start(), because the about box opens and closes inside
    // that call. It only takes the label's text and accepts the box; the comparison waits until
    // later, as a failing QCOMPARE returns without a value and so cannot stand in a function that
    // returns an int.
    f.workModal<TInfoForm>([&](TInfoForm &) {
        costShownBehindAboutBox = f.control<QLabel>("GesOutpKostWertLabel2")->text();
        return int(QDialog::Accepted);
    });
    f.start();

    QCOMPARE(costShownBehindAboutBox, QStringLiteral("EUR 0,000000"));
    // The order counts: the about box comes first and TForm1 after it.
    QCOMPARE(f.modalWindows, QStringList({"TInfoForm", "TForm1"}));
    QCOMPARE(f.dialogs.messages, QStringList());
    QVERIFY(!f.windows.ConnectForm->isVisible());
    // The simulated job is stored and the tree, newest first, shows it above the others.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM O")).toInt(), 3);
    const QStringList lines = f.treeLines();
    // Two outputs come from addOrganisation(), the third is the simulated job. As the newest it
    // takes row 0 and pushes the direct job, which was first until then, down to row 1.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).endsWith(QStringLiteral(":15 [0]")));
    // The first node, chosen before the job, stays selected through the job's refresh.
    QCOMPARE(getIDFromString(f.selectedNodeText()), int(o.directJob));
    QVERIFY(f.control<QGroupBox>("OutputGroupBox")->isVisible());
    QVERIFY(f.control<QMenu>("Delete1")->menuAction()->isEnabled());
    QVERIFY(f.control<QAction>("Copy1")->isEnabled());
}

// Without a single output the tree has no node to select, so everything that works on a selected
// node has to be out of reach, while making new elements stays possible.
void TestMainWindowStartup::emptyDatabaseDisablesTheTreeMenus()
{
    MainWindowFixture f;
    f.start();
    QCOMPARE(f.treeLines(), QStringList());
    QCOMPARE(f.selectedNodeText(), QString());
    for (const char *panel : {"OutputGroupBox", "PrinterGroupBox", "StoGroupBox", "KostGroupBox"})
        QVERIFY(!f.control<QGroupBox>(panel)->isVisible());
    QVERIFY(!f.control<QMenu>("Delete1")->menuAction()->isEnabled());
    QVERIFY(!f.control<QMenu>("Nodedetails1")->menuAction()->isEnabled());
    // The items of a disabled menu are disabled with it, shortcuts included.
    for (const char *item : {"Delete2", "Copy1", "Move1", "PrinterSUPs1", "ZAMaccount1", "Routing1", "Delete3",
                             "Copy2", "Move2", "PrinterSUPs2", "ZAMaccount2"})
        QVERIFY2(!f.control<QAction>(item)->isEnabled(), item);
    // Routing2 does not depend on a selected node, unlike Routing1 in the list above.
    QVERIFY(f.control<QAction>("Routing2")->isEnabled());
    QVERIFY(f.control<QMenu>("New1")->menuAction()->isEnabled());
}

// The failure column selects the set-up in the test below; the reason is a piece of text the one
// message must contain, so that each cause is told apart from the others.
void TestMainWindowStartup::unusableDatabaseClosesTheWindow_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "file" << "does not exist";
    QTest::newRow("a folder in place of the file") << "folder" << "is a folder";
    QTest::newRow("another program's file") << "foreign" << "none of Zamolin Analyser's";
    QTest::newRow("server refuses the password") << "password" << "password authentication failed";
    QTest::newRow("no server there") << "server" << "Connection refused";
    QTest::newRow("server password damaged") << "damaged" << "zam-analyser --set-db-password";
    QTest::newRow("a file another program holds locked") << "held" << "it is busy";
}

// Sets up one cause of failure, lets the program run to its end and checks the whole course: one
// message with the right reason, no splash over it, the window closed, the about box, exit code 0.
void TestMainWindowStartup::unusableDatabaseClosesTheWindow()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);
    // These four rows fail on the database file and run anywhere. The other three, "password",
    // "server" and "damaged", need the PostgreSQL test server and are skipped without it.
    const bool onFile = QStringList({"file", "folder", "foreign", "held"}).contains(failure);
    std::optional<DatabaseLocation> server;
    if (!onFile) {
        server = testServer();
        if (!server)
            QSKIP("No PostgreSQL test server: run the tests through scripts/with-postgres.sh");
    }
    MainWindowFixture f;
    const QString file = f.folder.filePath(QStringLiteral("zam.db"));
    // Another program in the middle of its commit, or stopped there.
    std::optional<AnotherProgramsLock> holder;
    if (failure == QLatin1String("held")) {
        // The optional keeps the lock until the test returns. Declared after the fixture, it is
        // destroyed before it, so the lock is released while the fixture still exists.
        holder.emplace(file, AnotherProgramsLock::Holds::Committing);
        // Without a lock really held the start would succeed, and the test would blame the window
        // for a set-up that failed.
        QVERIFY(holder->isHeld());
    } else {
        // All rows but "held" remove the file the fixture made. For "file" that is the whole
        // set-up; for the server rows it means that no database file is left to be opened in the
        // server's place.
        QVERIFY(QFile::remove(file));
    }
    if (failure == QLatin1String("folder")) {
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("zam.db")));
    } else if (failure == QLatin1String("foreign")) {
        // A connection name of its own keeps this one apart from the default connection. The
        // result is a proper SQLite file, so opening it works and only its contents can give it
        // away as another program's.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        connection.setDatabaseName(file);
        QVERIFY(connection.open());
        QVERIFY(QSqlQuery(connection).exec(QStringLiteral("CREATE TABLE customers (id INTEGER, name TEXT)")));
        connection.close();
        // removeDatabase() wants no QSqlDatabase object left that uses the connection, so the
        // variable is emptied first. The query above was a temporary and is gone already.
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    }
    // The server database exists; the password stored for it is not its own.
    const QByteArray configDir = qgetenv("ZAM_CONFIG_DIR");
    // The variable belongs to the whole process, so it is put back on every way out, a failed
    // check included; otherwise later tests would look for their password in this test's folder.
    const auto restoreConfig = qScopeGuard([&] { qputenv("ZAM_CONFIG_DIR", configDir); });
    QString error;
    if (server) {
        // The process id keeps test runs on the same server apart: process 4711 uses
        // zam_startup_4711.
        server->database = QStringLiteral("zam_startup_%1").arg(QCoreApplication::applicationPid());
        // With the port changed there is no server to create a database on, so this row only needs
        // the address.
        if (failure == QLatin1String("server"))
            server->port = 1; // nothing listens there
        else
            QVERIFY2(createDatabase(*server, DatabaseKind::Access, &error), qPrintable(error));
        // Has to come before setDbPassword(), which stores the password in the directory named
        // here.
        qputenv("ZAM_CONFIG_DIR", f.folder.filePath(QStringLiteral("config")).toUtf8());
        // The suffix makes sure the stored password differs from the real one, whatever that is.
        setDbPassword(server->password + QStringLiteral("-wrong"));
        // Overwrites the file setDbPassword() has just stored, so the order of the two matters.
        // The row "password" keeps the readable but wrong one.
        if (failure == QLatin1String("damaged"))
            QVERIFY(writeFile(f.folder.filePath(QStringLiteral("config/db-password")),
                              "zamsec1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"));
        // Points the alias at the server in place of the file. Database and user go into a single
        // arg() call, so a percent sign followed by a digit in the database name is not taken for
        // another placeholder.
        QVERIFY(writeFile(f.folder.filePath(aliasFileName),
                          QStringLiteral("[ZAM DEMO]\nEngine=PostgreSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=%4\n")
                              .arg(server->host)
                              .arg(server->port)
                              .arg(server->database, server->user)
                              .toUtf8()));
    }
    // Runs when the test returns, also after a failed check below, so that no database stays
    // behind on the server. The row "server" never created one.
    const auto dropDatabase = qScopeGuard([&] {
        if (server && failure != QLatin1String("server"))
            dropPostgresDatabase(*server, error);
    });
    // The splash stays on top of every window: the message must not open beneath it.
    QList<bool> splashShown;
    // Called while a message is open, the only moment at which the splash could cover it. The
    // single false expected below also proves that the hook ran, and ran once.
    f.dialogs.whileOpen = [&] { splashShown << f.windows.ConnectForm->isVisible(); };
    QElapsedTimer took;
    took.start();
    QCOMPARE(f.runUntilProgramEnds(), 0);
    // Within seconds, with room for the sanitizer build on a busy machine; a
    // wait for a statement's limit or a minute of retries stays far above.
    QVERIFY2(took.elapsed() < 20000, qPrintable(QStringLiteral("%1 ms").arg(took.elapsed())));
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.first().startsWith(MSG_DBCONNECTFAILED));
    QVERIFY2(f.dialogs.messages.first().contains(reason), qPrintable(f.dialogs.messages.first()));
    QCOMPARE(splashShown, QList<bool>({false}));
    QVERIFY(!f.window().isVisible());
    QVERIFY(!f.windows.ConnectForm->isVisible());
    // Closing the window shows the about box; nothing else follows.
    QCOMPARE(f.modalWindows, QStringList({"TInfoForm"}));
    // SQLite by default creates a missing file when it opens it. The start must report the file as
    // missing and not leave an empty one in its place.
    if (failure == QLatin1String("file"))
        QVERIFY(!QFile::exists(file));
}

// A file has no login: a stored password that cannot be read does not keep
// the program from its database file.
void TestMainWindowStartup::damagedPasswordDoesNotMatterToAFile()
{
    MainWindowFixture f;
    const QByteArray configDir = qgetenv("ZAM_CONFIG_DIR");
    const auto restoreConfig = qScopeGuard([&] { qputenv("ZAM_CONFIG_DIR", configDir); });
    qputenv("ZAM_CONFIG_DIR", f.folder.filePath(QStringLiteral("config")).toUtf8());
    // A good password is stored first and its file then overwritten, as in the row "damaged"
    // above; here the start has to go through to both of its usual modal windows.
    setDbPassword(QStringLiteral("secret"));
    QVERIFY(writeFile(f.folder.filePath(QStringLiteral("config/db-password")), "zamsec1:damaged\n"));
    f.start();
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.modalWindows, QStringList({"TInfoForm", "TForm1"}));
}

void TestMainWindowStartup::databaseWithoutInformationEndsTheProgram()
{
    MainWindowFixture f;
    f.exec(QStringLiteral("DROP TABLE I"));
    // Taken before the run, to prove at the end that the failed check wrote nothing to the
    // settings, unlike a contradicting kind, which does change them. The lambda closes the file
    // again before the program starts.
    const QByteArray settings = [&] {
        QFile file(f.folder.filePath(QStringLiteral("zam.ini")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    QCOMPARE(f.runUntilProgramEnds(), 0);
    QCOMPARE(f.dialogs.messages, QStringList({QStringLiteral("Database check SQL ERROR")}));
    // Here the program ends without the about box, whereas an unusable database closes the window
    // and shows it.
    QCOMPARE(f.modalWindows, QStringList());
    QFile file(f.folder.filePath(QStringLiteral("zam.ini")));
    file.open(QIODevice::ReadOnly);
    QCOMPARE(file.readAll(), settings);
}

// An engine error while the tree is built ends the start-up; the splash is
// gone before the error leaves it for the message that tells it.
void TestMainWindowStartup::errorDuringStartUpComesAboveNoSplash()
{
    MainWindowFixture f;
    f.exec(QStringLiteral("DROP TABLE H"));
    // The error has to leave start() as an EngineError; another type, or none, fails the test. The
    // checks that follow look at the splash as the handler of that error would find it.
    QVERIFY_THROWS_EXCEPTION(EngineError, f.start());
    QVERIFY(!f.windows.ConnectForm->isVisible());
    QVERIFY(!f.windows.ConnectForm->Animate1->isActive());
}

void TestMainWindowStartup::contradictingKindIsCorrected_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<DatabaseKind>("kind");
    QTest::addColumn<QString>("corrected");
    QTest::newRow("MS SQL setting, Access database") << "MSSQL" << DatabaseKind::Access << "access";
    QTest::newRow("Access setting, MS SQL database") << "Access" << DatabaseKind::MSSQLServer << "mssqlserver";
}

// The program does not go on with the corrected kind: it tells the contradiction, writes the kind
// the database really has into the settings and ends, without an about box. The next start then
// finds the two in agreement.
void TestMainWindowStartup::contradictingKindIsCorrected()
{
    QFETCH(QString, setting);
    QFETCH(DatabaseKind, kind);
    QFETCH(QString, corrected);
    MainWindowFixture f(kind);
    f.writeSettings(setting);
    QCOMPARE(f.runUntilProgramEnds(), 0);
    QCOMPARE(f.dialogs.messages, QStringList({MSG_WRONGDBTYPEDETECTED}));
    QCOMPARE(f.setting(QStringLiteral("DATABASE")), corrected);
    // The correction concerns DATABASE alone; the language has to survive it.
    QCOMPARE(f.setting(QStringLiteral("LANGUAGE")), QStringLiteral("1"));
    QCOMPARE(f.modalWindows, QStringList());
}

// The contradiction is found by the exact spelling of the kind in I4. With 'Access' written there
// the setting MSSQL is neither reported nor changed, and the start runs to its end.
void TestMainWindowStartup::kindInOtherCasePasses()
{
    MainWindowFixture f;
    f.writeSettings(QStringLiteral("MSSQL"));
    f.exec(QStringLiteral("UPDATE I SET I4 = 'Access'"));
    f.start();
    QCOMPARE(f.dialogs.messages, QStringList());
    QCOMPARE(f.modalWindows, QStringList({"TInfoForm", "TForm1"}));
    QCOMPARE(f.setting(QStringLiteral("DATABASE")), QStringLiteral("MSSQL"));
}

// The larger window has 101 pixels more width and 107 more height than the design size. The tree
// takes up both, 424 to 525 and 450 to 557; the boxes below it move down by 107 and widen by 101;
// the pages move right by 101 and grow only in height, keeping their width of 321.
void TestMainWindowStartup::resizeMovesTheControls_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("tree");
    QTest::addColumn<QRect>("shapeBox");
    QTest::addColumn<QRect>("progress");
    QTest::addColumn<QRect>("pages");
    QTest::newRow("larger") << QSize(876, 754) << QRect(8, 8, 525, 557) << QRect(8, 572, 525, 105)
                            << QRect(8, 684, 525, 16) << QRect(540, 8, 321, 693);
    QTest::newRow("design size") << QSize(775, 647) << QRect(8, 8, 424, 450) << QRect(8, 465, 424, 105)
                                 << QRect(8, 577, 424, 16) << QRect(439, 8, 321, 586);
}

void TestMainWindowStartup::resizeMovesTheControls()
{
    QFETCH(QSize, size);
    QFETCH(QRect, tree);
    QFETCH(QRect, shapeBox);
    QFETCH(QRect, progress);
    QFETCH(QRect, pages);
    MainWindowFixture f;
    f.start();
    f.window().resize(size);
    QCOMPARE(f.tree()->geometry(), tree);
    QCOMPARE(f.control<QGroupBox>("BaumDarstellungGroupBox")->geometry(), shapeBox);
    QCOMPARE(f.control<QProgressBar>("ProgressBar1")->geometry(), progress);
    QCOMPARE(f.control<QTabWidget>("DetORVerwPageControl")->geometry(), pages);
    // The box widens and the button beside it moves by the same amount. At a width of 876 that is
    // 100, giving a width of 285 and an x of 476; at 775 it is -1, giving 184 and 375.
    QCOMPARE(f.control<QWidget>("HerstellerComboBox")->width(), 185 + size.width() - 776);
    QCOMPARE(f.control<QWidget>("SpeedButton1")->x(), 376 + size.width() - 776);
    // The refresh picture stays centred on the tree; the demonstration buttons stay.
    QCOMPARE(f.control<QWidget>("ImageREfrGrB")->pos(), QPoint(8 + tree.width() / 2 - 29, 8 + tree.height() / 2 - 33));
    QCOMPARE(f.control<QWidget>("Button1")->geometry(), QRect(216, 440, 217, 25));
}

void TestMainWindowStartup::closingShowsTheAboutBox()
{
    MainWindowFixture f;
    f.start();
    // The windows of the start-up are recorded as well and have to go first.
    f.modalWindows.clear();
    QVERIFY(f.window().close());
    QCOMPARE(f.modalWindows, QStringList({"TInfoForm"}));
}

void TestMainWindowStartup::settingsMenuAppliesTheNewLanguage()
{
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    // Leaves the first item on purpose, since otherwise the return to it after the change of
    // language could not be seen.
    f.control<TRadioGroup>("Node1RadioGroup")->setItemIndex(1);
    QVERIFY(f.treeLines().at(0).startsWith(QStringLiteral("1:No location")));
    f.modalWindows.clear();
    // The new language is in the file before the settings window opens, and the main window takes
    // it from there once that window has closed.
    f.writeSettings(QStringLiteral("access"), 2);
    f.control<QAction>("M1")->trigger();
    QCOMPARE(f.modalWindows, QStringList({"TSettingsForm"}));
    QCOMPARE(f.control<QMenu>("New1")->title(), QStringLiteral("Neu"));
    QCOMPARE(f.control<QAction>("M1")->text(), QStringLiteral("Einstellungen"));
    // Both shape groups are back on their first item: all outputs.
    QCOMPARE(f.control<TRadioGroup>("Node1RadioGroup")->itemIndex(), 0);
    QCOMPARE(f.control<TRadioGroup>("Node2RadioGroup")->itemIndex(), 0);
    QCOMPARE(f.treeLines().size(), 2);
}

void TestMainWindowStartup::menuShortcutsWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("tab"); // the page of the control, "" for the tree
    QTest::addColumn<QString>("control");
    QTest::newRow("tree") << "" << "TreeView1";
    QTest::newRow("printer name") << "DetORVerwTabSheet1" << "PrintEdit1";
    QTest::newRow("printer messages") << "DetORVerwTabSheet1" << "PrintMemo8";
    QTest::newRow("printer manufacturer") << "DetORVerwTabSheet1" << "PrintHerstComboBox";
    QTest::newRow("manufacturer name") << "DetORVerwTabSheet2" << "HerstAdminBezEdit";
    QTest::newRow("manufacturer list") << "DetORVerwTabSheet2" << "HerstellerListBox";
    QTest::newRow("first day of an analysis") << "OutputsTabSheet" << "vonMaskEdit";
}

// Each menu item must fire once although the focused control claims the key for itself, which is
// what ClaimsEveryKey makes every control of the table do.
void TestMainWindowStartup::menuShortcutsWhereverTheFocusIs()
{
    QFETCH(QString, tab);
    QFETCH(QString, control);
    MainWindowFixture f;
    f.addOrganisation();
    f.start();
    // Shows the outputs by printer, the shape in which "2:Laser 1" is a node that can be clicked.
    f.showTree(0, 1);
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window(), eventWaitMs));
    // A printer selected: every item of the menus is enabled.
    f.clickNode(QStringLiteral("2:Laser 1"));
    if (!tab.isEmpty()) {
        auto *pages = f.control<QTabWidget>("DetORVerwPageControl");
        // A control on a hidden page cannot take the focus, so its page comes to the front first.
        pages->setCurrentWidget(f.control<QWidget>(tab.toLatin1().constData()));
    }
    // The dates of an analysis take input while it is limited to them.
    f.control<QCheckBox>("AlleOutputsCheckBox")->setChecked(false);
    auto *focus = f.control<QWidget>(control.toLatin1().constData());
    ClaimsEveryKey claims;
    focus->installEventFilter(&claims);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // P, K and R each occur twice and differ only in the modifiers: Ctrl+P is Printer1, Ctrl+Alt+P
    // is PrinterSUPs1.
    const struct
    {
        const char *item;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    } items[] = {
        {"Standort1", ctrl, Qt::Key_S},        {"Gebaeude1", ctrl, Qt::Key_G},       {"Raum1", ctrl, Qt::Key_R},
        {"Kostenstelle1", ctrl, Qt::Key_K},    {"UserGruppe1", ctrl, Qt::Key_E},     {"User1", ctrl, Qt::Key_U},
        {"Computer1", ctrl, Qt::Key_M},        {"Printer1", ctrl, Qt::Key_P},        {"Copy1", ctrlAlt, Qt::Key_C},
        {"Move1", ctrlAlt, Qt::Key_V},         {"PrinterSUPs1", ctrlAlt, Qt::Key_P}, {"ZAMaccount1", ctrlAlt, Qt::Key_K},
        {"Routing1", ctrlAlt, Qt::Key_R},
    };
    for (const auto &[item, modifiers, key] : items) {
        // The items' own work may have moved the focus or the selection.
        f.clickNode(QStringLiteral("2:Laser 1"));
        focus->setFocus();
        QCOMPARE(QApplication::focusWidget(), focus);
        // A new spy for each item starts counting at 0. A count of 0 afterwards means the control
        // kept the key, more than 1 that the item fired repeatedly.
        QSignalSpy triggered(f.control<QAction>(item), &QAction::triggered);
        QTest::keyClick(focus, key, modifiers);
        QVERIFY2(triggered.count() == 1, item);
    }
}

QTEST_MAIN(TestMainWindowStartup)
#include "tst_mainwindowstartup.moc"
