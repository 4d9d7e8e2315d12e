#include "settings/INIUnit.h"

#include "platform/Dialogs.h"
#include "base/Errors.h"
#include "base/IniFile.h"
#include "settings/SecretStore.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

QString iniInstallDir;
QString iniFtpRoot;
int iniLanguage = 0;
int iniPaperFormat = 0;
bool iniAnimation = false;
QString iniFtpIP;
QString iniFtpUser;
QString iniFtpPasswd;
QString iniDatabase;
int iniMaxProzVBM = 0;
bool iniSendInfoUser = false;

namespace {

const QString settingsFileName = QStringLiteral("zam.ini");
const QString messagesFileName = QStringLiteral("zam_messages.ini");
const QString settingsSection = QStringLiteral("ZAM");
const QString messagesSection = QStringLiteral("MSG");

// A folder typed without its trailing separator still names the folder.
QString joinPath(const QString &folder, const QString &fileName)
{
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + fileName;
    return folder + u'/' + fileName;
}

// The stored FTPPASSWD that this workstation cannot decrypt (its key is
// missing, or another one): every write keeps it as it is, until a new
// password is entered. The last one the user was told about, to tell once.
QString undecryptableFtpPasswd;
QString reportedFtpPasswd;

struct LoadedIni
{
    IniFile ini;
    QString path;
};

// The file in the working folder, else in iniInstallDir, read; nothing, after
// a message naming the last place looked at, when neither holds it, or naming
// the file when it cannot be read.
std::optional<LoadedIni> loadIniFile(const QString &fileName)
{
    QString path = joinPath(QDir::currentPath(), fileName);
    if (!QFileInfo(path).isFile() && !iniInstallDir.isEmpty())
        path = joinPath(iniInstallDir, fileName);
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        dialogs().showMessage(QStringLiteral("ERROR: ") + shownPath + QStringLiteral(" not found!"));
        return std::nullopt;
    }
    LoadedIni loaded{IniFile(), path};
    if (!loaded.ini.load(path)) {
        dialogs().showMessage(QStringLiteral("ERROR: %1 cannot be read: %2").arg(shownPath, loaded.ini.loadError()));
        return std::nullopt;
    }
    return loaded;
}

// The FTP password in its stored form `stored`; empty, after telling the user
// once, when this workstation cannot decrypt it.
QString revealFtpPasswd(const QString &stored, const QString &path)
{
    const std::optional<QString> password = revealSecret(stored);
    undecryptableFtpPasswd = password ? QString() : stored;
    if (!password && stored != reportedFtpPasswd) {
        reportedFtpPasswd = stored;
        dialogs().showMessage(QStringLiteral("The FTP password in %1 cannot be decrypted on this workstation (its "
                                             "key is missing or is another one). It stays in the file as it is; "
                                             "enter it again in the settings to replace it.")
                                  .arg(QDir::toNativeSeparators(path)));
    }
    return password.value_or(QString());
}

// FTPPASSWD as it is written: protected, or as it was stored when this
// workstation could not decrypt it and no new password was entered.
QString storedFtpPasswd()
{
    if (iniFtpPasswd.isEmpty() && !undecryptableFtpPasswd.isEmpty())
        return undecryptableFtpPasswd;
    undecryptableFtpPasswd.clear();
    return protectSecret(iniFtpPasswd);
}

ZamError cannotWrite(const QString &path)
{
    return ZamError(QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void readIniSettings()
{
    const auto loaded = loadIniFile(settingsFileName);
    if (!loaded)
        return;
    const IniFile *ini = &loaded->ini;
    iniInstallDir = ini->readString(settingsSection, QStringLiteral("INSTALLDIR"), QDir::currentPath());
    iniFtpRoot = ini->readString(settingsSection, QStringLiteral("FTPROOT"), QString());
    iniLanguage = ini->readInteger(settingsSection, QStringLiteral("LANGUAGE"), 1);
    iniPaperFormat = ini->readInteger(settingsSection, QStringLiteral("PAPERFORMAT"), 9);
    iniAnimation = ini->readBool(settingsSection, QStringLiteral("ANIMATION"), false);
    iniFtpIP = ini->readString(settingsSection, QStringLiteral("FTPIP"), QString());
    iniFtpUser = ini->readString(settingsSection, QStringLiteral("FTPUSER"), QString());
    iniFtpPasswd = revealFtpPasswd(ini->readString(settingsSection, QStringLiteral("FTPPASSWD"), QString()), loaded->path);
    iniDatabase = ini->readString(settingsSection, QStringLiteral("DATABASE"), QString());
    iniMaxProzVBM = ini->readInteger(settingsSection, QStringLiteral("MAXPROZVBM"), 30);
    if (iniMaxProzVBM < 0)
        iniMaxProzVBM = iniMaxProzVBM == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -iniMaxProzVBM;
    iniSendInfoUser = ini->readBool(settingsSection, QStringLiteral("SENDINFOUSER"), true);
}

void writeIniSettings()
{
    const QString path = joinPath(iniInstallDir, settingsFileName);
    IniFile ini;
    if (!ini.load(path))
        throw cannotWrite(path);
    const auto write = [&ini](const char *key, const QString &value) {
        ini.writeString(settingsSection, QString::fromLatin1(key), value);
    };
    write("INSTALLDIR", iniInstallDir);
    write("FTPROOT", iniFtpRoot);
    write("LANGUAGE", QString::number(iniLanguage));
    write("PAPERFORMAT", QString::number(iniPaperFormat));
    write("ANIMATION", iniAnimation ? QStringLiteral("1") : QStringLiteral("0"));
    write("DATABASE", iniDatabase);
    write("FTPIP", iniFtpIP);
    write("FTPUSER", iniFtpUser);
    write("FTPPASSWD", storedFtpPasswd());
    write("MAXPROZVBM", QString::number(iniMaxProzVBM));
    write("SENDINFOUSER", iniSendInfoUser ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ini.save(path))
        throw cannotWrite(path);
}

QString getLangText(const QString &value)
{
    // Each round turns the first bracket pair into "!" until the pair of the
    // chosen language comes first; brackets pair by position, not by nesting.
    QString rest = value;
    for (int n = 1; n <= iniLanguage && rest.contains(u'<'); ++n) {
        const qsizetype open = rest.indexOf(u'<');
        const qsizetype close = rest.indexOf(u'>');
        if (n == iniLanguage) {
            const QString text = close > open ? rest.mid(open + 1, close - open - 1) : QString();
            return text.isEmpty() ? QStringLiteral("INIERROR") : text;
        }
        rest[open] = u'!';
        if (close >= 0)
            rest[close] = u'!';
    }
    return QStringLiteral("INIERROR");
}

void readIniMessages()
{
    const auto loaded = loadIniFile(messagesFileName);
    if (!loaded)
        return;
    const IniSection texts = loaded->ini.section(messagesSection);
    for (const MessageVariable &variable : messageVariables())
        variable.set(getLangText(texts.readString(QLatin1String(variable.key), QString())));
}
