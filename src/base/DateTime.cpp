/*
 * Converts between calendar parts, day numbers and text. tryEncodeDateTime and decodeDateTime hold
 * the limits of the years 1 to 9999, and the other conversions pass through one of them. Text in
 * the stored form takes a fixed-layout path without a regular expression; fromIsoText falls back
 * to a pattern for looser spellings. The current time comes from the system clock unless a
 * ScopedClock has filled the shared fixedNow.
 */
#include "base/DateTime.h"

#include "base/Errors.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

constexpr qint64 msecsPerDay = 86400000;
const QDate dayZero(1899, 12, 30);

// The time a ScopedClock holds; none: the system clock.
std::optional<TDateTime> fixedNow;

} // namespace

bool tryEncodeDateTime(const DateTimeParts &p, TDateTime &result)
{
    // A false return leaves result untouched; encodeDateTime relies on this for its default.
    if (p.year < 1 || p.year > 9999)
        return false;
    const QDate date(p.year, p.month, p.day);
    if (!date.isValid() || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59
        || p.second < 0 || p.second > 59 || p.msec < 0 || p.msec > 999)
        return false;
    // Noon on 2 January 1900 is 3 days after day 0 plus 0.5, so 3.5.
    const double days = double(dayZero.daysTo(date));
    const double fraction
        = double(((p.hour * 60 + p.minute) * 60 + p.second) * 1000 + p.msec) / msecsPerDay;
    // Before day 0 the fraction still counts forward from midnight: -1.25 is 29.12.1899 06:00.
    result = days >= 0 ? days + fraction : days - fraction;
    return true;
}

TDateTime encodeDate(int year, int month, int day)
{
    return encodeDateTime(year, month, day, 0, 0, 0);
}

TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    TDateTime result = zeroDate;
    // Parts that form no date, such as 30 February, leave zeroDate in place: the caller gets day 0
    // and no error.
    tryEncodeDateTime({year, month, day, hour, minute, second, msec}, result);
    return result;
}

DateTimeParts decodeDateTime(TDateTime value)
{
    // Day numbers of 1 January of year 1 and of the day after 31 December
    // 9999; a number far outside them (a damaged stored date) would overflow
    // the arithmetic below.
    constexpr double firstDay = -693593, endDay = 2958466;
    const auto noDate = [value] {
        return ConversionError(QStringLiteral("%1 is not a date between the years 1 and 9999")
                                   .arg(QString::number(value, 'g', 17)));
    };
    // The lower bound is one day below firstDay because the time of day counts away from zero
    // there: 18:00 on 1 January of year 1 is -693593.75. The test is written as a negation because
    // NaN fails every comparison.
    if (!(value > firstDay - 1 && value < endDay)) // NaN included
        throw noDate();
    // Working in whole milliseconds keeps a time such as 06:00 from decoding as 05:59:59.999. For
    // -1.25 the total is -108000000; the division truncates towards zero to day -1, and the
    // remainder of the absolute value is 21600000, which is 06:00 on 29 December 1899.
    const qint64 total = std::llround(value * msecsPerDay);
    const qint64 days = total / msecsPerDay;
    qint64 time = std::llabs(total) % msecsPerDay;
    const QDate date = dayZero.addDays(days);
    // The first test saw the unrounded value; one less than half a millisecond below endDay rounds
    // up to 1 January 10000.
    if (date.year() < 1 || date.year() > 9999) // rounded across the border
        throw noDate();
    DateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.msec = int(time % 1000);
    time /= 1000;
    parts.second = int(time % 60);
    time /= 60;
    parts.minute = int(time % 60);
    parts.hour = int(time / 60);
    return parts;
}

