// The reader of the message texts zam_messages.ini.
//
// Input: a first byte that picks the language (1 to 17), then the file as it
// lies on disk.

#include "FuzzSupport.h"

#include "settings/INIUnit.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    InWorkingFolder folder;
    iniLanguage = 1 + data[0] % 17;
    writeWorkingFile(QStringLiteral("zam_messages.ini"), inputBytes(data + 1, size - 1));
    iniInstallDir.clear();
    readIniMessages();
    return 0;
}
