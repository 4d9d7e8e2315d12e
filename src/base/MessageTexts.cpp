/*
 * Expands the key list twice: into the variable definitions, and into a constant table whose
 * captureless lambdas set and read each variable by name.
 */
#include "base/MessageTexts.h"

#define ZAM_DEFINE_MESSAGE(key, capacity) MessageText<capacity> key;
ZAM_MESSAGE_KEYS(ZAM_DEFINE_MESSAGE)
#undef ZAM_DEFINE_MESSAGE

std::span<const MessageVariable> messageVariables()
{
#define ZAM_MESSAGE_VARIABLE(key, capacity) \
    {#key, capacity, [](const QString &text) { key = text; }, [] { return QString(key); }},
    static constexpr MessageVariable variables[] = {ZAM_MESSAGE_KEYS(ZAM_MESSAGE_VARIABLE)};
#undef ZAM_MESSAGE_VARIABLE
    return variables;
}
