#include "base/MessageTexts.h"

#define ZAM_DEFINE_MESSAGE(key, capacity) MessageText<capacity> key;
ZAM_MESSAGE_KEYS(ZAM_DEFINE_MESSAGE)
#undef ZAM_DEFINE_MESSAGE
