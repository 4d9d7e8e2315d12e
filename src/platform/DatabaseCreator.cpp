#include "platform/DatabaseCreator.h"

#include "platform/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

static void initDatabaseResources()
{
    Q_INIT_RESOURCE(zam);
}

namespace {

QString readResource(const QString &path)
{
    initDatabaseResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The statements of a script: comment lines dropped, split at ";" outside quotes.
QStringList splitScript(const QString &script)
{
    QStringList lines = script.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.trimmed().startsWith(QLatin1String("--")); });
    const QString text = lines.join(QLatin1Char('\n'));

    QStringList statements;
    QString current;
    bool inQuote = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        if (c == QLatin1Char(';') && !inQuote) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

bool fill(QSqlDatabase &db, DatabaseKind kind, QString *error)
{
    QSqlQuery query(db);
    auto failed = [&](const QString &what) {
        if (error)
            *error = what + QStringLiteral(": ") + query.lastError().text();
        return false;
    };
    if (!db.transaction())
        return failed(QStringLiteral("Cannot start the transaction"));
    for (const QString &resource : {QStringLiteral(":/db/schema.sql"), QStringLiteral(":/db/rows.sql")}) {
        const QStringList statements = splitScript(readResource(resource));
        if (statements.isEmpty())
            return failed(QStringLiteral("The script %1 is missing").arg(resource));
        for (const QString &statement : statements)
            if (!query.exec(statement))
                return failed(statement.left(60));
    }
    query.prepare(QStringLiteral("INSERT INTO I (I1, I2, I3, I4) "
                                 "VALUES (1, 'Zamolin Analyser', datetime('now', 'localtime'), ?)"));
    query.addBindValue(databaseKindName(kind));
    if (!query.exec())
        return failed(QStringLiteral("Cannot write the database information"));
    if (!db.commit())
        return failed(QStringLiteral("Cannot commit"));
    return true;
}

} // namespace

bool createDatabase(const QString &fileName, DatabaseKind kind, QString *error)
{
    if (QFileInfo::exists(fileName)) {
        if (error)
            *error = QStringLiteral("%1 exists already.").arg(fileName);
        return false;
    }
    const QString connectionName = QStringLiteral("zam-create-") + fileName;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(fileName);
        if (!db.open() || !ignoreCaseOfEveryLetter(db)) {
            if (error)
                *error = db.lastError().text();
        } else {
            ok = fill(db, kind, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    if (!ok)
        QFile::remove(fileName);
    return ok;
}
