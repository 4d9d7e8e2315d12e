/*
 * Keeps a date and time as one number, the days since 30.12.1899 with the time of day as the
 * fraction, and converts it to and from calendar parts, Qt's types and text. The ways in all end
 * in tryEncodeDateTime, which does the range checks, and the ways out start from decodeDateTime,
 * so these two have to stay exact inverses. The current time comes from nowDateTime and todayDate,
 * which a ScopedClock holds still through the shared fixedNow.
 */
#include "DateTime.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace {

constexpr qint64 msecsPerDay = 86400000;
const QDate dayZero(1899, 12, 30);

// The time a ScopedClock holds; none: the system clock.
std::optional<TDateTime> fixedNow;

} // namespace

// On failure result stays untouched; encodeDateTime relies on this to return zeroDate for an
// impossible date such as 30.02.
bool tryEncodeDateTime(const DateTimeParts &p, TDateTime &result)
{
    if (p.year < 1 || p.year > 9999)
        return false;
    const QDate date(p.year, p.month, p.day);
    if (!date.isValid() || p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59
        || p.second < 0 || p.second > 59 || p.msec < 0 || p.msec > 999)
        return false;
    const double days = double(dayZero.daysTo(date));
    // The milliseconds since midnight are at most 86399999, which fits an int and keeps the
    // fraction below 1: 06:00 gives 21600000 / 86400000 = 0.25.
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
    tryEncodeDateTime({year, month, day, hour, minute, second, msec}, result);
    return result;
}

DateTimeParts decodeDateTime(TDateTime value)
{
    // llround has no usable result for NaN or infinity, so these give default parts.
    if (!std::isfinite(value))
        return {};
    // Rounding to whole milliseconds first keeps a full second from decoding as the one before it.
    // The division then cuts toward zero and the time is taken from the absolute value: -1.25
    // gives -108000000, hence day -1 and 21600000 ms, 06:00.
    const qint64 total = std::llround(value * msecsPerDay);
    const qint64 days = total / msecsPerDay;
    qint64 time = std::llabs(total) % msecsPerDay;
    const QDate date = dayZero.addDays(days);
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

// A null QDateTime has the year 0, fails the range check and becomes zeroDate.
TDateTime toTDateTime(const QDateTime &dateTime)
{
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return encodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime toQDateTime(TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

TDateTime nowDateTime()
{
    return fixedNow ? *fixedNow : toTDateTime(QDateTime::currentDateTime());
}

TDateTime todayDate()
{
    if (fixedNow) {
        const DateTimeParts p = decodeDateTime(*fixedNow);
        return encodeDate(p.year, p.month, p.day);
    }
    const QDate d = QDate::currentDate();
    return encodeDate(d.year(), d.month(), d.day());
}

// Remembers the value in force before, so clocks can nest as long as the inner one is destroyed
// first.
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
    fixedNow = now;
}

// The month is mm and the minute nn. Other characters are copied, and nothing can be quoted: an
// "ss" inside literal text is replaced too.
QString formatDateTime(const QString &pattern, TDateTime value)
{
    const DateTimeParts p = decodeDateTime(value);
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    QString out;
    out.reserve(pattern.size() + 4);
    for (qsizetype i = 0; i < pattern.size();) {
        const QStringView rest = QStringView(pattern).mid(i);
        if (rest.startsWith(u"yyyy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(p.year, 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"dd", Qt::CaseInsensitive)) {
            out += two(p.day);
            i += 2;
        } else if (rest.startsWith(u"mm", Qt::CaseInsensitive)) {
            out += two(p.month);
            i += 2;
        } else if (rest.startsWith(u"hh", Qt::CaseInsensitive)) {
            out += two(p.hour);
            i += 2;
        } else if (rest.startsWith(u"nn", Qt::CaseInsensitive)) {
            out += two(p.minute);
            i += 2;
        } else if (rest.startsWith(u"ss", Qt::CaseInsensitive)) {
            out += two(p.second);
            i += 2;
        } else {
            out += pattern.at(i++);
        }
    }
    return out;
}

QString toIsoText(TDateTime value)
{
    return formatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), value);
}

bool fromIsoText(const QString &text, TDateTime &result)
{
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?$)"));
    const QRegularExpressionMatch m = iso.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    DateTimeParts p;
    p.year = m.captured(1).toInt();
    p.month = m.captured(2).toInt();
    p.day = m.captured(3).toInt();
    p.hour = m.captured(4).toInt();
    p.minute = m.captured(5).toInt();
    p.second = m.captured(6).toInt();
    // The digits are a decimal fraction, so they are padded on the right: "5" is 500 ms, "05" is
    // 50 ms and a missing group is 0.
    p.msec = m.captured(7).leftJustified(3, QLatin1Char('0')).toInt();
    // The pattern checks digits only; 2024-02-30 matches it and is refused here.
    return tryEncodeDateTime(p, result);
}
