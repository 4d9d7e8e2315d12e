/*
 * Prepares and runs a measurement of the job intake. Job records are built from stored outputs, a
 * database can be copied with or without its outputs, and the records are then fed to the intake
 * on a connection opened for the run. The records carry the names of computer, user and printer
 * instead of their ids, so the intake has to assign them itself. With SQLite the statements are
 * counted as well as timed.
 */
#include "JobIntakeRun.h"

#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/JobIntake.h"
#include "platform/Database.h"
#include "platform/PostgresConnection.h"
#include "platform/SqliteConnection.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QSqlQuery exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql))
        throw std::runtime_error((sql + QStringLiteral(": ") + query.lastError().text()).toStdString());
    return query;
}

// The type name must be checked before the cast, since the PostgreSQL driver also returns a valid
// handle, but of another type. The variant holds the pointer itself, and the connection keeps
// owning what it points to.
sqlite3 *handleOf(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle(); // none of SQLite's on a server
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int countStatement(unsigned, void *counter, void *, void *)
{
    ++*static_cast<qint64 *>(counter);
    return 0;
}

} // namespace

std::vector<TZAMRecord> jobsLikeLastOutputs(TQuery &q, int count)
{
    QSqlQuery newest = exec(q.database().connection(),
                            QStringLiteral("SELECT O1 FROM O ORDER BY O11 DESC, O1 DESC LIMIT %1").arg(count));
    QList<qint64> ids;
    // The query gives the newest first; putting each id in front turns 9, 8, 7 into 7, 8, 9, so
    // the jobs run from old to new.
    while (newest.next())
        ids.prepend(newest.value(0).toLongLong());
    newest.finish();
    std::vector<TZAMRecord> jobs;
    TDateTime start = zeroDate;
    for (qint64 id : std::as_const(ids)) {
        const auto o = getOutput(q, id);
        const auto computer = getComputer(q, o->computerId);
        const auto user = getUser(q, o->userId);
        const auto printer = getPrinter(q, o->printerId);
        start = std::max(start, o->startZeit);
        TZAMRecord r;
        r.version = QStringLiteral("1.0");
        r.macAdresse = computer->macAdresse;
        r.computerName = computer->dnsName;
        r.betriebssystem = computer->betriebssystem;
        r.ipAdresse = computer->ipAdresse;
        r.arbeitsgruppe = computer->arbeitsgruppe;
        r.domaene = computer->domaene;
        r.userName = user->userName;
        r.bemerkung = user->bemerkung;
        r.printerName = printer->bezeichnung;
        r.anschlussReal = printer->anschlussReal;
        r.freigabe = printer->freigabe;
        r.anschluss = printer->anschluss;
        r.aufloesung = printer->aufloesung;
        r.treiber = printer->treiber;
        r.treiberVersion = printer->treiberVersion;
        r.druckerOrt = printer->druckerOrt;
        r.farbDrucker = printer->farbDrucker;
        r.qualitaet = o->druckQualitaet;
        r.anwendung = o->anwendung;
        r.dokumentName = o->dokumentName;
        r.paperSizeId = o->paperSizeId;
        r.papierSchacht = o->papierSchacht;
        r.papierHoehe = o->papierHoehe;
        r.papierBreite = o->papierBreite;
        r.seitenZahl = o->seitenZahl;
        r.dokumentZahl = o->dokumentZahl;
        r.gedruckteSeiten = o->gedruckteSeiten;
        r.querFormat = o->querFormat;
        r.absteigend = o->absteigend;
        r.duplex = o->duplex;
        r.sortiert = o->sortiert;
        r.geheftet = o->geheftet;
        r.cyanProzent = o->cyanProzent;
        r.yellowProzent = o->yellowProzent;
        r.magentaProzent = o->magentaProzent;
        r.blackProzent = o->blackProzent;
        r.virtuell = o->virtuell;
        jobs.push_back(r);
    }
    // A TDateTime counts days, so 1.0 / 86400 is one second. After a latest start of 12:00:00 the
    // jobs get 12:00:01, 12:00:02 and so on, each ending at the moment it starts.
    for (TZAMRecord &r : jobs)
        r.startZeit = r.endZeit = (start += 1.0 / 86400);
    return jobs;
}

// When the outputs are to be removed, the result is read from `error` at the end, so the caller
// must pass it in empty.
bool copyDatabase(const DatabaseLocation &source, const DatabaseLocation &target, bool withoutOutputs, QString &error)
{
    const bool file = source.engine == DatabaseEngine::SQLite;
    if (file) {
        // QFile::copy does not overwrite an existing file.
        QFile::remove(target.file);
        if (!QFile::copy(source.file, target.file)) {
            error = QStringLiteral("cannot copy %1 to %2").arg(source.file, target.file);
            return false;
        }
    } else if (!copyPostgresDatabase(source, target.database, error)) {
        return false;
    }
    if (!withoutOutputs)
        return true;
    const QString name = QStringLiteral("zam-bench-copy");
    {
        // The block ends the life of `db` before removeDatabase, which must not be called while a
        // QSqlDatabase object still refers to the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(file ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        try {
            bool opened = false;
            if (file) {
                db.setDatabaseName(target.file);
                // VACUUM rebuilds the indexes on texts, which compare by our collation
                opened = db.open() && ignoreCaseOfEveryLetter(db);
            } else {
                opened = openPostgresDatabase(db, target, error, windowsStatementLimit);
            }
            if (!opened)
                throw std::runtime_error((file ? db.lastError().text() : error).toStdString());
            exec(db, QStringLiteral("DELETE FROM O"));
            // In SQLite deleted rows leave free pages in the file, and VACUUM gives that space
            // back. It cannot run inside a transaction, so none is opened here.
            exec(db, QStringLiteral("VACUUM"));
        } catch (const std::exception &e) {
            // Kept as text, so that the connection is still closed and removed below.
            error = QString::fromStdString(e.what());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error.isEmpty();
}

IntakeRun runJobIntake(const DatabaseLocation &location, DatabaseKind kind, const std::vector<TZAMRecord> &jobs)
{
    TDatabase database;
    if (!database.open(location))
        throw std::runtime_error(database.lastError().toStdString());
    DatabaseKindScope kindScope(database, kind);
    TQuery q(database);
    TJobIntake intake(q);
    // Notices of the intake go nowhere during the measurement.
    intake.setNoticeSender([](const QString &, const QString &) {});
    const TVBM standardVBM;

    IntakeRun run;
    sqlite3 *handle = handleOf(database.connection());
    // Set up after opening, so statements run by the opening are not counted. SQLite is given a
    // pointer to run.statements, so the trace must be taken off before `run` is returned.
    if (handle)
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, countStatement, &run.statements);
    else
        run.statements = -1;
    QElapsedTimer timer;
    timer.start();
    for (const TZAMRecord &job : jobs)
        intake.zamDBzuordnung(job, standardVBM);
    run.seconds = timer.nsecsElapsed() / 1e9;
    if (handle)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return run;
}
