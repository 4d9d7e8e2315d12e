#pragma once

#include <QString>
#include <optional>

// Passwords kept in files are stored encrypted (libsodium secretbox) with a
// random key of this user, kept in a file only the user can read. The key and
// the program's other private files live in the folder named by ZAM_CONFIG_DIR,
// else in $XDG_CONFIG_HOME/zamolin-analyser (~/.config/zamolin-analyser).
QString secretsFolder();

// The stored form of a password; empty stays empty. Creates the key on first
// use; throws ZamError when it cannot.
QString protectSecret(const QString &plain);
// True for a value written by protectSecret.
bool isProtectedSecret(const QString &stored);
// The password in a stored value. A value without the protected form is a
// password written in clear by hand or by an older version and is taken as it
// stands. Nothing when the value cannot be decrypted (damaged, or another key).
std::optional<QString> revealSecret(const QString &stored);
