#pragma once

// The program's windows on a temporary working folder with zam.ini,
// zam_messages.ini and a small organisation in zam.db. Dialogs are answered
// by the test; every modal window is noted by class name and returns at once,
// unless the test works it (workModal).

#include "platform/Database.h"
#include "ScriptedDialogs.h"
#include "TestFixture.h"
#include "WidgetTexts.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "mainwindow/ZamWindows.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <functional>
#include <map>

class QAbstractItemModel;
class QTreeView;

// The control of that name in a window; the test stops when there is none.
template <typename T>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("No control %s", name);
    return found;
}

// The ids of the fixture's elements; row 1 of each table is the catch-all element.
struct Organisation
{
    int hp = 0, kyocera = 0;
    int headOffice = 0, north = 0, room1 = 0, room2 = 0;
    int sales = 0, staff = 0, alice = 0, pc07 = 0;
    int laser = 0, ink = 0, plain = 0;
    qint64 colourJob = 0, directJob = 0;
};

// The control of class T and that name in a window, or the window itself.
template <typename T>
T *controlIn(QWidget &window, const char *name)
{
    if (window.objectName() == QLatin1String(name)) {
        if (auto *self = qobject_cast<T *>(&window))
            return self;
    }
    return window.findChild<T *>(QLatin1String(name));
}

class MainWindowFixture
{
public:
    // An empty database of the kind with settings that match it.
    explicit MainWindowFixture(DatabaseKind kind = DatabaseKind::Access);
    ~MainWindowFixture();

    // zam.ini with these values (the others as delivered).
    void writeSettings(const QString &database, int language = 1, int paperFormat = 9);
    QString setting(const QString &key) const;
    // Runs `work` on a connection of its own to zam.db, closed afterwards.
    void withDatabase(const std::function<void(TQuery &q)> &work);
    // A statement run on the database directly, bypassing the program's forms;
    // through the window's connection once it exists.
    void exec(const QString &sql);
    QVariant scalar(const QString &sql);
    Organisation addOrganisation();

    // Creates the windows and shows the main window; its start-up has run
    // when this returns.
    TZAMMainForm &start();
    // Forgets the questions, messages and modal windows of the start-up.
    void forgetStartup();
    // Shows the main window inside the application's event loop and gives
    // the loop's exit code: 0 when the program ended, 99 when it still ran
    // after the generous limit of a wait for an event.
    int runUntilProgramEnds();
    TZAMMainForm &window() { return *windows.ZAMMainForm; }

    // The control of class T and that name: in the main window, or else in
    // the other windows of the program, those on the screen first (a window
    // itself counts too).
    template <typename T>
    T *control(const char *name)
    {
        if (T *found = window().findChild<T *>(QLatin1String(name)))
            return found;
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const bool visible : {true, false}) {
            for (QWidget *top : windows) {
                if (top->isVisible() != visible)
                    continue;
                if (T *found = controlIn<T>(*top, name))
                    return found;
            }
        }
        qFatal("No control %s", name);
    }
    // The control in the window of that object name only, where names repeat
    // across windows ("BitBtn1").
    template <typename T>
    T *control(const char *windowName, const char *name)
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String(windowName)) {
                if (T *found = controlIn<T>(*top, name))
                    return found;
            }
        }
        qFatal("No control %s in %s", name, windowName);
    }

    // The next modal window of class W is shown and `work` runs on it instead
    // of the window's own event loop; what `work` gives is the window's result.
    // Other modal windows still return at once.
    template <typename W>
    void workModal(std::function<int(W &window)> work)
    {
        modalWork[W::staticMetaObject.className()] = [work = std::move(work)](QDialog &window) {
            return work(static_cast<W &>(window));
        };
    }
    QTreeView *tree();
    // Shows the tree in a shape: the items of the top node group and of the
    // devices group, the devices first.
    void showTree(int top, int devices);
    // The tree as lines "<two blanks per level><text> [<image>]", top to bottom.
    QStringList treeLines();
    QString selectedNodeText();
    // The node of that text, anywhere in the tree.
    QModelIndex node(const QString &text);
    // Selects the node of that text as a click (with the keys held) does.
    void clickNode(const QString &text, Qt::KeyboardModifiers modifiers = {});

    TemporaryWorkingFolder folder;
    DatabaseKind kind;
    ScriptedDialogs dialogs;
    QStringList modalWindows;
    // Class name -> the work waiting for the next modal window of that class.
    std::map<QString, std::function<int(QDialog &)>> modalWork;
    ZamWindows windows;
};
