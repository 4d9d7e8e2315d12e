// Zamolin Analyser. Until the main window exists, the program connects to its
// database and reports the kind it found there.

#include "Database.h"
#include "Errors.h"
#include "PasswordCommand.h"
#include "SQLZAMUnit.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The administrator's command runs on the console, without windows.
    if (argc == 2 && qstrcmp(argv[1], "--set-db-password") == 0)
        return runSetDbPasswordCommand();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zamolin Analyser"));

    TDatabase database;
    QString report;
    bool ok = false;
    if (!database.open(TDatabase::defaultAlias, {QStringLiteral("USER NAME="), QStringLiteral("PASSWORD=")})) {
        report = database.lastError();
    } else {
        try {
            TQuery query(database);
            const auto info = getZAMInfo(query);
            report = QStringLiteral("Connected to %1: database kind \"%2\".")
                         .arg(database.fileName(), info->datenbankTyp.str());
            ok = true;
        } catch (const ZamError &e) {
            report = QStringLiteral("Database check SQL ERROR: %1").arg(e.message());
        } catch (const SilentAbort &) {
            report = QStringLiteral("Database check SQL ERROR");
        }
    }
    QTextStream(ok ? stdout : stderr) << report << "\n";
    if (ok)
        QMessageBox::information(nullptr, QApplication::applicationName(), report);
    else
        QMessageBox::critical(nullptr, QApplication::applicationName(), report);
    return ok ? 0 : 1;
}
