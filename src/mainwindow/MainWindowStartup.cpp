// Start-up, closing and the settings menu item of the main window.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "mainwindow/ConnectUnit.h"
#include "platform/Dialogs.h"
#include "base/Errors.h"
#include "settings/INIUnit.h"
#include "mainwindow/InfoUnit.h"
#include "widgets/ModalWindows.h"
#include "demo/DemoOptionsWindow.h"
#include "mainwindow/RoutingUnit.h"
#include "data/SQLZAMUnit.h"
#include "settings/DbPassword.h"
#include "settings/SettingsUnit.h"
#include "data/UnitVariables.h"
#include "mainwindow/ZamWindows.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Upper case of the letters a to z only, as the setting is compared.
QString asciiUpper(QString text)
{
    for (QChar &c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return text;
}

} // namespace

void TZAMMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Queued, so that the window is on the screen while the start-up runs.
    QMetaObject::invokeMethod(this, &TZAMMainForm::FormShow, Qt::QueuedConnection);
}

void TZAMMainForm::FormShow()
{
    TConnectForm &splash = *m_windows.ConnectForm;

    OutputsTabSheet->reset();
    defaultsEinbeziehen = true;

    readIniSettings();
    readIniMessages();
    setDatabaseKindFromSettings();

    splash.show();
    // The start-up keeps the event loop busy until it ends.
    splash.repaint();
    // The splash stays on top of every window: whatever ends the start-up,
    // an error on the way included, closes it before a message can open.
    const auto closeSplash = qScopeGuard([&splash] {
        splash.Animate1->stop();
        splash.close();
    });

    node2Guard = false;
    selectedNodeId = 0;
    selectedNodeKind = 0;
    createCurrentElements();
    hideDetailPanels();

    QString reason;
    const bool connected = connectDatabase(reason);
    splash.Animate1->stop();
    if (!connected) {
        splash.close();
        // The reason tells a missing file from a server that cannot be
        // reached, a refused login, a password that cannot be read or a
        // database without the tables.
        dialogs().showMessage(reason.isEmpty() ? MSG_DBCONNECTFAILED : MSG_DBCONNECTFAILED + QStringLiteral("\n\n") + reason);
        ZAMDatabase.close();
        close();
        return;
    }

    // Applying the texts puts both shape groups on their first item, which
    // builds the tree in the all-outputs shape and selects its first node: the
    // tree is built once, and the texts show that node at their end. No node
    // of that shape depends on the manufacturer lists.
    showHerstellerListe();
    iniTextShow();
    splash.close();

    if (!checkDatabaseKind())
        return;
    showModal(*m_windows.InfoForm);
    Button1Click();
}

void TZAMMainForm::setDatabaseKindFromSettings()
{
    const QString kind = asciiUpper(iniDatabase);
    QString caption = windowTitle();
    DatabaseKind databaseKind = DatabaseKind::Access;
    if (kind.contains(QLatin1String("ACCESS")))
        caption += QStringLiteral(" - ACCESS DB");
    // The second test wins when both match.
    if (kind.contains(QLatin1String("SQL")) && kind.contains(QLatin1String("MS"))) {
        databaseKind = DatabaseKind::MSSQLServer;
        caption += QStringLiteral(" - MS SQL SERVER DB");
    }
    setDatabaseKind(ZAMDatabase, databaseKind);
    setWindowTitle(caption);
}

bool TZAMMainForm::connectDatabase(QString &reason)
{
    QueryForFunkt->close();
    ZAMDatabase.close();
    bool open = false;
    try {
        open = ZAMDatabase.open(defaultAlias, {QStringLiteral("USER NAME="),
                                               QStringLiteral("PASSWORD=") + dbPasswordFor(defaultAlias)});
        reason = ZAMDatabase.lastError();
    } catch (const ZamError &error) {
        reason = error.message(); // the stored password, and what to do about it
    }
    if (!open)
        ZAMDatabase.close();
    return open;
}

bool TZAMMainForm::checkDatabaseKind()
{
    std::optional<QString> read;
    try {
        read = getZAMInfo(query())->datenbankTyp.str();
    } catch (const ZamError &) {
    } catch (const SilentAbort &) {
    }
    if (!read) {
        dialogs().showMessage(QStringLiteral("Database check SQL ERROR"));
        endProgram();
        return false;
    }
    const QString &datenbankTyp = *read;
    const bool contradicts = (datenbankTyp == QLatin1String("access") && isMSSQLServer)
        || (datenbankTyp == QLatin1String("mssqlserver") && isAccess);
    if (!contradicts)
        return true;
    dialogs().showMessage(MSG_WRONGDBTYPEDETECTED);
    iniDatabase = datenbankTyp;
    // The program ends even when the correction cannot be written.
    try {
        writeIniSettings();
    } catch (const ZamError &error) {
        dialogs().showMessage(error.message());
    }
    endProgram();
    return false;
}

void TZAMMainForm::endProgram()
{
    // Ends the event loop without closing the windows: closing the main
    // window would show the about box.
    QCoreApplication::exit(0);
}

void TZAMMainForm::closeEvent(QCloseEvent *event)
{
    // A running analysis ends with the window.
    OutputsTabSheet->BitBtn2Click();
    try {
        showModal(*m_windows.InfoForm);
    } catch (const std::exception &) {
        showModal(*m_windows.PasswordForm);
        endProgram();
    }
    event->accept();
}

void TZAMMainForm::M1Click()
{
    TSettingsForm &window = *m_windows.SettingsForm;
    window.setDatabase(ZAMDatabase);
    // The last analysis shows its figures among the texts of the language and
    // counts its pages in the reference paper size: after a change of either
    // it would be stale and is forgotten, otherwise it stays.
    const int language = iniLanguage;
    const int paperFormat = iniPaperFormat;
    showModal(window);
    readIniSettings();
    readIniMessages();
    if (iniLanguage != language || iniPaperFormat != paperFormat)
        OutputsTabSheet->forgetAnalysis();
    iniTextShow();
}

void TZAMMainForm::Info1Click()
{
    showModal(*m_windows.InfoForm);
}

void TZAMMainForm::Routing1Click()
{
    TRoutingForm &window = *m_windows.RoutingForm;
    window.setDatabase(ZAMDatabase);
    showModal(window);
}
