/*
 * Obtains the key figures of an output analysis in two independent ways and compares them.
 * figuresOf() copies them from a finished OutputsAnalysis, sqlAggregate() lets the database work
 * them out from the tables, and differences() names those that disagree. The SQL is put together
 * from text blocks: outputsWithSizes() is the first table of pricedOutputs(), on which both
 * queries of sqlAggregate() build, one for counts, areas and dates, the other for cost. Rounding,
 * paper sizes and charges in the SQL must follow the program's own rules, or the comparison
 * reports differences that are none.
 */
#include "AnalysisFigures.h"

#include "jobs/OutputsAnalysis.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <stdexcept>

namespace {

bool near(double a, double b)
{
    // The tolerance is relative for large values and absolute below 1: at 2000000 a difference of
    // 0.002 still passes, at 0.5 only 0.000000001. NaN is near nothing, not even another NaN.
    return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)});
}

// A date as an SQLite file stores it, "yyyy-mm-dd hh:mm:ss"; a server's
// timestamp comes with the stored fields.
QString storedDate(const QVariant &value)
{
    // Bringing both kinds of value into the same text form lets the dates be compared as strings.
    // A null value becomes an empty string.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return value.toString();
}

// "yyyy-mm-dd hh:mm:ss" as "dd.mm.yyyy hh:nn:ss".
QString analysisDate(const QString &stored)
{
    // Only text of exactly 19 characters is rearranged, anything else, an empty string included,
    // passes unchanged. The part from position 10 on starts with the blank, so date and time stay
    // separated.
    if (stored.size() != 19)
        return stored;
    return stored.mid(8, 2) + QLatin1Char('.') + stored.mid(5, 2) + QLatin1Char('.') + stored.left(4)
        + stored.mid(10);
}

// The outputs of the scope, each with its paper size as the program reads it:
// a code from table Z, anything else a custom size of the output's own height
// and width.
QString outputsWithSizes(int location)
{
    // Custom sizes are gathered under the code 255. The LEFT JOIN keeps outputs whose code has no
    // row in Z; their width and height become 0, which later gives them an area of 0 but still
    // counts them.
    QString sql = QStringLiteral(
        "outs AS (SELECT O.O1 AS id, O.O5 AS n, O.O11 AS start, O.O15 <> 0 AS farbe, O.O19 AS c, O.O20 AS y, "
        "O.O21 AS m, O.O22 AS k, O.P1 AS printer, "
        "CASE WHEN O.Z1 <> 0 AND O.Z1 <= 68 THEN O.Z1 ELSE 255 END AS size, "
        "CASE WHEN O.Z1 <> 0 AND O.Z1 <= 68 THEN COALESCE(Z.Z4, 0) ELSE O.O7 END AS b, "
        "CASE WHEN O.Z1 <> 0 AND O.Z1 <= 68 THEN COALESCE(Z.Z5, 0) ELSE O.O6 END AS h "
        "FROM O LEFT JOIN Z ON Z.Z1 = O.Z1");
    // Location 0 means all outputs. With a location, the inner joins follow the chain from the
    // printer to S, so outputs for which a link is missing drop out.
    if (location != 0)
        sql += QStringLiteral(" INNER JOIN P ON O.P1 = P.P1 INNER JOIN R ON P.R1 = R.R1 "
                              "INNER JOIN G ON R.G1 = G.G1 INNER JOIN S ON G.S1 = S.S1 WHERE S.S1 = %1")
                   .arg(location);
    // Closes the parenthesis opened after "outs AS".
    return sql + QLatin1Char(')');
}

// The charge of a colour coverage on a unit, as the cost model prices it.
QString colourCharge(const QString &coverage)
{
    // The coverage is a percentage of the printed area. With a price of 80, an area of 2, a
    // coverage of 5 and a coverable area of 10 the charge is 80 * 0.1 / 10 = 0.8. A unit that can
    // cover nothing costs nothing, which also avoids the division by zero. The text refers to p
    // and u, so the query using it must define both.
    return QStringLiteral("(CASE WHEN u.coverable = 0 THEN 0.0 ELSE u.preis * (p.flaeche * (%1) / 100) / u.coverable END)")
        .arg(coverage);
}

