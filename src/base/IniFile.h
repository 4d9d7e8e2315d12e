#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The keys and values of one section, read at once: for reading many keys of
// a large section without searching it for each of them.
class IniSection
{
public:
    QString readString(const QString &key, const QString &defaultValue) const;

private:
    friend class IniFile;
    QHash<QString, QString> m_values; // by case-folded key
};

// A small INI document kept as its lines, so that a write changes only the
// lines of the keys written and leaves comments, other sections and unknown
// keys as they are. Section and key names are compared without regard to case;
// the first of repeated sections or keys counts.
class IniFile
{
public:
    // Longest value handed out; the rest of a longer value is dropped.
    static constexpr int maxValueLength = 2047;

    // Reads the file (decodeSettingsText); a missing file gives an empty
    // document. False, with loadError(), when the file exists but cannot be
    // read or is no text we can decode: nothing of it is taken then.
    bool load(const QString &path);
    QString loadError() const { return m_loadError; }
    // Writes the document through a temporary file, so a failed write leaves
    // the old file whole.
    bool save(const QString &path) const;

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Every key of the section with the value readString gives for it; empty
    // when the section is missing.
    IniSection section(const QString &name) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // Read as an integer: every value but 0 is true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Replaces the key's value, adding the key or the section when missing.
    void writeString(const QString &section, const QString &key, const QString &value);

private:
    struct Range
    {
        qsizetype header; // line of "[section]"
        qsizetype end;    // first line after the section
    };
    std::optional<Range> findSection(const QString &section) const;
    std::optional<qsizetype> findKey(const Range &range, const QString &key) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
    QString m_loadError;
};

// The integer forms of an INI value: optional sign, then decimal digits, "$"
// and hexadecimal digits, or "0x" and hexadecimal digits; 32 bits at most.
std::optional<int> parseIniInteger(const QString &text);
