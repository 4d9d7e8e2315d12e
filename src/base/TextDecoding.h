#pragma once

#include <QByteArray>
#include <QString>

// The text of a settings file: UTF-8 (a byte-order mark is dropped), or
// Windows-1252 when the bytes are not valid UTF-8, as older files were written.
QString decodeSettingsText(const QByteArray &bytes);
