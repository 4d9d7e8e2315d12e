/*
 * Sets up a temporary working folder holding the settings, message texts and alias file, makes it
 * the process's current folder, and runs the application's windows from there. The constructor
 * does all the file work, and start() then creates the windows and runs the event loop until the
 * start-up has gone through its dialogs. Before the first start() there are no windows, so
 * window() may only be called after it. The modal handler and the current folder are process-wide,
 * so the destructor puts both back.
 */
#include "ProgramStart.h"

#include "data/UnitVariables.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "widgets/ModalWindows.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The alias file's section for the database.
QString aliasOf(const DatabaseLocation &database)
{
    // The path is made absolute because the constructor changes the current folder afterwards, and
    // a relative one would then point into the temporary folder.
    if (database.engine == DatabaseEngine::SQLite)
        return QStringLiteral("[ZAM DEMO]\nFile=%1\n").arg(QFileInfo(database.file).absoluteFilePath());
    return QStringLiteral("[ZAM DEMO]\nEngine=PostgreSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=%4\nSSLMode=%5\n")
        .arg(database.host)
        .arg(database.port)
        .arg(database.database, database.user, database.sslMode);
}

} // namespace

ProgramStart::ProgramStart(const DatabaseLocation &database, DatabaseKind kind) : m_previousFolder(QDir::currentPath())
{
    if (!m_folder.isValid())
        throw std::runtime_error("cannot create a working folder");
    const QDir folder(m_folder.path());
    write(folder.filePath(QStringLiteral("zam.ini")),
          QStringLiteral("[ZAM]\nINSTALLDIR=\nFTPROOT=\nLANGUAGE=1\nPAPERFORMAT=9\nANIMATION=0\nDATABASE=%1\nFTPIP=\n"
                         "FTPUSER=\nFTPPASSWD=\nMAXPROZVBM=30\nSENDINFOUSER=0\n")
              .arg(databaseKindName(kind))
              .toUtf8());
    QFile messages(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini"));
    if (!messages.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the message texts");
    write(folder.filePath(QStringLiteral("zam_messages.ini")), messages.readAll());
    write(folder.filePath(QStringLiteral("zam-aliases.ini")), aliasOf(database).toUtf8());
    QDir::setCurrent(folder.path());
}

ProgramStart::~ProgramStart()
{
    // The windows go while their folder is still current; m_folder is deleted after this body,
    // once the process has left it.
    m_windows.reset();
    setModalHandler({});
    QDir::setCurrent(m_previousFolder);
}

double ProgramStart::start()
{
    // A repeated start() replaces the windows, so references from an earlier window() end here.
    m_windows = std::make_unique<ZamWindows>();
    m_windows->create();
    // The simulated job asks first; without windows for the dialogs the answer is No.
    demoCostControl = true;
    demoRouting = false;
    QElapsedTimer timer;
    double usable = -1;
    bool clientWindow = false;
    setModalHandler([&](QDialog &window) {
        const QByteArray name = window.metaObject()->className();
        if (name == "TInfoForm" && usable < 0)
            usable = timer.nsecsElapsed() / 1e9;
        if (name == "TForm1")
            clientWindow = true;
        return int(QDialog::Rejected);
    });
    timer.start();
    window().show();
    while (!clientWindow && timer.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The first handler captures locals of this function by reference, so it must not stay
    // installed after the return.
    setModalHandler([](QDialog &) { return int(QDialog::Rejected); });
    if (usable < 0)
        throw std::runtime_error("the start-up did not reach its about box");
    return usable;
}

TZAMMainForm &ProgramStart::window()
{
    return *m_windows->ZAMMainForm;
}