// The value strictly larger than all the others; 0 when none is.
QString strictlyLargest(const QStringList &values)
{
    // Builds one WHEN for each value, comparing it with all the others. For 10, 30 and 20 the
    // result is 30; for 30, 30 and 10 no condition holds and it is 0. The list needs at least two
    // different expressions, otherwise a WHEN would have no condition.
    QString sql = QStringLiteral("(CASE");
    for (const QString &v : values) {
        QStringList others;
        for (const QString &o : values)
            if (o != v)
                others << v + QStringLiteral(" > ") + o;
        sql += QStringLiteral(" WHEN ") + others.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN ") + v;
    }
    return sql + QStringLiteral(" ELSE 0 END)");
}

// The outputs of the scope with their printed area and reference pages, as
// the table "priced", and the units installed in each printer now, as "units".
QString pricedOutputs(int location)
{
    // The area is the page count divided by the sheets per square metre: 100 sheets of 210 by 297
    // give 6.237. Times perSquareMetre this is x, the unrounded reference pages. An x of 2.5
    // becomes 2 + 0 = 2, 3.5 becomes 3 + 1 = 4, and 2.6 becomes TRUNC(3.1) = 3. The units are not
    // limited to the location; joining them to "priced" does that. A unit without a row in L keeps
    // all its flags false and is charged nothing.
    return QStringLiteral("WITH ") + outputsWithSizes(location)
        + QStringLiteral(
              ", areas AS (SELECT *, CASE WHEN b > 0 AND h > 0 THEN n / ((1000.0 / b) * (1000.0 / h)) ELSE 0.0 END "
              "AS flaeche FROM outs), "
              "sheets AS (SELECT *, :perSquareMetre * flaeche AS x FROM areas), "
              // reference pages, a half rounded to the even neighbour; kept
              // once instead of computed again for each use
              "priced AS MATERIALIZED (SELECT *, CASE WHEN x - TRUNC(x) = 0.5 "
              "THEN CAST(TRUNC(x) AS INTEGER) + CAST(TRUNC(x) AS INTEGER) % 2 ELSE CAST(TRUNC(x + 0.5) AS INTEGER) END "
              "AS ref FROM sheets), "
              "units AS MATERIALIZED (SELECT M.P1 AS printer, V.V6 + M.M11 AS preis, M.M9 AS kap, "
              "(M.M9 / :perSquareMetre) * V.V7 / 100 AS coverable, COALESCE(L.L5, 0) <> 0 AS lk, "
              "COALESCE(L.L6, 0) <> 0 AS lc, COALESCE(L.L7, 0) <> 0 AS ly, COALESCE(L.L8, 0) <> 0 AS lm, "
              "COALESCE(L.L9, 0) <> 0 AS drum, COALESCE(L.L10, 0) <> 0 AS fuser, COALESCE(L.L11, 0) <> 0 AS other "
              "FROM V INNER JOIN M ON V.V1 = M.V1 INNER JOIN P ON M.P1 = P.P1 "
              "LEFT JOIN L ON L.L1 = V.L1) ");
}

