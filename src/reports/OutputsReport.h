#pragma once

// The outputs report: one page with what the last outputs analysis shows on
// the outputs tab and its two charts.

#include "platform/ReportWriter.h"

#include <QImage>
#include <QString>

class TChart;

// What the report prints, as the outputs tab shows it.
struct OutputsReportTexts
{
    QString outputsListTitle;   // kind of the analysed element, "Printer:"
    QString outputsListName;    // its name
    QString ersterOutputDatum, letzterOutputDatum;
    QString anzOutputs;         // number of outputs and printed pages
    QString papierFormat;       // name of the reference size
    QString seitenCaption, seitenWert;
    QString kostenCaption, kostenWert;
    QString seitenPreisCaption, seitenPreisWert;
    int farbSeiten = 0;
    int swSeiten = 0;
};

// The chart as the report shows it: 470 x 220 pixels on white, without bevel
// and border. The chart on screen keeps its own look.
QImage outputsReportChart(TChart &chart);

void printOutputsReport(ReportWriter &report, const OutputsReportTexts &texts, TChart &seitenChart,
                        TChart &kostenChart);
