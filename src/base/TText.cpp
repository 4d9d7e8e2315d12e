/*
 * Walks the UTF-16 units from the start to find where the last character kept ends.
 */
#include "base/TText.h"

QString leftCharacters(const QString &text, int maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype pos = 0;
    for (int chars = 0; chars < maxChars && pos < text.size(); ++chars)
        pos += (text.at(pos).isHighSurrogate() && pos + 1 < text.size()) ? 2 : 1;
    return text.left(pos);
}