// The cost of every output with every unit of its printer, as the cost model
// charges it.
QString charge()
{
    // The coverage that decides the charge of a unit holding all three colours. With k 40, c 10, y
    // 30 and m 20 it is 40 if the unit also holds black, otherwise 30. If the largest value occurs
    // twice, it is 0.
    const QString dominant = QStringLiteral("(CASE WHEN u.lk THEN %1 ELSE %2 END)")
                                 .arg(strictlyLargest({QStringLiteral("p.k"), QStringLiteral("p.c"),
                                                       QStringLiteral("p.y"), QStringLiteral("p.m")}),
                                      strictlyLargest({QStringLiteral("p.c"), QStringLiteral("p.y"),
                                                       QStringLiteral("p.m")}));
    // A unit with all three colours is charged once, by its dominant coverage; otherwise each
    // colour it holds is charged and added. Drums without any colour, fusers and other parts wear
    // by printed page: with a price of 100 and a capacity of 20000, 50 pages cost 0.25. A capacity
    // of 0 leaves these charges at 0.
    return QStringLiteral("(CASE WHEN u.lc AND u.ly AND u.lm THEN %1 ELSE "
                          "(CASE WHEN u.lk THEN %2 ELSE 0.0 END) + (CASE WHEN u.lc THEN %3 ELSE 0.0 END) + "
                          "(CASE WHEN u.ly THEN %4 ELSE 0.0 END) + (CASE WHEN u.lm THEN %5 ELSE 0.0 END) END) "
                          "+ (CASE WHEN u.drum AND NOT (u.lk OR u.lc OR u.ly OR u.lm) AND u.kap > 0 "
                          "THEN p.n * (u.preis / u.kap) ELSE 0.0 END) "
                          "+ (CASE WHEN (u.fuser OR u.other) AND u.kap > 0 THEN p.n * (u.preis / u.kap) ELSE 0.0 END)")
        .arg(colourCharge(dominant), colourCharge(QStringLiteral("p.k")), colourCharge(QStringLiteral("p.c")),
             colourCharge(QStringLiteral("p.y")), colourCharge(QStringLiteral("p.m")));
}

QSqlQuery run(QSqlDatabase &db, const QString &sql, double perSquareMetre)
{
    QSqlQuery query(db);
    // Has to be set before the query is executed. The rows are then read once from front to back
    // and need not be kept.
    query.setForwardOnly(true);
    // A server takes a whole number bound here for an integer and would then
    // divide by it without a remainder.
    if (!query.prepare(QString(sql).replace(QLatin1String(":perSquareMetre"),
                                            QLatin1String("CAST(:perSquareMetre AS DOUBLE PRECISION)"))))
        throw std::runtime_error(query.lastError().text().toStdString());
    // One call serves every occurrence of the named placeholder in the text.
    if (sql.contains(QLatin1String(":perSquareMetre")))
        query.bindValue(QStringLiteral(":perSquareMetre"), perSquareMetre);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    // The query stands before its first row, so the caller has to call next() before reading a
    // value.
    return query;
}

} // namespace

// Each entry gives the name, this object's value and the other's. An empty result means that both
// agree.
QString AnalysisFigures::differences(const AnalysisFigures &o) const
{
    QStringList d;
    // Counts must match exactly, while the real numbers below are compared with near(), as the two
    // ways add them up in a different order.
    const auto whole = [&](const char *name, qint64 a, qint64 b) {
        if (a != b)
            d << QStringLiteral("%1 %2 / %3").arg(QLatin1String(name)).arg(a).arg(b);
    };
    // 17 significant digits tell any two doubles apart, so a reported pair never looks equal.
    const auto real = [&](const char *name, double a, double b) {
        if (!near(a, b))
            d << QStringLiteral("%1 %2 / %3").arg(QLatin1String(name)).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17);
    };
    whole("outputs", outputs, o.outputs);
    whole("reference pages", referencePages, o.referencePages);
    whole("printed pages", printedPages, o.printedPages);
    whole("colour pages", colourPages, o.colourPages);
    whole("black pages", blackPages, o.blackPages);
    real("cost", cost, o.cost);
    real("area", referenceArea, o.referenceArea);
    real("black coverage", blackCoverage, o.blackCoverage);
    real("colour coverage", colourCoverage, o.colourCoverage);
    if (pagesBySize != o.pagesBySize)
        d << QStringLiteral("pages per paper size");
    if (first != o.first || last != o.last)
        d << QStringLiteral("first or last date %1 %2 / %3 %4").arg(first, last, o.first, o.last);
    return d.join(QStringLiteral(", "));
}