TDateTime toTDateTime(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    // An invalid QDateTime has year 0, which the encoding refuses, so it becomes zeroDate.
    return encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    // The result is in local time; a ConversionError from the decoding passes on to the caller.
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

TDateTime nowDateTime()
{
    return fixedNow ? *fixedNow : toTDateTime(QDateTime::currentDateTime());
}

TDateTime todayDate()
{
    if (fixedNow) {
        // Encoding the parts again without a time drops the time of day.
        const DateTimeParts p = decodeDateTime(*fixedNow);
        return encodeDate(p.year, p.month, p.day);
    }
    const QDate d = QDate::currentDate();
    return encodeDate(d.year(), d.month(), d.day());
}

// The previous time is saved before the body overwrites it. Clocks must end in reverse order of
// their start, or an outer clock's time comes back too late.
ScopedClock::ScopedClock(TDateTime now) : m_previous(fixedNow)
{
    fixedNow = now;
}

ScopedClock::~ScopedClock()
{
    fixedNow = m_previous;
}

void ScopedClock::set(TDateTime now)
{
    // m_previous stays as it was, so the destructor still restores the time from before this
    // clock.
    fixedNow = now;
}

namespace {

// The character as a comparison without regard to case sees it.
char16_t caseFolded(QChar c)
{
    // An ASCII character folds to a lower-case letter only from that letter
    // or its capital, so setting the lower-case bit is enough for comparing.
    return c.unicode() < 0x80 ? char16_t(c.unicode() | 0x20) : c.toCaseFolded().unicode();
}

// `count` characters from `at` on that are `letter` without regard to case,
// as QStringView::startsWith with Qt::CaseInsensitive finds them.
bool letterRun(QStringView pattern, qsizetype at, char16_t letter, qsizetype count)
{
    // Checked before any character is read, so a pattern that ends within a run is no match.
    if (at + count > pattern.size())
        return false;
    for (qsizetype i = at; i < at + count; ++i) {
        if (caseFolded(pattern[i]) != letter)
            return false;
    }
    return true;
}

// `number` (not negative) with at least `width` digits, zeros in front.
// Output lists write two dates a row, so the numbers are written without
// building a string each.
void appendPadded(QString &out, int number, int width)
{
    // Ten digits hold the largest int. They are collected from the last to the first and written
    // backwards; the loop runs at least once, so 0 with width 2 gives "00" and 5 gives "05".
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + number % 10);
        number /= 10;
    } while (number > 0);
    for (int i = count; i < width; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

} // namespace

QString formatDateTime(const QString &pattern, TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    const struct
    {
        char16_t letter;
        qsizetype count;
        int number;
    } fields[] = {{u'y', 4, p.year}, {u'd', 2, p.day},    {u'm', 2, p.month},
                  {u'h', 2, p.hour}, {u'n', 2, p.minute}, {u's', 2, p.second}};
    QString out;
    out.reserve(pattern.size() + 4);
    for (qsizetype i = 0; i < pattern.size();) {
        const char16_t c = caseFolded(pattern.at(i));
        const auto field = std::find_if(std::begin(fields), std::end(fields), [&](const auto &f) {
            // A field needs its full run of letters: for day 5, "ddd" gives "05d", and "yy" is
            // copied as it stands.
            return f.letter == c && letterRun(pattern, i, f.letter, f.count);
        });
        if (field == std::end(fields)) {
            // The original character is copied, not the folded one, so its case is kept.
            out += pattern.at(i++);
            continue;
        }
        appendPadded(out, field->number, int(field->count));
        i += field->count;
    }
    return out;
}

QString toIsoText(TDateTime value)
{
    return formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value);
}

namespace {

// The codeOf overloads cover the element types of the UTF-16, Latin-1 and UTF-8 views that
// QAnyStringView::visit may pass in.
char16_t codeOf(QChar c)
{
    return c.unicode();
}

char16_t codeOf(QLatin1Char c)
{
    return c.unicode();
}

char16_t codeOf(char c)
{
    // Without the step through unsigned char, a byte from 0x80 on could be widened with its sign.
    return char16_t(static_cast<unsigned char>(c));
}

// The form toIsoText writes, "YYYY-MM-DD HH:MM:SS", read without the pattern.
bool readStoredForm(QAnyStringView anyText, DateTimeParts &parts, TDateTime &value)
{
    return anyText.visit([&](auto text) {
        // The size counts code units, which equals characters for the ASCII-only layout.
        if (text.size() != 19)
            return false;
        // A '0' stands for a digit; any other character must match exactly and moves on to the
        // next number. "2026-03-15 12:00:00" fills numbers with 2026, 3, 15, 12, 0, 0.
        static constexpr char layout[] = "0000-00-00 00:00:00";
        int numbers[6] = {};
        int field = 0;
        for (int i = 0; i < 19; ++i) {
            const char16_t c = codeOf(text[i]);
            if (layout[i] != '0') {
                if (c != char16_t(layout[i]))
                    return false;
                ++field;
            } else if (c >= u'0' && c <= u'9') {
                numbers[field] = numbers[field] * 10 + (c - u'0');
            } else {
                return false;
            }
        }
        const DateTimeParts read{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5], 0};
        // Digits in the right places may still name no date, such as 2026-02-30; both outputs are
        // then left unchanged.
        if (!tryEncodeDateTime(read, value))
            return false;
        parts = read;
        return true;
    });
}

} // namespace

bool storedFormParts(QAnyStringView text, DateTimeParts &parts)
{
    // The day number is discarded here; encoding it is what proves that the date exists.
    TDateTime value = 0;
    return readStoredForm(text, parts, value);
}

bool fromStoredForm(QAnyStringView text, TDateTime &result)
{
    DateTimeParts parts;
    return readStoredForm(text, parts, result);
}

bool fromIsoText(const QString &text, TDateTime &result)
{
    DateTimeParts stored;
    if (readStoredForm(text, stored, result))
        return true;
    // Also accepts a "T" between date and time, a missing time, missing seconds and up to three
    // decimals.
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?$)"));
    const QRegularExpressionMatch m = iso.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    DateTimeParts p;
    p.year = m.captured(1).toInt();
    p.month = m.captured(2).toInt();
    p.day = m.captured(3).toInt();
    // Groups that matched nothing are read as 0, so a date alone means midnight.
    p.hour = m.captured(4).toInt();
    p.minute = m.captured(5).toInt();
    p.second = m.captured(6).toInt();
    // The decimals are filled up on the right: ".5" becomes "500", half a second and not 5
    // milliseconds.
    p.msec = m.captured(7).leftJustified(3, QLatin1Char('0')).toInt();
    return tryEncodeDateTime(p, result);
}
