/*
 * Finds out which database an alias means, without opening it or looking whether it exists.
 * resolveAlias reads the alias file of the working folder anew at each call, lets the Engine entry
 * of the alias's section choose between a server and a file, and checks a server's entries before
 * it hands them out. Each refusal passes through fail, so that a caller gets either a location or
 * nullopt with the reason.
 */
#include "platform/DatabaseLocation.h"

#include "base/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The TLS modes of the PostgreSQL client library.
bool isSslMode(const QString &mode)
{
    // The comparison heeds case, so resolveAlias puts the mode in small letters first: "Require"
    // arrives here as "require" and passes.
    for (const char *known : {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"})
        if (mode == QLatin1String(known))
            return true;
    return false;
}

// Gives back nullopt itself, so that a refusal is one return statement; `error` may be null.
std::optional<DatabaseLocation> fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

} // namespace

DatabaseLocation DatabaseLocation::sqliteFile(const QString &file)
{
    DatabaseLocation location;
    location.file = file;
    return location;
}

QString DatabaseLocation::describe() const
{
    if (engine == DatabaseEngine::SQLite)
        return QDir::toNativeSeparators(file);
    // The password stays out of the text. With database "zam", no host and the default port it
    // reads "zam on the local server:5432".
    const QString server = host.isEmpty() ? QStringLiteral("the local server") : host;
    return QStringLiteral("%1 on %2:%3").arg(database, server).arg(port);
}

std::optional<DatabaseLocation> resolveAlias(const QString &alias, QString *error)
{
    const QString aliasFile = QDir::current().filePath(aliasFileName);
    IniFile aliases;
    // A missing file names no alias; one that cannot be read might name
    // another database than the one its aliases would fall back on.
    if (!aliases.load(aliasFile))
        return fail(error, QStringLiteral("The alias file %1 cannot be read: %2")
                               .arg(QDir::toNativeSeparators(aliasFile), aliases.loadError()));
    const IniSection section = aliases.section(alias);
    // An entry that is missing and one that holds only blanks both come back empty, and count as
    // not given below.
    auto value = [&](const char *key) { return section.readString(QLatin1String(key), QString()).trimmed(); };

    const QString engine = value("Engine");
    if (engine.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        DatabaseLocation location;
        location.engine = DatabaseEngine::PostgreSQL;
        location.host = value("Host");
        location.database = value("Database");
        location.user = value("User");
        location.sslMode = value("SSLMode").toLower();
        // Stays true when there is no Port entry, which keeps the default 5432. "Port=abc" turns
        // it false, and "Port=70000" converts but fails the range check.
        bool portOk = true;
        if (!value("Port").isEmpty())
            location.port = value("Port").toInt(&portOk);
        // Only the database name is required; an empty host, user or SSLMode is accepted and left
        // to the client library.
        if (location.database.isEmpty())
            return fail(error, QStringLiteral("The database alias \"%1\" in %2 names no Database.").arg(alias, aliasFile));
        if (!portOk || location.port <= 0 || location.port > 65535)
            return fail(error, QStringLiteral("The database alias \"%1\" in %2 has no valid Port.").arg(alias, aliasFile));
        if (!location.sslMode.isEmpty() && !isSslMode(location.sslMode))
            return fail(error, QStringLiteral("The database alias \"%1\" in %2 has an unknown SSLMode \"%3\".")
                                   .arg(alias, aliasFile, location.sslMode));
        return location;
    }
    // No Engine at all means SQLite, so a section with nothing but File is complete.
    if (!engine.isEmpty() && engine.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0)
        return fail(error, QStringLiteral("The database alias \"%1\" in %2 names an unknown Engine \"%3\" "
                                          "(SQLite or PostgreSQL).")
                               .arg(alias, aliasFile, engine));

    // With the alias file in /srv/zam, "File=data/company.db" gives /srv/zam/data/company.db.
    const QString configured = value("File");
    if (!configured.isEmpty())
        return DatabaseLocation::sqliteFile(QFileInfo(configured).isAbsolute()
                                                ? configured
                                                : QFileInfo(aliasFile).absoluteDir().filePath(configured));
    // Only the default alias can do without a File entry; for another alias a guess could open the
    // wrong database.
    if (alias.compare(defaultAlias, Qt::CaseInsensitive) == 0)
        return DatabaseLocation::sqliteFile(QDir::current().filePath(QStringLiteral("zam.db")));
    return fail(error, QStringLiteral("The database alias \"%1\" is not configured in %2.").arg(alias, aliasFile));
}
