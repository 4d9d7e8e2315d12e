// Zamolin Analyser: the program block. It creates the program's windows and
// runs the event loop; showing the main window starts the program.

#include "widgets/MessageBoxDialogs.h"
#include "settings/PasswordCommand.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "widgets/ZamApplication.h"
#include "mainwindow/ZamWindows.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    // The administrator's command runs on the console, without windows.
    if (argc == 2 && qstrcmp(argv[1], "--set-db-password") == 0)
        return runSetDbPasswordCommand();

    ZamApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zamolin Analyser"));
    setDialogs(std::make_unique<MessageBoxDialogs>());

    ZamWindows windows;
    windows.create();
    TZAMMainForm &mainForm = *windows.ZAMMainForm;
    const QRect desktop = mainForm.screen()->availableGeometry();
    mainForm.move(desktop.center() - mainForm.rect().center());
    mainForm.show();
    return QApplication::exec();
}
