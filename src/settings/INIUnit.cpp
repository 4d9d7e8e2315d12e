#include "INIUnit.h"

TText<15> MSG_UNKNOWN;
