#pragma once

#include "settings/DbPassword.h"
#include "base/MessageTexts.h"
#include "base/TText.h"

#include <QString>

// The settings of zam.ini. They hold empty texts, 0 and false until the first
// successful readIniSettings.
extern QString iniInstallDir;
extern QString iniFtpRoot;
extern int iniLanguage;
extern int iniPaperFormat;
extern bool iniAnimation;
extern QString iniFtpIP;
extern QString iniFtpUser;
extern QString iniFtpPasswd;
extern QString iniDatabase;
extern int iniMaxProzVBM;
extern bool iniSendInfoUser;

// Loads the settings from zam.ini, looked for in the working folder and then in
// iniInstallDir. A missing file is reported and leaves every setting as it is.
void readIniSettings();
// Writes the settings to zam.ini in iniInstallDir (the working folder when that
// is empty), keeping the file's other lines. Throws ZamError when the file
// cannot be written; the file is then left as it was.
void writeIniSettings();

// Loads the texts of language iniLanguage from zam_messages.ini, looked for
// like zam.ini. A missing file is reported and leaves every text as it is.
void readIniMessages();
// The text of language iniLanguage in a value "<language 1><language 2>...",
// or "INIERROR" when the value has no such text or it is empty.
QString getLangText(const QString &value);
