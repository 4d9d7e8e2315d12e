/*
 * Holds a settings file as its list of lines and looks up sections and keys by scanning them, so
 * comments, blank lines and order survive a load and a save. Reading and writing single values
 * both go through findSection, which gives a range of lines, and findKey, which searches within
 * it. An IniSection is instead a copy of one section's values keyed by folded name, and later
 * writes do not reach it. Names are compared without regard to case, and the first match counts.
 */
#include "base/IniFile.h"

#include "base/TextDecoding.h"

#include <QFile>
#include <QSaveFile>
#include <limits>

namespace {

// The name of a "[name]" line, or nothing for any other line.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    // The first "]" ends the name and anything after it is ignored: "[ Main ] rest" gives "Main".
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line; comments and lines without "=" have none.
std::optional<QString> keyName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(u'=');
    // Zero is refused too, so a line such as "=5" has no key.
    if (trimmed.startsWith(u';') || equals <= 0)
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

QString valueOf(const QString &line)
{
    // Only the first "=" separates, so "a=b=c" has the value "b=c".
    QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
    // A value may be quoted to keep blanks at its ends.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    // Cut after the quotes are removed, so they do not count towards the limit.
    return value.left(IniFile::maxValueLength);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Value of an ASCII hexadecimal digit, -1 for any other character.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

bool IniFile::load(const QString &path)
{
    // Cleared first, so a failed load leaves no lines of an earlier file behind.
    m_lines.clear();
    m_lineEnd = QStringLiteral("\n");
    m_loadError.clear();
    QFile file(path);
    // A missing file counts as an empty one, not as an error.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = file.errorString();
        return false;
    }
    const std::optional<QString> decoded = decodeSettingsText(file.readAll());
    if (!decoded) {
        m_loadError = QStringLiteral("it is not a text in %1.").arg(QLatin1String(settingsTextForms));
        return false;
    }
    const QString &text = *decoded;
    // One CRLF anywhere decides the line end for the whole file when it is saved.
    if (text.contains(QStringLiteral("\r\n")))
        m_lineEnd = QStringLiteral("\r\n");
    m_lines = text.split(u'\n');
    // Text ending in a line feed splits into one empty piece too many; kept, it would add a blank
    // line at each load and save.
    if (text.endsWith(u'\n'))
        m_lines.removeLast();
    for (QString &line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return true;
}

bool IniFile::save(const QString &path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // reports an earlier failed write. Until then the old file stays intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString &line : m_lines)
        text += line + m_lineEnd;
    file.write(text.toUtf8());
    return file.commit();
}

std::optional<IniFile::Range> IniFile::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (!name || !sameName(*name, section))
            continue;
        // The end is exclusive: the next header's index, or the number of lines for the last
        // section.
        qsizetype end = i + 1;
        while (end < m_lines.size() && !sectionName(m_lines[end]))
            ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> IniFile::findKey(const Range &range, const QString &key) const
{
    for (qsizetype i = range.header + 1; i < range.end; ++i) {
        const auto name = keyName(m_lines[i]);
        if (name && sameName(*name, key))
            return i;
    }
    return std::nullopt;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const auto range = findSection(section);
    const auto line = range ? findKey(*range, key) : std::nullopt;
    // The default stands in only for a missing line; "key=" gives an empty text.
    return line ? valueOf(m_lines[*line]) : defaultValue;
}

IniSection IniFile::section(const QString &name) const
{
    IniSection result;
    const auto range = findSection(name);
    // Without the section the loop does not run and the result is empty.
    for (qsizetype i = range ? range->header + 1 : 0; range && i < range->end; ++i) {
        const auto key = keyName(m_lines[i]);
        if (key && !result.m_values.contains(key->toCaseFolded())) // the first of repeated keys counts
            result.m_values.insert(key->toCaseFolded(), valueOf(m_lines[i]));
    }
    return result;
}

QString IniSection::readString(const QString &key, const QString &defaultValue) const
{
    return m_values.value(key.toCaseFolded(), defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    // A missing key and a text that is no number both give the default.
    return parseIniInteger(readString(section, key, QString())).value_or(defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any number but 0 is true; a word such as "yes" is no number and gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A line break in a value would start a line of its own.
    QString line = key + u'=' + value;
    // Done on the finished line, so breaks in the key are replaced as well.
    line.replace(u'\r', u' ').replace(u'\n', u' ');

    const auto range = findSection(section);
    if (!range) {
        // Sets the new section apart with a blank line, unless the file is empty or already ends
        // in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    if (const auto existing = findKey(*range, key)) {
        m_lines[*existing] = line;
        return;
    }
    // New keys go after the section's last line that is not blank.
    qsizetype insertAt = range->end;
    // With the header at 3, a key at 4, a blank at 5 and the next header at 6, the new line goes
    // in at 5. The bound keeps it below the header of an empty section.
    while (insertAt > range->header + 1 && m_lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, line);
}

std::optional<int> parseIniInteger(const QString &text)
{
    // Takes an optional sign, then decimal digits or hexadecimal ones after "$" or "0x": "$1F" is
    // 31 and "-0x10" is -16. Blanks are not skipped, and a second sign fails as a digit.
    QStringView digits = text;
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    int base = 10;
    if (digits.startsWith(u'$')) {
        digits = digits.mid(1);
        base = 16;
    } else if (digits.size() > 2 && digits.startsWith(u"0x", Qt::CaseInsensitive)) {
        digits = digits.mid(2);
        base = 16;
    }
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checked at every digit so that a long text cannot overflow qint64. The limit is one
        // above the int maximum, because 2147483648 is still valid after a minus sign; without
        // one, the range check after the loop refuses it.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}
