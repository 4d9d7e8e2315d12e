#pragma once

#include <QString>

// The password of the database connection. It is kept apart from zam.ini,
// encrypted, in the file db-password of secretsFolder(); an administrator sets
// it with "zam-analyser --set-db-password".

// Empty when none has been set. Throws ZamError when the stored password
// cannot be decrypted.
QString dbPassword();
// The password a connection to the database behind `alias` logs in with: the
// stored one for a server; none for a file, which has no login, so that a
// damaged stored password does not keep the program from its file (nor from
// the message about an alias that names nothing). Throws ZamError when a
// server's password cannot be decrypted.
QString dbPasswordFor(const QString &alias);
// Stores the password encrypted; an empty one removes the stored password.
// Throws ZamError when it cannot be stored.
void setDbPassword(const QString &password);
