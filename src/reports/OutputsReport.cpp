#include "reports/OutputsReport.h"

#include "base/MessageTexts.h"
#include "reports/ReportFrame.h"
#include "widgets/TChart.h"

namespace {

constexpr QSize chartSize(470, 220);

} // namespace

QImage outputsReportChart(TChart &chart)
{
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

    report.setBold(true);
    report.adjustLine();
    report.println(b + texts.outputsListTitle + QLatin1Char(' ') + texts.outputsListName);
    report.setBold(false);
    report.adjustLine();
    zeilenvorschub(report, 2);
    report.println(b + QStringLiteral("OUTPUTS..."));
    report.println(b + MSG_FROM + QStringLiteral(": ") + texts.ersterOutputDatum);
    report.println(b + MSG_TO + QStringLiteral(": ") + texts.letzterOutputDatum);
    report.newLine();
    report.println(b + texts.anzOutputs);
    report.println(b + MSG_PAPERSIZE);
    report.println(b + texts.papierFormat);
    report.println(b + texts.seitenCaption + QLatin1Char(':'));
    report.println(b + texts.seitenWert + QStringLiteral("  ") + MSG_OFITCOLOR + QLatin1Char(':')
                   + QString::number(texts.farbSeiten) + QStringLiteral("  ") + MSG_OFITBLACKWHITE
                   + QLatin1Char(':') + QString::number(texts.swSeiten));
    report.println(b + texts.kostenCaption + QLatin1Char(':'));
    report.println(b + texts.kostenWert);
    report.println(b + texts.seitenPreisCaption + QLatin1Char(':'));
    report.println(b + texts.seitenPreisWert);
    report.newLine();

    report.printBitmap(1.0, 5.0, 1.0, 1.0, outputsReportChart(seitenChart));
    report.printBitmap(1.0, 8.1, 1.0, 1.0, outputsReportChart(kostenChart));
    report.draw(6.5, 0.3, zamLogo());
}
