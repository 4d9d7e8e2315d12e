#pragma once

#include <QSqlDatabase>
#include <QString>
#include <map>

class OutputsAnalysis;

// What an analysis of outputs sums up: the analysis of the program and the
// SQL aggregate beside it must give the same.
struct AnalysisFigures
{
    qint64 outputs = 0;
    qint64 referencePages = 0;
    qint64 printedPages = 0;
    qint64 colourPages = 0;
    qint64 blackPages = 0;
    double cost = 0;
    double referenceArea = 0;
    // Black and colour coverage weighted by area, divided by the reference area.
    double blackCoverage = 0;
    double colourCoverage = 0;
    std::map<int, qint64> pagesBySize;
    // Start times of the first and the last output, "dd.mm.yyyy hh:nn:ss".
    QString first;
    QString last;

    // The same figures, up to the rounding of sums taken in another order;
    // otherwise what differs.
    QString differences(const AnalysisFigures &other) const;
};

AnalysisFigures figuresOf(const OutputsAnalysis &analysis);

// The figures of the outputs that the analysis of a location reaches through
// its printers (location 0: all outputs), computed by the database engine
// alone in two statements: pages, cost with the consumables installed now,
// coverage and dates, and the pages per paper size. `refWidth` and
// `refHeight` are the reference paper size in mm.
AnalysisFigures sqlAggregate(QSqlDatabase &db, int location, double refWidth, double refHeight);
