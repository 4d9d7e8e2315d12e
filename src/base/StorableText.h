#pragma once

#include <QString>
#include <QStringView>

// A text as the program stores it, alike on every database engine: each half
// of a surrogate pair that stands without its other half becomes U+FFFD (the
// replacement character), and NUL characters are dropped. An engine would
// otherwise keep such a text its own way: one takes the next character for
// the missing half, another writes "?", a third refuses a NUL.
QString storableText(const QString &text);

// The text holds a half of a surrogate pair without its other half.
bool hasUnpairedSurrogate(QStringView text);
