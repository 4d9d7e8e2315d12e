#pragma once

#include "mainwindow/ZamWindows.h"
#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <QTemporaryDir>

class TZAMMainForm;

// The program's windows on a database, in a working folder of their own
// with the delivered settings and message texts, started as the program
// starts them. The about box and the client window return at once and the
// simulated job is declined, so the start-up changes nothing in the database.
class ProgramStart
{
public:
    // A server database is opened with the password the program keeps.
    ProgramStart(const DatabaseLocation &database, DatabaseKind kind);
    ~ProgramStart();

    // Creates the windows and shows the main window; gives the seconds until
    // the start-up had a usable window (its about box).
    double start();
    TZAMMainForm &window();

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<ZamWindows> m_windows;
};
