/*
 * Prints the outputs analysis without the line counting of the list reports: a fixed head, text
 * lines, then both charts and the logo at set positions. The text lines go through one Textzeilen
 * object, whose count of additional lines moves the charts down, so all text has to be printed
 * before the charts are placed. The charts are rendered to images with their look changed for that
 * moment.
 */
#include "reports/OutputsReport.h"

#include "base/MessageTexts.h"
#include "reports/ReportFrame.h"
#include "widgets/TChart.h"

namespace {

constexpr QSize chartSize(470, 220);
constexpr double pagesChartTop = 5.0, costChartTop = 8.1;

// Prints the lines of the report's text. A line too long to stay readable
// goes on over the next lines; `added` counts the lines that takes beyond one.
struct Textzeilen
{
    ReportWriter &report;
    int added = 0;

    void operator()(const QString &text)
    {
        const QStringList parts = report.breakLine(text);
        // A text broken into three parts adds 2, an unbroken one 0.
        added += int(parts.size()) - 1;
        for (const QString &part : parts)
            report.println(part);
    }
};

} // namespace

QImage outputsReportChart(TChart &chart)
{
    // Colour and frame are kept here and put back after rendering, as this is the chart the user
    // sees on screen.
    const QColor colour = chart.chartColor();
    const bool frame = chart.hasBevelAndBorder();
    chart.setChartColor(Qt::white);
    chart.setBevelAndBorder(false);
    QImage image = chart.toImage(chartSize);
    chart.setChartColor(colour);
    chart.setBevelAndBorder(frame);
    return image;
}

void printOutputsReport(ReportWriter &report, const OutputsReportTexts &texts, TChart &seitenChart,
                        TChart &kostenChart)
{
    const QString b(22, QLatin1Char(' '));
    schrift(report, 10, false);
    zeilenvorschub(report, 5);
    schrift(report, 18, true);
    report.printXY(1.0, 1.32, QStringLiteral("Zamolin Analyser REPORT"));
    schrift(report, 12, false);
    zeilenvorschub(report, 3);

    Textzeilen zeile{report};
    report.setBold(true);
    report.adjustLine();
    zeile(b + texts.outputsListTitle + QLatin1Char(' ') + texts.outputsListName);
    report.setBold(false);
    report.adjustLine();
    zeilenvorschub(report, 2);
    zeile(b + QStringLiteral("OUTPUTS..."));
    zeile(b + MSG_FROM + QStringLiteral(": ") + texts.ersterOutputDatum);
    zeile(b + MSG_TO + QStringLiteral(": ") + texts.letzterOutputDatum);
    report.newLine();
    zeile(b + texts.anzOutputs);
    zeile(b + MSG_PAPERSIZE);
    zeile(b + texts.papierFormat);
    zeile(b + texts.seitenCaption + QLatin1Char(':'));
    zeile(b + texts.seitenWert + QStringLiteral("  ") + MSG_OFITCOLOR + QLatin1Char(':')
          + QString::number(texts.farbSeiten) + QStringLiteral("  ") + MSG_OFITBLACKWHITE + QLatin1Char(':')
          + QString::number(texts.swSeiten));
    zeile(b + texts.kostenCaption + QLatin1Char(':'));
    zeile(b + texts.kostenWert);
    zeile(b + texts.seitenPreisCaption + QLatin1Char(':'));
    zeile(b + texts.seitenPreisWert);
    report.newLine();

    // The charts follow the text down by the lines that long texts took.
    const double below = zeile.added * report.lineHeight();
    // With two additional lines and a line height of 0.17 the charts move from 5.0 to 5.34 and
    // from 8.1 to 8.44; the distance between them stays 3.1. The logo keeps its place.
    report.printBitmap(1.0, pagesChartTop + below, 1.0, 1.0, outputsReportChart(seitenChart));
    report.printBitmap(1.0, costChartTop + below, 1.0, 1.0, outputsReportChart(kostenChart));
    report.draw(6.5, 0.3, zamLogo());
}
