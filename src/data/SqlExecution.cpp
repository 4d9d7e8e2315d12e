#include "data/SQLZAMUnit.h"

#include "platform/Database.h"
#include "base/Errors.h"
#include "base/StorableText.h"
#include "data/SqlForms.h"
#include "data/UnitVariables.h"

#include <climits>

bool getBoolField(const TQuery &q, const QString &feld)
{
    return q.fieldByName(feld).asBoolean();
}

QString storedText(const QString &text)
{
    return storableText(text).remove(QLatin1Char('"'));
}

void prepareSQLString(QString &sql)
{
    sql = storedText(sql);
    const QLatin1Char quote('\'');
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i) != quote) {
            out += sql.at(i);
            continue;
        }
        // A literal runs to the first quote that is not doubled.
        qsizetype close = i + 1;
        while (close < sql.size()) {
            if (sql.at(close) == quote) {
                if (close + 1 < sql.size() && sql.at(close + 1) == quote) {
                    close += 2;
                    continue;
                }
                break;
            }
            ++close;
        }
        if (close == i + 1)
            out += QLatin1String("null");
        else
            out += QStringView(sql).mid(i, close + 1 - i);
        i = close;
    }
    sql = out;
}

namespace {

template <typename Run>
void runStatement(TQuery &q, const QString &sql, Run run)
{
    q.close();
    q.setSql(sql);
    try {
        run();
    } catch (const DatabaseError &) {
        throw SilentAbort();
    }
}

} // namespace

void openSQL(TQuery &q, const QString &sql)
{
    runStatement(q, sql, [&q] { q.open(); });
}

void execSQL(TQuery &q, const QString &sql)
{
    runStatement(q, sql, [&q] { q.execSQL(); });
}

void openSQLEachRow(TQuery &q, const QString &sql, const QStringList &felder,
                    const std::function<void(const TRow &row)> &each)
{
    runStatement(q, sql, [&] { q.openEachRow(felder, each); });
}

int getNextFreeID(TQuery &q, const QString &tabelle, const QString &spalte)
{
    // Reading the whole key column for every new row would make inserting into
    // a large table slow: the walk resumes above the ids already known to be
    // taken, which gives the same lowest free id.
    TDatabase &database = q.database();
    int known = database.knownTakenIds(tabelle);
    if (known == 0) {
        // Keys are unique: when the smallest is 1 and the largest is the
        // number of rows, every id up to the largest is taken. Counting the
        // rows (each aggregate on its own, which the engine answers from its
        // index) is far quicker than reading every key, for the first new row
        // too.
        const auto aggregate = [&](const QString &function) {
            openSQL(q, QStringLiteral("SELECT ") + function + QStringLiteral(" AS WERT FROM ") + tabelle);
            return q.fieldByName(QStringLiteral("WERT")).asLargeInt();
        };
        const qint64 rows = aggregate(QStringLiteral("COUNT(*)"));
        if (rows > 0 && rows <= INT_MAX && aggregate(QStringLiteral("MIN(") + spalte + QLatin1Char(')')) == 1
            && aggregate(QStringLiteral("MAX(") + spalte + QLatin1Char(')')) == rows)
            known = int(rows);
    }
    QString sql = QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + tabelle;
    if (known > 0)
        sql += QStringLiteral(" WHERE ") + spalte + QStringLiteral(" > ") + QString::number(known);
    sql += QStringLiteral(" ORDER BY ") + spalte;
    openSQL(q, sql);
    q.first();
    int k = known + 1;
    while (!q.eof()) {
        if (q.fieldByName(spalte).asInteger() != k)
            break;
        q.next();
        ++k;
    }
    database.setKnownTakenIds(tabelle, k - 1);
    return k;
}

QString flagMarke(bool flag)
{
    return flag ? QStringLiteral("[1]") : QStringLiteral("[0]");
}

namespace {

template <typename MakeItem>
QStringList rowsToList(TQuery &q, MakeItem makeItem)
{
    QStringList items;
    while (!q.eof()) {
        items << makeItem();
        q.next();
    }
    return items;
}

QString idText(const TQuery &q, const QString &idFeld)
{
    return QString::number(q.fieldByName(idFeld).asLargeInt()) + QLatin1Char(':');
}

} // namespace

QStringList rowsToIdTextListe(TQuery &q, const QString &idFeld, const QString &textFeld)
{
    return rowsToList(q, [&] { return idText(q, idFeld) + q.fieldByName(textFeld).asString(); });
}

QStringList rowsToIdTextFlagsListe(TQuery &q, const QString &idFeld, const QString &textFeld,
                                   const QString &flag1Feld, const QString &flag2Feld)
{
    return rowsToList(q, [&] {
        return idText(q, idFeld) + q.fieldByName(textFeld).asString() + flagMarke(getBoolField(q, flag2Feld))
            + flagMarke(getBoolField(q, flag1Feld));
    });
}

QStringList rowsToIdTwoTextListe(TQuery &q, const QString &idFeld, const QString &text1Feld,
                                 const QString &text2Feld)
{
    return rowsToList(q, [&] {
        return idText(q, idFeld) + q.fieldByName(text1Feld).asString() + QLatin1Char(':')
            + q.fieldByName(text2Feld).asString();
    });
}

namespace {

void appendDigits(QString &out, int number, int width)
{
    for (int unit = width == 4 ? 1000 : 10; unit > 0; unit /= 10)
        out += QChar(u'0' + number / unit % 10);
}

// The start or end time of an output item, as dateToSQL writes it with the
// pattern "yyyy.mm.dd hh:nn:ss". A date in the stored form from 1900 on (after
// the zero date) is written from its digits; a list holds two dates a row.
void appendItemTime(QString &item, const TField &field)
{
    DateTimeParts p;
    if (!storedFormParts(field.asString(), p) || p.year < 1900) {
        item += dateToSQL(QStringLiteral("yyyy.mm.dd hh:nn:ss"), field.asDateTime());
        return;
    }
    const QChar dot(u'.');
    if (isMSSQLServer) {
        appendDigits(item, p.day, 2);
        item += dot;
        appendDigits(item, p.month, 2);
        item += dot;
        appendDigits(item, p.year, 4);
    } else {
        appendDigits(item, p.year, 4);
        item += dot;
        appendDigits(item, p.month, 2);
        item += dot;
        appendDigits(item, p.day, 2);
    }
    item += QChar(u' ');
    appendDigits(item, p.hour, 2);
    item += QChar(u':');
    appendDigits(item, p.minute, 2);
    item += QChar(u':');
    appendDigits(item, p.second, 2);
}

} // namespace

QStringList rowsToOutputsListe(TQuery &q)
{
    if (q.eof())
        return {};
    // The fields are found once; a list may hold hundreds of thousands of rows.
    const auto position = [&q](const QString &name) {
        const int found = q.fieldIndex(name);
        if (found < 0)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        return found;
    };
    const int id = position(QStringLiteral("O1"));
    const int start = position(QStringLiteral("O11"));
    const int end = position(QStringLiteral("O12"));
    const int pages = position(QStringLiteral("O5"));
    const int virtuell = position(QStringLiteral("O24"));
    return rowsToList(q, [&] {
        QString item;
        item.reserve(64);
        item += QString::number(q.field(id).asLargeInt());
        item += QStringLiteral(": (");
        appendItemTime(item, q.field(start));
        item += QStringLiteral(" - ");
        appendItemTime(item, q.field(end));
        item += QStringLiteral(") :");
        item += QString::number(q.field(pages).asInteger());
        item += flagMarke(q.field(virtuell).asBoolean());
        return item;
    });
}
