/*
 * Gives a test a temporary working folder, points ZAM_CONFIG_DIR at its config folder and resets
 * the global settings and message texts, so that nothing left by an earlier test passes for a
 * value just read.
 */
#include "SettingsFixture.h"

#include "settings/INIUnit.h"

#include <QFile>
#include <QFileInfo>

SettingsFixture::SettingsFixture()
{
    qputenv("ZAM_CONFIG_DIR", configFolder().toUtf8());
    iniInstallDir.clear();
    iniFtpRoot.clear();
    iniLanguage = 0;
    iniPaperFormat = 0;
    iniAnimation = false;
    iniFtpIP.clear();
    iniFtpUser.clear();
    iniFtpPasswd.clear();
    iniDatabase.clear();
    iniMaxProzVBM = 0;
    iniSendInfoUser = false;
    for (const MessageVariable &variable : messageVariables())
        variable.set(QString());
}

SettingsFixture::~SettingsFixture()
{
    qunsetenv("ZAM_CONFIG_DIR");
}

void SettingsFixture::writeFile(const QString &name, const QByteArray &content) const
{
    QFile file(path(name));
    QFileInfo(file).dir().mkpath(QStringLiteral("."));
    // A failed or short write ends the whole test program, so no test runs on half a file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
}

QByteArray SettingsFixture::readFile(const QString &name) const
{
    QFile file(path(name));
    // A file that cannot be opened looks like an empty one to the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
