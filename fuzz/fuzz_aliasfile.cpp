// The reader of the alias file zam-aliases.ini, which names the database
// behind an alias: an SQLite file or a database on a PostgreSQL server. Every
// alias names a database that can be opened, or an error says why not.
//
// Input: the file as it lies on disk.

#include "FuzzSupport.h"

#include "platform/DatabaseLocation.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InWorkingFolder folder;
    writeWorkingFile(aliasFileName, inputBytes(data, size));
    for (const QString &alias : {defaultAlias, QStringLiteral("ZAM TEST")}) {
        QString error;
        const std::optional<DatabaseLocation> location = resolveAlias(alias, &error);
        if (!location) {
            if (error.isEmpty())
                fuzzFailure(QStringLiteral("the alias %1 names no database and no error").arg(alias));
            continue;
        }
        const bool complete = location->engine == DatabaseEngine::SQLite
            ? !location->file.isEmpty()
            : !location->database.isEmpty() && location->port > 0 && location->port <= 65535;
        if (!complete)
            fuzzFailure(QStringLiteral("the alias %1 names an incomplete database: %2").arg(alias, location->describe()));
    }
    return 0;
}
