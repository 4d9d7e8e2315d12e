// The reader of the alias file zam-aliases.ini, which names the database
// behind an alias.
//
// Input: the file as it lies on disk.

#include "FuzzSupport.h"

#include "platform/Database.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InWorkingFolder folder;
    writeWorkingFile(TDatabase::aliasFileName, inputBytes(data, size));
    for (const QString &alias : {TDatabase::defaultAlias, QStringLiteral("ZAM TEST")}) {
        QString error;
        if (TDatabase::resolveAlias(alias, &error).isEmpty() && error.isEmpty())
            fuzzFailure(QStringLiteral("the alias %1 names no database and no error").arg(alias));
    }
    return 0;
}
