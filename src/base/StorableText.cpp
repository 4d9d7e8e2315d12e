#include "base/StorableText.h"

namespace {

// A half of a surrogate pair at `i` that stands without its other half.
bool unpairedAt(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

bool hasUnpairedSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (unpairedAt(text, i))
            return true;
    }
    return false;
}

QString storableText(const QString &text)
{
    if (!text.contains(QChar(0)) && !hasUnpairedSurrogate(text))
        return text; // the common case: no copy
    QString stored;
    stored.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isNull())
            continue;
        stored += unpairedAt(text, i) ? QChar(QChar::ReplacementCharacter) : text[i];
    }
    return stored;
}
