#include "data/SQLZAMUnit.h"

#include "platform/Database.h"
#include "base/Errors.h"
#include "data/SqlForms.h"

bool getBoolField(const TQuery &q, const QString &feld)
{
    return q.fieldByName(feld).asBoolean();
}

QString storedText(const QString &text)
{
    return QString(text).remove(QLatin1Char('"'));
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

int getNextFreeID(TQuery &q, const QString &tabelle, const QString &spalte)
{
    // Reading the whole key column for every new row would make inserting into
    // a large table slow: the walk resumes above the ids already known to be
    // taken, which gives the same lowest free id.
    TDatabase &database = q.database();
    const int known = database.knownTakenIds(tabelle);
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

QStringList rowsToOutputsListe(TQuery &q)
{
    static const QString format = QStringLiteral("yyyy.mm.dd hh:nn:ss");
    return rowsToList(q, [&] {
        return idText(q, QStringLiteral("O1")) + QStringLiteral(" (")
            + dateToSQL(format, q.fieldByName(QStringLiteral("O11")).asDateTime()) + QStringLiteral(" - ")
            + dateToSQL(format, q.fieldByName(QStringLiteral("O12")).asDateTime()) + QStringLiteral(") :")
            + QString::number(q.fieldByName(QStringLiteral("O5")).asInteger())
            + flagMarke(getBoolField(q, QStringLiteral("O24")));
    });
}
