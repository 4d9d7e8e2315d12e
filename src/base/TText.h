#pragma once

#include <QString>

// Keeps at most `maxChars` characters of `text` (a surrogate pair counts as one
// character and is never split).
QString leftCharacters(const QString &text, int maxChars);

// A text of fixed capacity: every assignment keeps the first N characters, so
// no caller has to remember the column's size.
template <int N>
class TText
{
public:
    static constexpr int capacity = N;

    TText() = default;
    TText(const QString &text) : m_text(leftCharacters(text, N)) {}
    TText(const char *text) : TText(QString::fromUtf8(text)) {}
    template <int M>
    TText(const TText<M> &other) : TText(other.str()) {}

    TText &operator=(const QString &text)
    {
        m_text = leftCharacters(text, N);
        return *this;
    }
    TText &operator=(const char *text) { return *this = QString::fromUtf8(text); }
    template <int M>
    TText &operator=(const TText<M> &other) { return *this = other.str(); }

    const QString &str() const { return m_text; }
    operator const QString &() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    qsizetype length() const { return m_text.length(); }

    friend bool operator==(const TText &a, const TText &b) { return a.m_text == b.m_text; }
    friend bool operator==(const TText &a, const QString &b) { return a.m_text == b; }
    friend bool operator==(const TText &a, const char *b) { return a.m_text == QString::fromUtf8(b); }

private:
    QString m_text;
};
