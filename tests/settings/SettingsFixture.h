#pragma once

#include "ScriptedDialogs.h"
#include "TestFixture.h"

#include <QByteArray>
#include <QString>

// A temporary working folder with its own folder for the key and the stored
// passwords, dialogs that keep the messages, and every setting and message
// text at its value before the first read.
class SettingsFixture
{
public:
    SettingsFixture();
    ~SettingsFixture();

    // A path in the working folder.
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QString workingFolder() const { return m_folder.path(); }
    QString configFolder() const { return path(QStringLiteral("config")); }
    // Writes a file in the working folder, creating its folders.
    void writeFile(const QString &name, const QByteArray &content) const;
    QByteArray readFile(const QString &name) const;

    ScriptedDialogs dialogs;

private:
    TemporaryWorkingFolder m_folder;
};
