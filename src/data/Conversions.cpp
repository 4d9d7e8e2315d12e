#include "data/Conversions.h"

#include "base/Errors.h"
#include "platform/Shell.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// What is left of a typed number: its digits and, for a decimal number, the
// first separator (the first "." counts as one), with a "-" in front when the
// text began with one. An empty result is "0".
QString numberCore(const QString &typed, bool withSeparator)
{
    QString s = typed;
    if (withSeparator) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            s[dot] = QLatin1Char(',');
    }
    bool separatorKept = false;
    QString core;
    for (const QChar c : s) {
        if (isAsciiDigit(c)) {
            core += c;
        } else if (withSeparator && c == QLatin1Char(',') && !separatorKept) {
            core += c;
            separatorKept = true;
        }
    }
    if (core.isEmpty())
        core = QStringLiteral("0");
    return s.startsWith(QLatin1Char('-')) ? QLatin1Char('-') + core : core;
}

// A year of one or two digits placed in the hundred years that begin with `first`.
int yearFrom(int first, int twoDigitYear)
{
    const int year = first - first % 100 + twoDigitYear;
    return year < first ? year + 100 : year;
}

// A year of one or two digits lies in the hundred years that begin 50 years
// before the current year.
int windowedYear(int twoDigitYear)
{
    return yearFrom(QDate::currentDate().year() - 50, twoDigitYear);
}

// A year of one or two digits of a date in the past: the latest year with
// those digits that is not after next year.
int pastYear(int twoDigitYear)
{
    return yearFrom(QDate::currentDate().year() + 1 - 99, twoDigitYear);
}

// Reads day.month[.year]; false for anything else or an invalid date.
bool tryReadDate(const QString &s, TDateTime &result, int (*shortYear)(int) = windowedYear)
{
    QStringList parts = s.split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (QString &part : parts) {
        part = part.trimmed();
        if (part.isEmpty() || part.size() > 4 || !std::all_of(part.begin(), part.end(), isAsciiDigit))
            return false;
    }
    DateTimeParts date;
    date.day = parts.at(0).toInt();
    date.month = parts.at(1).toInt();
    date.year = QDate::currentDate().year();
    if (parts.size() == 3) {
        const int year = parts.at(2).toInt();
        date.year = parts.at(2).size() <= 2 ? shortYear(year) : year;
    }
    return tryEncodeDateTime(date, result);
}

// The text before the first ":"; empty when there is none.
QString beforeColon(const QString &s)
{
    const qsizetype colon = s.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : s.left(colon);
}

TDateTime notBeforeZeroDate(TDateTime d)
{
    return d <= zeroDate ? encodeDate(1970, 1, 1) : d;
}

} // namespace

double strToDouble(const QString &s)
{
    QString core = numberCore(s, true);
    bool ok = false;
    // A separator left without any digit is no number.
    const double value = std::any_of(core.begin(), core.end(), isAsciiDigit)
        ? core.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
        : 0.0;
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid number").arg(s));
    return value;
}

int strToInteger(const QString &s)
{
    bool ok = false;
    const int value = numberCore(s, false).toInt(&ok);
    if (!ok)
        throw ConversionError(QStringLiteral("'%1' is not a valid whole number").arg(s));
    return value;
}

namespace {

TDateTime readTypedDate(const QString &s, int (*shortYear)(int))
{
    QString text = s;
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('\\'), QLatin1Char('/')})
        text.replace(separator, QLatin1Char('.'));
    TDateTime result = zeroDate;
    if (!tryReadDate(text, result, shortYear))
        result = todayDate();
    return notBeforeZeroDate(result);
}

} // namespace

TDateTime strToDatum(const QString &s)
{
    return readTypedDate(s, windowedYear);
}

TDateTime strToPastDatum(const QString &s)
{
    return readTypedDate(s, pastYear);
}

