#pragma once

#include <QString>

// The password of the database connection. It is kept apart from zam.ini,
// encrypted, in the file db-password of secretsFolder(); an administrator sets
// it with "zam-analyser --set-db-password".

// Empty when none has been set. Throws ZamError when the stored password
// cannot be decrypted.
QString dbPassword();
// Stores the password encrypted; an empty one removes the stored password.
// Throws ZamError when it cannot be stored.
void setDbPassword(const QString &password);
