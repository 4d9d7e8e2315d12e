#pragma once

#include <QStringList>

// The languages of the message texts, numbered from 1 as the setting
// LANGUAGE counts them.
inline constexpr int languageCount = 17;

// Their names as the settings window lists them, language 1 first.
const QStringList &languageNames();
