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

// The file in the working folder, else in iniInstallDir, read; nothing, after
// a message naming the last place looked at, when neither holds it.
std::optional<IniFile> loadIniFile(const QString &fileName)
{
    QString path = joinPath(QDir::currentPath(), fileName);
    if (!QFileInfo(path).isFile() && !iniInstallDir.isEmpty())
        path = joinPath(iniInstallDir, fileName);
    if (!QFileInfo(path).isFile()) {
        dialogs().showMessage(QStringLiteral("ERROR: ") + QDir::toNativeSeparators(path) + QStringLiteral(" not found!"));
        return std::nullopt;
    }
    IniFile ini;
    ini.load(path);
    return ini;
}

ZamError cannotWrite(const QString &path)
{
    return ZamError(QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void readIniSettings()
{
    const auto ini = loadIniFile(settingsFileName);
    if (!ini)
        return;
    iniInstallDir = ini->readString(settingsSection, QStringLiteral("INSTALLDIR"), QDir::currentPath());
    iniFtpRoot = ini->readString(settingsSection, QStringLiteral("FTPROOT"), QString());
    iniLanguage = ini->readInteger(settingsSection, QStringLiteral("LANGUAGE"), 1);
    iniPaperFormat = ini->readInteger(settingsSection, QStringLiteral("PAPERFORMAT"), 9);
    iniAnimation = ini->readBool(settingsSection, QStringLiteral("ANIMATION"), false);
    iniFtpIP = ini->readString(settingsSection, QStringLiteral("FTPIP"), QString());
    iniFtpUser = ini->readString(settingsSection, QStringLiteral("FTPUSER"), QString());
    // A password that cannot be decrypted any more is entered again in the settings window.
    iniFtpPasswd = revealSecret(ini->readString(settingsSection, QStringLiteral("FTPPASSWD"), QString())).value_or(QString());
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
    write("FTPPASSWD", protectSecret(iniFtpPasswd));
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
    const auto ini = loadIniFile(messagesFileName);
    if (!ini)
        return;
    const IniSection texts = ini->section(messagesSection);
    for (const MessageVariable &variable : messageVariables())
        variable.set(getLangText(texts.readString(QLatin1String(variable.key), QString())));
}
