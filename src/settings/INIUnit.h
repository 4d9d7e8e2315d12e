#pragma once

#include "TText.h"

#include <QString>

// The message texts of the chosen language, one variable per key of
// zam_messages.ini.
extern TText<15> MSG_UNKNOWN;