AnalysisFigures figuresOf(const OutputsAnalysis &a)
{
    AnalysisFigures f;
    f.outputs = a.outputs();
    f.referencePages = a.gesamtSeiten();
    f.printedPages = a.klicksGesamt();
    f.colourPages = a.farbSeiten();
    f.blackPages = a.swSeiten();
    f.cost = a.gesamtKosten();
    f.referenceArea = a.referenzFlaeche();
    f.blackCoverage = a.schwaerzungSchwarz();
    f.colourCoverage = a.schwaerzungFarbe();
    const PapierformatStatistik &tally = a.papierformatStatistik();
    // The slots are filled from 1, and the first id below 1 ends the list. Adding instead of
    // assigning merges slots that carry the same id.
    for (int slot = 1; slot <= kontoFormatSlots && tally.ids[slot] >= 1; ++slot)
        f.pagesBySize[tally.ids[slot]] += tally.seiten[slot];
    f.first = a.ersterOutputDatum();
    f.last = a.letzterOutputDatum();
    return f;
}

AnalysisFigures sqlAggregate(QSqlDatabase &db, int location, double refWidth, double refHeight)
{
    // The number of reference pages in a square metre: 210 by 297 gives about 16.03. It is 0 if
    // either side is not positive.
    const double perSquareMetre = refWidth > 0 && refHeight > 0 ? (1000 / refWidth) * (1000 / refHeight) : 0;
    AnalysisFigures f;
    double black = 0, colour = 0;
    QString firstStart, lastStart; // in the stored form, which sorts
    // Returns one row for each paper size, and the loop below adds them up. The values are read by
    // position, so the order of the columns here and the indexes there must change together.
    QSqlQuery sizes = run(
        db,
        pricedOutputs(location)
            + QStringLiteral("SELECT size, COUNT(*), SUM(ref), SUM(n), SUM(CASE WHEN farbe THEN ref ELSE 0 END), "
                             "COALESCE(SUM(ref / :perSquareMetre), 0), "
                             "COALESCE(SUM(b / 1000.0 * (h / 1000.0) * k * (ref / :perSquareMetre)), 0), "
                             "COALESCE(SUM(b / 1000.0 * (h / 1000.0) * (c + y + m) * (ref / :perSquareMetre)), 0), "
                             "MIN(start), MAX(start) FROM priced GROUP BY size"),
        perSquareMetre);
    while (sizes.next()) {
        // GROUP BY returns each size once, so assigning is enough. The value is SUM(n), the
        // printed pages, not the reference pages.
        f.pagesBySize[sizes.value(0).toInt()] = sizes.value(3).toLongLong();
        f.outputs += sizes.value(1).toLongLong();
        f.referencePages += sizes.value(2).toLongLong();
        f.printedPages += sizes.value(3).toLongLong();
        f.colourPages += sizes.value(4).toLongLong();
        f.referenceArea += sizes.value(5).toDouble();
        black += sizes.value(6).toDouble();
        colour += sizes.value(7).toDouble();
        const QString first = storedDate(sizes.value(8));
        const QString last = storedDate(sizes.value(9));
        // An empty string sorts before every date, so the first row needs its own test here. For
        // the latest date below, the same order makes the empty start value harmless.
        if (firstStart.isEmpty() || first < firstStart)
            firstStart = first;
        lastStart = std::max(lastStart, last);
    }
    f.first = analysisDate(firstStart);
    f.last = analysisDate(lastStart);
    f.blackPages = f.referencePages - f.colourPages;
    // The coverages are summed over all sizes first and divided by the whole area only here, so
    // that each size counts by its area. With an area of 0 both keep their initial value.
    if (f.referenceArea > 0) {
        f.blackCoverage = black / f.referenceArea;
        f.colourCoverage = colour / f.referenceArea;
    }
    // Cost needs its own query, because the join repeats an output for every unit of its printer:
    // with four units it would be counted four times in the figures above. Outputs on printers
    // without units have no row here and add no cost.
    QSqlQuery cost = run(db,
                         pricedOutputs(location) + QStringLiteral("SELECT COALESCE(SUM(") + charge()
                             + QStringLiteral("), 0) FROM priced p INNER JOIN units u ON u.printer = p.printer"),
                         perSquareMetre);
    if (cost.next())
        f.cost = cost.value(0).toDouble();
    return f;
}
