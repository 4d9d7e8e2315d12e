/*
 * Both functions look for their target first, a program on PATH or an existing file, and return
 * false without starting anything when there is none.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

bool startNetSend(const QString &computer, const QString &text)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("net"));
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, {QStringLiteral("send"), computer, text});
}

bool openWithDesktop(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.exists())
        return false;
    // A relative name is resolved here, against this program's working directory.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
