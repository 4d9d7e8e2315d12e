/*
 * Keeps the database password as one encrypted line in its own file, using the secret store for
 * the encryption and the folder. A missing file means that no password is set, while an unusable
 * one raises an error that names the file.
 */
#include "settings/DbPassword.h"

#include "base/Errors.h"
#include "platform/DatabaseLocation.h"
#include "settings/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString passwordPath()
{
    return QDir(secretsFolder()).filePath(QStringLiteral("db-password"));
}

ZamError storeError()
{
    return ZamError(QStringLiteral("The database password cannot be stored in %1.")
                        .arg(QDir::toNativeSeparators(passwordPath())));
}

} // namespace

QString dbPassword()
{
    QFile file(passwordPath());
    if (!file.exists())
        return QString();
    // A file that cannot be opened and a value that cannot be decrypted both end as nullopt and
    // share the error below. trimmed() takes off the newline that setDbPassword appends.
    const auto password = file.open(QIODevice::ReadOnly)
        ? revealSecret(QString::fromUtf8(file.readAll().trimmed()))
        : std::nullopt;
    if (!password)
        throw ZamError(QStringLiteral("The database password in %1 cannot be read; set it again with "
                                      "\"zam-analyser --set-db-password\".")
                           .arg(QDir::toNativeSeparators(passwordPath())));
    return *password;
}

QString dbPasswordFor(const QString &alias)
{
    const std::optional<DatabaseLocation> location = resolveAlias(alias);
    return location && location->engine != DatabaseEngine::SQLite ? dbPassword() : QString();
}

void setDbPassword(const QString &password)
{
    if (password.isEmpty()) {
        if (QFile::exists(passwordPath()) && !QFile::remove(passwordPath()))
            throw storeError();
        return;
    }
    // Encrypting first creates the folder with the key when it is missing.
    const QString stored = protectSecret(password);
    // QSaveFile replaces the old file only at commit, which also reports an earlier failed write,
    // so a failure keeps the previous password.
    QSaveFile file(passwordPath());
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw storeError();
    file.write(stored.toUtf8() + '\n');
    if (!file.commit())
        throw storeError();
}
