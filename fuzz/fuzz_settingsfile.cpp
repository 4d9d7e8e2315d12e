// The reader of the settings file zam.ini.
//
// Input: the file as it lies on disk.

#include "FuzzSupport.h"

#include "settings/INIUnit.h"
#include "settings/SecretStore.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    protectSecret(QStringLiteral("secret")); // makes the key, so stored passwords are decrypted
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InWorkingFolder folder;
    writeWorkingFile(QStringLiteral("zam.ini"), inputBytes(data, size));
    iniInstallDir.clear();
    readIniSettings();
    if (iniMaxProzVBM < 0)
        fuzzFailure(QStringLiteral("negative MAXPROZVBM %1").arg(iniMaxProzVBM));
    return 0;
}
