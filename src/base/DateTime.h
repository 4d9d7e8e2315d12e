#pragma once

#include <QAnyStringView>
#include <QDateTime>
#include <QString>
#include <optional>

// Days since 30 December 1899 00:00; the fraction is the time of day.
using TDateTime = double;

// Day 0, 30 December 1899 at 00:00.
inline constexpr TDateTime zeroDate = 0.0;

struct DateTimeParts
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// False when the parts do not form a valid date (years 1 to 9999) and time.
bool tryEncodeDateTime(const DateTimeParts &parts, TDateTime &result);
TDateTime encodeDate(int year, int month, int day);
TDateTime encodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec = 0);
// Throws ConversionError for a value outside the years 1 to 9999.
DateTimeParts decodeDateTime(TDateTime value);

TDateTime toTDateTime(const QDateTime &dateTime);
QDateTime toQDateTime(TDateTime value);
// The current date and time, or the time a ScopedClock has set.
TDateTime nowDateTime();
// The date part of nowDateTime().
TDateTime todayDate();

// While it lives, nowDateTime() and todayDate() answer with the time it holds
// instead of the system clock, so that a run that replays history stamps its
// rows with the history's own times. Clocks nest; the previous one returns
// when the inner one ends.
class ScopedClock
{
public:
    explicit ScopedClock(TDateTime now);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;

    void set(TDateTime now);

private:
    std::optional<TDateTime> m_previous;
};

// Writes `value` in a pattern where dd, mm, yyyy, hh, nn and ss stand for day,
// month, year, hour, minutes and seconds; every other character stands for itself.
QString formatDateTime(const QString &pattern, TDateTime value);

// The form in which the database stores a date and time: "YYYY-MM-DD HH:MM:SS".
QString toIsoText(TDateTime value);
bool fromIsoText(const QString &text, TDateTime &result);
// The parts of a date in exactly that stored form; false for any other text
// and for a date or time that does not exist. Every date a query returns has
// the form, and a list of many rows reads it faster this way than as a number.
bool storedFormParts(QAnyStringView text, DateTimeParts &parts);
// The date and time of a text in exactly that stored form, as above.
bool fromStoredForm(QAnyStringView text, TDateTime &result);
