#pragma once

#include "base/DateTime.h"
#include "data/Records.h"

#include <QString>

class QWidget;

// Tolerant readers of typed texts. The program expects a decimal comma and
// day.month.year dates whatever the machine's locale is.

// "1.234,5" -> 1.2345, "12,50 EUR" -> 12.5, "5-3" -> 53, "abc" -> 0. Throws
// ConversionError when a separator is left without any digit.
double strToDouble(const QString &s);
// "1.500" -> 1500, "12,7" -> 127, "x" -> 0. Throws ConversionError outside the
// 32-bit range.
int strToInteger(const QString &s);
// day.month[.year] with ".", ",", "\" or "/" between; an unreadable date gives
// today, a date at or before the zero date 1 January 1970.
TDateTime strToDatum(const QString &s);
// The same for a date that lies in the past, such as a price: a year of one or
// two digits is the latest year with those digits that is not after next year
// (in 2026: 27 is 2027, 28 is 1928, 70 is 1970).
TDateTime strToPastDatum(const QString &s);
// day.month[.year] with an optional time hour:minute[:second] after a blank.
// Throws ConversionError when the text is no valid date and time.
TDateTime strToDateTime(const QString &s);

// The id before the first ":" of a list item ("17:Laser 1[1][0]" -> 17); 0 without ":".
int getIDFromString(const QString &s);
// The item of an element in lists and tree nodes: its id, ":" and its text.
QString idTextEintrag(qint64 id, const QString &text);

// The id:value list ";9:120;5:3;" and its two parallel arrays (entries from index 1).
void parseIDListe(const QString &s, KontoFormatArray<int> &ids, KontoFormatArray<int> &werte);
QString buildIDListe(const KontoFormatArray<int> &ids, const KontoFormatArray<int> &werte);
// An account's pages per paper size: formatListe <-> formatIds and formatSeiten.
void readKontoListe(TKonto &konto);
void writeKontoListe(TKonto &konto);

// Whole calendar months from von to bis, days ignored.
int getMonthDiff(TDateTime von, TDateTime bis);
// d in the date pattern fmt; a date at or before the zero date is written as 1 January 1970.
QString dateToString(const QString &fmt, TDateTime d);
// The first and the last day a database stores, every moment of it, and reads
// back unchanged: 31.12.1899 (the zero date and what lies before it are written
// as 1 January 1970) and 31.12.9999 (years have four digits).
TDateTime firstStorableDay();
TDateTime lastStorableDay();
// A date as the windows show it: day.month.year.
QString dateText(TDateTime value);
// A date and time as the windows show it: the date and the time, which is left
// out at exactly midnight.
QString dateTimeText(TDateTime value);
// The value of attribute n of a command text ';A1="7";A2="ab";'; empty when absent.
QString getAttributWert(int n, const QString &s);

// Sends a notice with "net send"; wnd is kept for the callers and not used.
bool netSendMessage(const QString &text, const QString &computer, QWidget *wnd = nullptr);
// Opens the file with its associated program; wnd is kept for the callers and not used.
bool shellOpen(QWidget *wnd, const QString &fileName);
