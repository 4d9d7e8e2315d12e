#pragma once

#include <QString>

// A name that no other connection in Qt's list of database connections has,
// beginning with `prefix` ("zam-connection", "zam-create", ...).
QString newConnectionName(const QString &prefix);
