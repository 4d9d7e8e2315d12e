#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The text of a settings file. A file that begins with a byte-order mark is
// read in the form the mark names: UTF-8, UTF-16 or UTF-32, either end first;
// further marks after the first (an editor may add one at every save) are
// dropped. A file without a mark is UTF-8, or Windows-1252 when the bytes are
// not valid UTF-8, as older files were written. Nothing for a file that is no
// text in any of these forms: one with NUL bytes and no mark (UTF-16 without
// its mark, say, or no text at all), or one whose bytes do not fit the form
// its mark names.
std::optional<QString> decodeSettingsText(const QByteArray &bytes);

// The forms decodeSettingsText reads, for messages about a file it cannot.
inline constexpr char settingsTextForms[] = "UTF-8, UTF-16, UTF-32 or Windows-1252";
