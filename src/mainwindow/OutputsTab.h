#pragma once

#include "mainwindow/ElementTreeModel.h"
#include "platform/Query.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class OutputsAnalysis;
class ReportWriter;
class TChart;
class TDatabase;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;

// The element whose outputs the tab analyses, as the tree shows it.
struct AnalysedElement
{
    int id = 0;
    // The node's image, a TElementArt.
    int kind = 0;
    // The node's text, "id:name...".
    QString text;
    // For a location, building, room or cost centre: through its printers or its computers.
    DeviceGrouping devices = devicesNone;
};

// The outputs tab of the main window: the analysis of the selected element's
// outputs with its totals, paper-size tally and two charts, the animation of
// the charts and the save of the totals to the element's account. It learns
// the element from the source the window gives it, and asks the window to
// select an output through outputSelected().
class OutputsTab : public QWidget
{
    Q_OBJECT

public:
    // Gives the element selected in the tree; none when no node is selected.
    using ElementSource = std::function<std::optional<AnalysedElement>()>;

    // The refresh shows its progress on `progress`, which lies outside the tab.
    OutputsTab(TDatabase &database, QProgressBar *progress, QWidget *parent = nullptr);
    ~OutputsTab() override;

    void setElementSource(ElementSource source);
    // Runs the window's report writer under the report's name and delivers
    // the report: a PDF file, HTML pages (both opened) or, with neither, the
    // preview window.
    using ReportRun = std::function<void(bool html, bool pdf, const QString &reportName)>;
    void setReportRun(ReportRun run);

    // The tab as the start-up leaves it: no list, no report, nothing to save.
    void reset();
    // The texts of the chosen language; refPaperSize names the reference size.
    // An analysis stays as it is shown; without one the totals read zero.
    void iniTextShow();
    // The tab as without an analysis: no list, no sums, no paper sizes, empty
    // charts, zero totals, nothing to report or save. For a change of the
    // language or the reference paper size, after which its figures would be
    // stale.
    void forgetAnalysis();
    // Every action on the tree disables the save to the account.
    void disableSave();
    void hideCancelButton();

    // Event handlers.
    void RefreshOutputsDatenBitBtnClick();
    void TodayBitBtnClick();
    void AlleOutputsCheckBoxClick();
    void CheckBox1Click();
    // Cancels a running analysis before its next output.
    void BitBtn2Click();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void AnimateChartTimerTimer();
    void chartPointClick(int index);
    void BitBtn1Click();
    // The outputs report as HTML, PDF or preview.
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();

    // The outputs report of the last analysis, with the charts flat and
    // their turn stopped.
    void processNDRGenerate(bool html, bool pdf);
    // While set, the writer's print event draws the outputs report (Set by
    // an analysis and by the report's run; a list report clears it.)
    bool isOutputsReportModus() const { return outputsReportModus; }
    void clearOutputsReportModus() { outputsReportModus = false; }
    // Draws the outputs report onto the writer.
    void processOutputsReportGenerate(ReportWriter &report);

    // The list of the ids of the element's outputs; none without an element.
    void analyseTreeAndSetOutputsList(const std::optional<AnalysedElement> &element, bool mitZeitraum);

    // The sums of the last refresh, which the outputs report draws; none
    // before the first refresh.
    const OutputsAnalysis *lastOutputsAnalysis() const { return outputsAnalysis.get(); }

Q_SIGNALS:
    // A click on point `index` of a chart chose this output: the tree selects
    // the node of that kind (eaOutput or eaOutputVirtuell) and id.
    void outputSelected(int id, int kind);

private:
    void createControls();
    void fitDateRow();
    void connectHandlers();
    void startOutputsRefresh();
    // The totals, counts and coverage of no analysis.
    void showZeroTotals();
    // False when the analysis was cancelled.
    bool analyseOutputsList();
    // Hides the cancel button, empties the progress bar and shows the charts.
    void finishOutputsRefresh();
    void showOutputsResults();
    void startChartAnimation();
    void setChartRotation(int degrees);

    TDatabase &m_database;
    TQuery m_query;
    QProgressBar *ProgressBar1;
    ElementSource m_elementSource;
    ReportRun m_reportRun;

    // The ids of the analysed outputs, point i of each chart belonging to
    // id i; none when no node was selected.
    std::optional<QList<qint64>> outputsList = QList<qint64>();
    QString outputsListTitle;
    QString outputsListName;
    bool outputsAbbrechen = false;
    // The report writer draws the outputs report.
    bool outputsReportModus = false;
    // The sums of the last refresh (what was summed so far when it was
    // cancelled) and the element they belong to, whatever is selected when
    // they are saved.
    std::unique_ptr<OutputsAnalysis> outputsAnalysis;
    std::optional<AnalysedElement> analysedElement;

    QCheckBox *AlleOutputsCheckBox, *CheckBox1, *ChartOutputSelectCheckBox;
    QLabel *vonLabel, *bisLabel;
    QLineEdit *vonMaskEdit, *bisMaskEdit;
    QPushButton *TodayBitBtn, *RefreshOutputsDatenBitBtn, *BitBtn1, *BitBtn2;
    QLabel *GesamtOutputsSeitenLabel, *GesamtOutputsSeitenWerteLabel, *PapierFormatLabel;
    QLabel *GesamtOutputsKostenLabel, *GesamtOutputsKostenWerteLabel;
    QLabel *GesamtOutputsSeitenPreisLabel, *GesamtOutputsSeitenPreisWertLabel;
    QLabel *AnzOutputsLabel, *Label3, *Label4, *Label6, *Label1, *Label2;
    QComboBox *ComboBox1;
    TChart *SeitenChart, *KostenChart;
    QScrollBar *ScrollBar1, *ScrollBar2;
    QToolButton *SpeedButton4, *SpeedButton5, *SpeedButton6;
    QTimer *AnimateChartTimer;
};
