/*
 * Turns dates, numbers and Booleans into statement text. Apart from the Access date literal, the
 * form depends on the global isMSSQLServer when called, so text built before a change of database
 * kind keeps the old form.
 */
#include "data/SqlForms.h"

#include "data/Conversions.h"
#include "base/NumberFormat.h"
#include "data/UnitVariables.h"

QString dateToAccessSQL(TDateTime d)
{
    return QLatin1Char('#') + formatDateTime(QStringLiteral("mm/dd/yyyy"), d) + QLatin1Char('#');
}

QString dateToSQL(const QString &fmt, TDateTime d)
{
    if (!isMSSQLServer)
        return dateToString(fmt, d);
    // fmt only decides whether the time is written: "yyyy.mm.dd" has 10 characters and gives the
    // date alone.
    return dateToString(fmt.size() >= 12 ? QStringLiteral("dd.mm.yyyy hh:nn:ss")
                                         : QStringLiteral("dd.mm.yyyy"),
                        d);
}

QString floatToSQL(double x)
{
    QString s = formatGeneral(x);
    if (isMSSQLServer) {
        const qsizetype comma = s.indexOf(QLatin1Char(','));
        if (comma >= 0)
            s[comma] = QLatin1Char('.');
    }
    return s;
}

QString boolToSQL(bool b)
{
    if (!b)
        return QStringLiteral("0");
    return isMSSQLServer ? QStringLiteral("1") : QStringLiteral("-1");
}
