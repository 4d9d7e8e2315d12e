// Feeds print jobs through the job intake into the database that the alias
// "ZAM DEMO" of the working folder names, as a workstation's intake would:
//
//     zam-test-intakefeeder KIND TAG JOBS
//
// KIND is the database kind (access or mssqlserver), TAG marks this feeder's
// documents. The password of a server database comes from ZAM_TEST_PG_PASSWORD.
// Exit code 0 when every job was stored; the first failure is printed.

#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/JobIntake.h"
#include "platform/Database.h"
#include "platform/TurnWaiting.h"
#include "settings/INIUnit.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// The jobs of all feeders share their computers and users, so that several
// find some of them missing at the same moment.
TZAMRecord job(const QString &tag, int i)
{
    TZAMRecord r;
    r.version = QStringLiteral("1.0");
    r.computerName = QStringLiteral("PC%1").arg(i % 20, 2, 10, QLatin1Char('0'));
    r.userName = QStringLiteral("user%1").arg(i * 7 % 25, 2, 10, QLatin1Char('0'));
    r.printerName = QStringLiteral("Printer %1").arg(i % 5 + 1);
    r.anschlussReal = r.computerName + QStringLiteral(",LPT1:");
    r.anschluss = r.printerName + QStringLiteral(",LPT1:");
    r.anwendung = QStringLiteral("Writer");
    r.dokumentName = QStringLiteral("%1-%2").arg(tag).arg(i);
    r.paperSizeId = 9;
    r.papierHoehe = 297;
    r.papierBreite = 210;
    r.gedruckteSeiten = r.seitenZahl = 1 + i % 9;
    r.blackProzent = 5 + i % 7;
    r.startZeit = r.endZeit = encodeDateTime(2026, 3, 2, 9, 30, 0);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        err << "usage: zam-test-intakefeeder KIND TAG JOBS\n";
        return 2;
    }
    TDatabase database;
    setDatabaseKind(database, args.at(1) == QLatin1String("mssqlserver") ? DatabaseKind::MSSQLServer
                                                                          : DatabaseKind::Access);
    // A workstation's intake waits its turn from the start.
    if (!database.open(defaultAlias,
                       {QStringLiteral("USER NAME="),
                        QStringLiteral("PASSWORD=") + qEnvironmentVariable("ZAM_TEST_PG_PASSWORD")},
                       TJobIntake::patience)) {
        err << database.lastError() << "\n";
        return 1;
    }
    TQuery q(database);
    createCurrentElements();
    try {
        retryWhileBusy(database, TJobIntake::patience, [&] { refPaperSize = getPaperSize(q, 9, 0, 0); });
    } catch (const ZamError &error) {
        err << error.message() << "\n";
        return 1;
    }
    iniMaxProzVBM = 30;
    iniSendInfoUser = false;
    MSG_AUTOCHANGED = QStringLiteral("changed automatically");
    TJobIntake intake(q);
    const int jobs = args.at(3).toInt();
    for (int i = 0; i < jobs; ++i) {
        try {
            intake.zamDBzuordnung(job(args.at(2), i), TVBM());
        } catch (const ZamError &error) {
            err << "job " << i << ": " << error.message() << "\n";
            return 1;
        } catch (const SilentAbort &) {
            err << "job " << i << " ended silently\n";
            return 1;
        }
    }
    return 0;
}