TDateTime strToDateTime(const QString &s)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\S+)(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(s);
    TDateTime date = zeroDate;
    if (!m.hasMatch() || !tryReadDate(m.captured(1), date))
        throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    TDateTime time = zeroDate;
    const DateTimeParts day = decodeDateTime(date);
    if (!tryEncodeDateTime({day.year, day.month, day.day, m.captured(2).toInt(), m.captured(3).toInt(),
                            m.captured(4).toInt(), 0},
                           time))
        throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(s));
    return time;
}

int getIDFromString(const QString &s)
{
    return strToInteger(beforeColon(s));
}

QString idTextEintrag(qint64 id, const QString &text)
{
    return QString::number(id) + QLatin1Char(':') + text;
}

void parseIDListe(const QString &s, KontoFormatArray<int> &ids, KontoFormatArray<int> &werte)
{
    ids.fill(0);
    werte.fill(0);
    // The text before the first ";" and after the last one closes no entry.
    const QStringList pieces = s.split(QLatin1Char(';'));
    int index = 0;
    for (qsizetype i = 1; i + 1 < pieces.size() && index < kontoFormatSlots; ++i) {
        const QString &entry = pieces.at(i);
        if (entry.isEmpty())
            continue;
        ++index;
        // Without ":" the id is 0 and the whole entry is the value.
        ids[index] = strToInteger(beforeColon(entry));
        werte[index] = strToInteger(entry.mid(entry.indexOf(QLatin1Char(':')) + 1));
    }
}

QString buildIDListe(const KontoFormatArray<int> &ids, const KontoFormatArray<int> &werte)
{
    QString s = ids[1] > 0 ? QStringLiteral(";") : QString();
    for (int i = 1; i <= kontoFormatSlots && ids[i] > 0; ++i)
        s += QStringLiteral("%1:%2;").arg(ids[i]).arg(werte[i]);
    return s;
}

void readKontoListe(TKonto &konto)
{
    parseIDListe(konto.formatListe, konto.formatIds, konto.formatSeiten);
}

void writeKontoListe(TKonto &konto)
{
    konto.formatListe = buildIDListe(konto.formatIds, konto.formatSeiten);
}

int getMonthDiff(TDateTime von, TDateTime bis)
{
    const DateTimeParts from = decodeDateTime(von);
    const DateTimeParts to = decodeDateTime(bis);
    return (to.year * 12 + to.month) - (from.year * 12 + from.month);
}

QString dateToString(const QString &fmt, TDateTime d)
{
    return formatDateTime(fmt, notBeforeZeroDate(d));
}

TDateTime firstStorableDay()
{
    return zeroDate + 1;
}

TDateTime lastStorableDay()
{
    return encodeDate(9999, 12, 31);
}

QString dateText(TDateTime value)
{
    return dateToString(QStringLiteral("dd.mm.yyyy"), value);
}

QString dateTimeText(TDateTime value)
{
    const DateTimeParts parts = decodeDateTime(value);
    const bool midnight = value <= zeroDate || (parts.hour == 0 && parts.minute == 0 && parts.second == 0 && parts.msec == 0);
    return midnight ? dateText(value) : dateToString(QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

QString getAttributWert(int n, const QString &s)
{
    const QString opening = QStringLiteral(";A%1=\"").arg(n);
    const QString closing = QStringLiteral("\";A%1=\"").arg(n + 1);
    const qsizetype found = s.indexOf(opening);
    if (found < 0)
        return QString();
    const qsizetype start = found + opening.size();
    qsizetype end = s.indexOf(closing);
    if (end < 0)
        end = s.size() - 2; // before the last closing quote and ";"
    return end > start ? s.mid(start, end - start) : QString();
}

bool netSendMessage(const QString &text, const QString &computer, QWidget *)
{
    return startNetSend(computer, text);
}

bool shellOpen(QWidget *, const QString &fileName)
{
    return openWithDesktop(fileName);
}
