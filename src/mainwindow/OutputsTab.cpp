// The outputs tab of the main window: the analysis of the selected element's
// outputs with its totals, paper-size tally and two charts, and the save to
// its account.

#include "mainwindow/OutputsTab.h"

#include "data/Conversions.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "jobs/OutputsAnalysis.h"
#include "settings/INIUnit.h"
#include "base/NumberFormat.h"
#include "data/SQLZAMUnit.h"
#include "reports/OutputsReport.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"
#include "widgets/TChart.h"
#include "data/UnitVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// The full turn is 360 and is tested for equality, so a turn must reach it in whole steps of one
// degree: from 270 it does so after 90 steps. The same two numbers bound the range of ScrollBar1.
constexpr int facingRotation = 360, animationStart = 270;
constexpr qint64 eventIntervalMs = 10;

using OutputIds = QList<qint64> (*)(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);

// A date as the date fields hold it: day, month and year of two digits each.
QString maskDate(TDateTime date)
{
    // The cut takes the century out of the four-digit year: 05.03.2024 becomes 05.03.24, which
    // fits the input mask of the date fields. The positions hold for this pattern alone.
    return dateToString(QStringLiteral("dd.mm.yyyy"), date).remove(6, 2);
}

// A value in bold on its caption's row; smaller when the row cannot hold
// both texts at full size.
void showBesideCaption(const QLabel *caption, QLabel *value, const QString &text)
{
    constexpr int gap = 8;
    constexpr qreal smallest = 6;
    // Each call starts from the caption's font and not from the value's present one, so a value
    // that was shrunk for a long number regains full size for a short one.
    QFont font = caption->font();
    font.setBold(true);
    // Both labels cover the same rectangle, so the caption's text takes its width from the
    // value's: in a row of 297 with a caption of 150, 297 - 150 - 8 leaves 139 for the value.
    const int room = value->width() - QFontMetrics(caption->font()).horizontalAdvance(caption->text()) - gap;
    // The size falls by half a point at a time until the text fits or 6 points are reached; a text
    // too wide even then is shown at that size.
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    value->setFont(font);
    value->setText(text);
}

bool takesInput(const QWidget *widget)
{
    // A dialog is a child of its parent widget too but a window of its own, so it is passed over.
    // Labels and progress bars keep their look, as disabling them would only grey them out.
    return !widget->isWindow() && !qobject_cast<const QLabel *>(widget) && !qobject_cast<const QProgressBar *>(widget);
}

// While it lives, the window takes input through one control only: every
// other control on the way from the window down to it is disabled. Each gets
// its state back at the end, however the work in between ends.
class InputLock
{
public:
    explicit InputLock(QWidget *allowed)
    {
        // Disabling a widget disables its children as well, so the ancestors of the allowed
        // control have to stay enabled. The climb therefore disables their siblings, level by
        // level: first the controls beside the allowed one, then those beside its parent, until
        // the window is reached.
        for (QWidget *path = allowed; !path->isWindow(); path = path->parentWidget()) {
            const auto siblings = path->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *sibling : siblings) {
                // WA_ForceDisabled marks a widget that was disabled by a call of its own, such as
                // the date fields or BitBtn1. It is left out of the list, or the destructor would
                // enable it although it was disabled before.
                if (sibling == path || !takesInput(sibling) || sibling->testAttribute(Qt::WA_ForceDisabled))
                    continue;
                sibling->setEnabled(false);
                m_disabled << sibling;
            }
        }
    }
    ~InputLock()
    {
        for (const QPointer<QWidget> &widget : m_disabled) {
            // The pointer is null when the widget was deleted while the lock lived, which can
            // happen since events are processed in that time.
            if (widget)
                widget->setEnabled(true);
        }
    }
    // A copy would enable the widgets when it ends, while the first lock still needs them
    // disabled.
    InputLock(const InputLock &) = delete;
    InputLock &operator=(const InputLock &) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace

OutputsTab::OutputsTab(TDatabase &database, QProgressBar *progress, QWidget *parent)
    : QWidget(parent), m_database(database), m_query(database), ProgressBar1(progress)
{
    setObjectName(QStringLiteral("OutputsTabSheet"));
    createControls();
    // The connections need the controls to exist. They also come after the initial states are set,
    // so that no handler runs on a half-built tab.
    connectHandlers();
}

// Defined here because the header only declares OutputsAnalysis, and the unique_ptr needs the
// complete type to delete it.
OutputsTab::~OutputsTab() = default;

void OutputsTab::setElementSource(ElementSource source)
{
    // The source is kept and asked at each refresh, not here. Without one a refresh behaves as if
    // no node were selected.
    m_elementSource = std::move(source);
}

void OutputsTab::setReportRun(ReportRun run)
{
    m_reportRun = std::move(run);
}

void OutputsTab::reset()
{
    // forgetAnalysis() leaves the report mode as it is, so it is cleared separately.
    outputsReportModus = false;
    forgetAnalysis();
}

void OutputsTab::forgetAnalysis()
{
    // An empty list, not an absent one: absent stands for no selected element. With no entries,
    // every index fails the range check in chartPointClick().
    outputsList = QList<qint64>();
    outputsAnalysis.reset();
    analysedElement.reset();
    SeitenChart->clear();
    KostenChart->clear();
    ComboBox1->clear();
    BitBtn1->setEnabled(false);
    for (QToolButton *report : {SpeedButton4, SpeedButton5, SpeedButton6})
        report->setEnabled(false);
    showZeroTotals();
}

void OutputsTab::showZeroTotals()
{
    // The rows below are fitted to the caption texts of the moment, so after a change of these
    // texts this has to run again, as iniTextShow() does.
    AnzOutputsLabel->setText(MSG_OUTPUTSCOUNT + QStringLiteral(": 0  ") + MSG_CLICKS + QStringLiteral(": 0"));
    showBesideCaption(GesamtOutputsSeitenLabel, GesamtOutputsSeitenWerteLabel, QStringLiteral("0"));
    showBesideCaption(GesamtOutputsKostenLabel, GesamtOutputsKostenWerteLabel, MSG_CURRENCY + QStringLiteral(" 0,00"));
    showBesideCaption(GesamtOutputsSeitenPreisLabel, GesamtOutputsSeitenPreisWertLabel,
                      MSG_CURRENCY + QStringLiteral(" 0,00"));
    Label4->setText(QStringLiteral("0 % BLACK"));
    Label6->setText(QStringLiteral("0 % ") + MSG_COLOR);
}

void OutputsTab::iniTextShow()
{
    RefreshOutputsDatenBitBtn->setToolTip(MSG_SHOWSELECTEDELEMENTOUTPUTSDETAILS);
    AlleOutputsCheckBox->setText(MSG_ALLOUTPUTS);
    CheckBox1->setText(MSG_BASACTINSERTSUPS);
    vonLabel->setText(MSG_FROM);
    bisLabel->setText(MSG_TO);
    RefreshOutputsDatenBitBtn->setText(MSG_SHOW);
    TodayBitBtn->setText(MSG_TODAY);
    BitBtn1->setText(MSG_SAVETOZAMACCOUNT);
    BitBtn2->setText(MSG_CANCEL);
    // refPaperSize is read without a check, so it has to be set before the texts are shown.
    PapierFormatLabel->setText(refPaperSize->anzeigeName);
    GesamtOutputsSeitenLabel->setText(MSG_TOTALPAGESOUTPUTS);
    GesamtOutputsKostenLabel->setText(MSG_TOTALCOSTSOUTPUTS);
    GesamtOutputsSeitenPreisLabel->setText(MSG_AVERAGEPAGEPRICE);
    SeitenChart->setLeftAxisTitle(MSG_PAGES);
    KostenChart->setLeftAxisTitle(MSG_COSTS + QLatin1Char(' ') + MSG_CURRENCY);
    SeitenChart->setTitle(MSG_PRINTEDPAGES);
    KostenChart->setTitle(QStringLiteral("Outputs ") + MSG_COSTS);
    ChartOutputSelectCheckBox->setText(MSG_FINDOUTPUTBYCLICK);
    Label3->setText(MSG_DENSITY);
    // An analysis shown is in these texts already: only a change of language
    // would mix two, and that forgets it first.
    if (!outputsAnalysis)
        showZeroTotals();
    // The row is measured from the captions' texts, so it is laid out after they are set.
    fitDateRow();
}

void OutputsTab::fitDateRow()
{
    // From, its date, to, its date and the today button share the row; the
    // two captions take what their texts need, the button the rest.
    constexpr int captionGap = 2, fieldGap = 6, rowRight = 305;
    const auto place = [](QWidget *control, int x, int width) {
        control->setGeometry(x, control->y(), width, control->height());
    };
    // QRect::right() is the last pixel inside, hence the + 1 at each step. With both captions at
    // their minimum of 30 and 28 the row comes out as createControls() places it: the fields at 40
    // and 148, the second caption at 118, the button at 226.
    place(vonLabel, vonLabel->x(), std::max(30, Form::captionWidth(vonLabel)));
    place(vonMaskEdit, vonLabel->geometry().right() + 1 + captionGap, vonMaskEdit->width());
    place(bisLabel, vonMaskEdit->geometry().right() + 1 + fieldGap, std::max(28, Form::captionWidth(bisLabel)));
    place(bisMaskEdit, bisLabel->geometry().right() + 1 + captionGap, bisMaskEdit->width());
    const int todayLeft = bisMaskEdit->geometry().right() + 1 + fieldGap;
    // The button ends at 305 whatever the captions need: from 226 it is 79 wide, and each pixel a
    // caption gains beyond its minimum is taken from it.
    place(TodayBitBtn, todayLeft, rowRight - todayLeft);
}

void OutputsTab::disableSave()
{
    // The button is enabled again by the next refresh that finds outputs of an element which keeps
    // an account.
    BitBtn1->setEnabled(false);
}

void OutputsTab::hideCancelButton()
{
    BitBtn2->hide();
}

void OutputsTab::createControls()
{
    AlleOutputsCheckBox = Form::place<QCheckBox>(this, "AlleOutputsCheckBox", {8, 8, 297, 20});
    // Checked means no period. The handler is not connected yet, so the date fields are disabled
    // by hand below to match.
    AlleOutputsCheckBox->setChecked(true);
    vonLabel = Form::caption(this, "vonLabel", {8, 35, 30, 16});
    vonMaskEdit = Form::place<QLineEdit>(this, "vonMaskEdit", {40, 32, 72, 22});
    bisLabel = Form::caption(this, "bisLabel", {118, 35, 28, 16});
    bisMaskEdit = Form::place<QLineEdit>(this, "bisMaskEdit", {148, 32, 72, 22});
    for (QLineEdit *date : {vonMaskEdit, bisMaskEdit}) {
        // In the mask 0 is a digit that may be left out and 9 one that is required; the underscore
        // marks the places still empty.
        date->setInputMask(QStringLiteral("09.99.99;_"));
        date->setEnabled(false);
    }
    TodayBitBtn = Form::place<QPushButton>(this, "TodayBitBtn", {226, 31, 79, 25});
    RefreshOutputsDatenBitBtn = Form::place<QPushButton>(this, "RefreshOutputsDatenBitBtn", {8, 60, 145, 26});
    BitBtn2 = Form::place<QPushButton>(this, "BitBtn2", {160, 60, 145, 26});
    BitBtn2->hide();
    CheckBox1 = Form::place<QCheckBox>(this, "CheckBox1", {8, 90, 297, 20});
    CheckBox1->setChecked(true);

    // Each row holds a caption at its left and a value at its right end, so
    // that a long caption and a long number share the row's width.
    constexpr int rowLeft = 8, rowWidth = 297;
    const auto alignRight = [](QLabel *l) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // Caption and value get the same rectangle, one aligned left and the other right;
    // showBesideCaption() counts on that when it works out the room. The label pointers come by
    // reference, so that the members themselves are set.
    const auto result = [this, &alignRight](const char *caption, const char *valueName, int y, QLabel *&captionLabel,
                                            QLabel *&valueLabel) {
        captionLabel = Form::caption(this, caption, {rowLeft, y, rowWidth, 16});
        valueLabel = alignRight(Form::value(this, valueName, {rowLeft, y, rowWidth, 16}));
    };
    result("GesamtOutputsSeitenLabel", "GesamtOutputsSeitenWerteLabel", 114, GesamtOutputsSeitenLabel,
           GesamtOutputsSeitenWerteLabel);
    PapierFormatLabel = alignRight(Form::caption(this, "PapierFormatLabel", {rowLeft, 130, rowWidth, 16}));
    result("GesamtOutputsKostenLabel", "GesamtOutputsKostenWerteLabel", 146, GesamtOutputsKostenLabel,
           GesamtOutputsKostenWerteLabel);
    result("GesamtOutputsSeitenPreisLabel", "GesamtOutputsSeitenPreisWertLabel", 162, GesamtOutputsSeitenPreisLabel,
           GesamtOutputsSeitenPreisWertLabel);
    AnzOutputsLabel = Form::caption(this, "AnzOutputsLabel", {rowLeft, 178, rowWidth, 16});
    Label3 = Form::caption(this, "Label3", {rowLeft, 194, rowWidth, 16});
    // The black share stands at the right end of Label3's row, the colour share on the row below
    // it.
    Label4 = alignRight(Form::caption(this, "Label4", {rowLeft, 194, rowWidth, 16}));
    Label6 = alignRight(Form::caption(this, "Label6", {rowLeft, 210, rowWidth, 16}));
    ComboBox1 = Form::place<QComboBox>(this, "ComboBox1", {8, 230, 297, 24});

    const auto chart = [this](const char *name, int y, const QString &title, const QString &axis) {
        auto *c = Form::place<TChart>(this, name, {8, y, 297, 112});
        c->setTitle(title);
        c->setLeftAxisTitle(axis);
        c->setDepthPercent(60);
        return c;
    };
    // These titles and axis texts last until iniTextShow() puts those of the chosen language in
    // their place.
    SeitenChart = chart("SeitenChart", 258, QStringLiteral("Gedruckte Seiten"), QStringLiteral("Seiten"));
    KostenChart = chart("KostenChart", 374, QStringLiteral("Output Kosten"), QStringLiteral("Kosten"));

    Label1 = Form::caption(this, "Label1", {8, 490, 50, 16}, QStringLiteral("Rotation"));
    ScrollBar1 = Form::place<QScrollBar>(this, "ScrollBar1", {60, 490, 95, 16});
    ScrollBar1->setOrientation(Qt::Horizontal);
    // The range matches animationStart and facingRotation; at its right end setChartRotation()
    // shows the charts flat.
    ScrollBar1->setRange(270, 360);
    ScrollBar1->setValue(360);
    Label2 = Form::caption(this, "Label2", {162, 490, 40, 16}, QStringLiteral("2D-3D"));
    ScrollBar2 = Form::place<QScrollBar>(this, "ScrollBar2", {204, 490, 101, 16});
    ScrollBar2->setOrientation(Qt::Horizontal);
    ScrollBar2->setRange(1, 100);
    ScrollBar2->setValue(15);
    ChartOutputSelectCheckBox = Form::place<QCheckBox>(this, "ChartOutputSelectCheckBox", {8, 508, 297, 20});

    BitBtn1 = Form::place<QPushButton>(this, "BitBtn1", {8, 530, 200, 26});
    BitBtn1->setEnabled(false);
    const auto reportButton = [this](const char *name, int x, Pictures::ReportButton picture, const char *hint) {
        QToolButton *button = Form::toolButton(this, name, {x, 530, 29, 26}, Pictures::reportButtonIcon(picture));
        button->setToolTip(QLatin1String(hint));
        button->setEnabled(false);
        return button;
    };
    SpeedButton4 = reportButton("SpeedButton4", 212, Pictures::ReportButton::Html, "Report HTML");
    SpeedButton5 = reportButton("SpeedButton5", 244, Pictures::ReportButton::Pdf, "Report PDF");
    SpeedButton6 = reportButton("SpeedButton6", 276, Pictures::ReportButton::Preview, "Report Preview");

    AnimateChartTimer = new QTimer(this);
    AnimateChartTimer->setObjectName(QStringLiteral("AnimateChartTimer"));
    // One degree per tick: the 90 degrees of the turn take about 1.35 seconds.
    AnimateChartTimer->setInterval(15);
}

void OutputsTab::connectHandlers()
{
    connect(RefreshOutputsDatenBitBtn, &QPushButton::clicked, this, &OutputsTab::RefreshOutputsDatenBitBtnClick);
    connect(TodayBitBtn, &QPushButton::clicked, this, &OutputsTab::TodayBitBtnClick);
    // toggled also fires when code changes the box, which TodayBitBtnClick() relies on to enable
    // the date fields.
    connect(AlleOutputsCheckBox, &QCheckBox::toggled, this, &OutputsTab::AlleOutputsCheckBoxClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &OutputsTab::CheckBox1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &OutputsTab::BitBtn2Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &OutputsTab::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &OutputsTab::ScrollBar2Change);
    connect(AnimateChartTimer, &QTimer::timeout, this, &OutputsTab::AnimateChartTimerTimer);
    // Both charts share one handler, because point i of either belongs to the same output.
    for (TChart *chart : {SeitenChart, KostenChart})
        connect(chart, &TChart::pointClicked, this, &OutputsTab::chartPointClick);
    connect(BitBtn1, &QPushButton::clicked, this, &OutputsTab::BitBtn1Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &OutputsTab::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &OutputsTab::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &OutputsTab::SpeedButton6Click);
}

void OutputsTab::analyseTreeAndSetOutputsList(const std::optional<AnalysedElement> &element, bool mitZeitraum)
{
    // The list stays empty, but present, for a kind without a case below and for a grouped element
    // with neither printers nor computers chosen. The refresh then runs through and shows zero
    // totals.
    outputsList = QList<qint64>();
    // The name is what follows the first colon: "12:Office" gives "Office". Without a colon
    // indexOf gives -1, the start becomes 0 and the whole text is taken.
    outputsListName = element ? element->text.mid(element->text.indexOf(QLatin1Char(':')) + 1) : QString();
    if (!element) {
        // No list at all tells the refresh that there was no element to analyse.
        outputsList.reset();
        return;
    }

    // The walk needs the outputs' ids alone: a long list of items would cost
    // as much time and memory as the walk itself.
    const auto direct = [&](OutputIds liste, int id, const QString &title) {
        outputsListTitle = title;
        outputsList = liste(m_query, id, true, mitZeitraum);
    };
    // Through the element's printers or its computers, as the tree groups them.
    const auto grouped = [&](OutputIds printers, OutputIds computers, int id, const QString &title) {
        outputsListTitle = title;
        if (element->devices == devicesPrinters)
            outputsList = printers(m_query, id, true, mitZeitraum);
        else if (element->devices == devicesComputers)
            outputsList = computers(m_query, id, true, mitZeitraum);
    };
    const QString colon = QStringLiteral(":");
    // The kind comes from the element, but the ids come from the current records (aktPrinter,
    // aktUser and so on), which are read without a check. They must be set and stand for the same
    // element when this is called.
    switch (element->kind) {
    case eaOutput:
    case eaOutputVirtuell:
        outputsListTitle = QStringLiteral("Output:");
        outputsList = getEinOutputIds(m_query, aktOutput->id, true, mitZeitraum);
        break;
    case eaComputer:
        direct(getComputerOutputsIds, aktComputer->id, QStringLiteral("Computer:"));
        break;
    case eaPrinter:
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
        direct(getPrinterOutputsIds, aktPrinter->id, MSG_PRINTER + colon);
        break;
    case eaUserGruppe:
        direct(getUserGruppeOutputsIds, aktUserGruppe->id, MSG_USERGROUP + colon);
        break;
    case eaUser:
        direct(getUserOutputsIds, aktUser->id, MSG_USER + colon);
        break;
    case eaStandort:
        grouped(getStandortPrinterOutputsIds, getStandortComputerOutputsIds, aktStandort->id,
                MSG_LOCATION + colon);
        break;
    case eaGebaeude:
        grouped(getGebaeudePrinterOutputsIds, getGebaeudeComputerOutputsIds, aktGebaeude->id,
                MSG_BUILDING + colon);
        break;
    case eaRaum:
        grouped(getRaumPrinterOutputsIds, getRaumComputerOutputsIds, aktRaum->id, MSG_AREA + colon);
        break;
    case eaKostenstelle:
        grouped(getKostenstellePrinterOutputsIds, getKostenstelleComputerOutputsIds, aktKostenstelle->id,
                MSG_COSTCENTRE + colon);
        break;
    default:
        break;
    }
}

void OutputsTab::RefreshOutputsDatenBitBtnClick()
{
    startOutputsRefresh();
    // However the refresh ends before its results, by a cancel or by an error
    // of any kind on the way (a lost connection included), the tab comes to
    // rest: no cancel button, an empty progress bar, empty charts.
    auto interrupted = qScopeGuard([this] {
        SeitenChart->clear();
        KostenChart->clear();
        finishOutputsRefresh();
    });
    // The new object replaces the sums of the previous refresh at once, so a run that is cancelled
    // leaves its own partial sums and not the older ones. The check box is passed inverted.
    outputsAnalysis = std::make_unique<OutputsAnalysis>(m_query, !CheckBox1->isChecked());
    SeitenChart->clear();
    KostenChart->clear();
    // The buttons come back only at the end of a complete run, so after a cancel or an error no
    // report can be started from them.
    for (QToolButton *report : {SpeedButton4, SpeedButton5, SpeedButton6})
        report->setEnabled(false);

    const bool mitZeitraum = !AlleOutputsCheckBox->isChecked();
    if (mitZeitraum) {
        // The period is stored before the ids are fetched, because the fetching functions are
        // given only the flag and not the dates.
        outputsVon = strToDatum(vonMaskEdit->text());
        outputsBis = strToDatum(bisMaskEdit->text());
    }
    // The result belongs to this element, whatever is selected when it is saved.
    analysedElement = m_elementSource ? m_elementSource() : std::nullopt;
    analyseTreeAndSetOutputsList(analysedElement, mitZeitraum);
    if (!outputsList) {
        // Without a node there is nothing to analyse: the charts stay hidden.
        interrupted.dismiss();
        BitBtn2->hide();
        return;
    }
    // A bar whose maximum is its minimum would show as busy.
    if (!outputsList->isEmpty())
        ProgressBar1->setMaximum(std::max<int>(1, int(outputsList->size()) - 1));

    // On a cancel the guard clears the points added so far and hides the cancel button.
    if (!analyseOutputsList())
        return;
    // From here the charts hold a complete result, which the guard must no longer clear.
    interrupted.dismiss();
    showOutputsResults();
    finishOutputsRefresh();
    ComboBox1->clear();
    ComboBox1->addItems(outputsAnalysis->papierformatStatistik().lines());
    if (iniAnimation)
        startChartAnimation();
    for (QToolButton *report : {SpeedButton4, SpeedButton5, SpeedButton6})
        report->setEnabled(true);
}

void OutputsTab::startOutputsRefresh()
{
    outputsReportModus = true;
    // Cleared for each run, or an earlier cancel would stop this one before its first output.
    outputsAbbrechen = false;
    BitBtn2->show();
    BitBtn1->setEnabled(false);
    SeitenChart->hide();
    KostenChart->hide();
    // The two shares go back to zero here because showOutputsResults() leaves them alone when
    // there are no outputs.
    Label4->setText(QStringLiteral("0 % BLACK"));
    Label6->setText(QStringLiteral("0 % ") + MSG_COLOR);
}

bool OutputsTab::analyseOutputsList()
{
    // Pending events are let through so that the cancel button works; nothing
    // else may change the list or the element meanwhile. The charts are hidden,
    // so adding a point paints nothing.
    InputLock lock(BitBtn2);
    ReadTogether reads(m_database);
    // A reference into the member, so the list must not be replaced during the loop. A second
    // refresh started from processEvents() would do that; the lock keeps its buttons disabled.
    const QList<qint64> &ids = *outputsList;
    OutputBatches outputs(m_query, ids);
    QElapsedTimer sinceEvents;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        reads.yieldToWriters();
        // Every few milliseconds: the window answers at once, and an output
        // takes far less time than a look at the event queue.
        if (!sinceEvents.isValid() || sinceEvents.elapsed() >= eventIntervalMs) {
            QCoreApplication::processEvents();
            sinceEvents.start();
        }
        // Tested right after the events, where a click on the cancel button sets the flag: the
        // next output is then not read any more.
        if (outputsAbbrechen)
            return false;
        ProgressBar1->setValue(int(i));
        const OutputsAnalysis::Point point = outputsAnalysis->addOutput(outputs.output(i));
        // Each output adds exactly one point to each chart, even when its value is zero. Leaving
        // one out would shift the later points, and chartPointClick() would select the wrong
        // output.
        SeitenChart->addValue(point.refSeiten);
        KostenChart->addValue(point.kosten);
    }
    return true;
}

void OutputsTab::finishOutputsRefresh()
{
    BitBtn2->hide();
    ProgressBar1->setValue(0);
    SeitenChart->show();
    KostenChart->show();
}

void OutputsTab::showOutputsResults()
{
    const OutputsAnalysis &analysis = *outputsAnalysis;
    const QString currency = MSG_CURRENCY + QLatin1Char(' ');
    showBesideCaption(GesamtOutputsSeitenLabel, GesamtOutputsSeitenWerteLabel,
                      QString::number(analysis.gesamtSeiten()));
    showBesideCaption(GesamtOutputsKostenLabel, GesamtOutputsKostenWerteLabel,
                      currency + formatGeneral(analysis.gesamtKosten()));
    // With no pages there is no average, and the division is skipped in favour of a zero price.
    // Otherwise costs of 12 over 48 pages give 0.25.
    showBesideCaption(GesamtOutputsSeitenPreisLabel, GesamtOutputsSeitenPreisWertLabel,
                      currency
                          + (analysis.gesamtSeiten() != 0
                                 ? formatGeneral(analysis.gesamtKosten() / analysis.gesamtSeiten())
                                 : QStringLiteral("0,00")));
    AnzOutputsLabel->setText(MSG_OUTPUTSCOUNT + QStringLiteral(" : ") + QString::number(analysis.outputs())
                             + QStringLiteral("   ") + MSG_CLICKS + QStringLiteral(": ")
                             + QString::number(analysis.klicksGesamt()));
    // Without outputs the shares keep the zeros of startOutputsRefresh() and the save stays
    // disabled.
    if (analysis.outputs() == 0)
        return;
    Label4->setText(formatFixed(analysis.schwarzProzent(), 6) + QStringLiteral(" % BLACK"));
    Label6->setText(formatFixed(analysis.farbProzent(), 6) + QStringLiteral(" % ") + MSG_COLOR);
    // analysedElement is set here, since a refresh without an element returns before its results
    // are shown.
    BitBtn1->setEnabled(keepsAccount(analysedElement->kind));
}

void OutputsTab::startChartAnimation()
{
    setChartRotation(animationStart);
    AnimateChartTimer->start();
}

void OutputsTab::AnimateChartTimerTimer()
{
    // Asking one chart is enough, as both are given the same angle throughout. The tick that finds
    // 360 makes them flat and stops the timer. If the scroll bar is moved during the turn, the
    // turn goes on from the new angle.
    if (SeitenChart->rotation() == facingRotation) {
        SeitenChart->setOrthogonal(true);
        KostenChart->setOrthogonal(true);
        AnimateChartTimer->stop();
        return;
    }
    for (TChart *chart : {SeitenChart, KostenChart})
        chart->setRotation(chart->rotation() + 1);
}

void OutputsTab::setChartRotation(int degrees)
{
    for (TChart *chart : {SeitenChart, KostenChart}) {
        // Flat drawing is switched off first so that the angle shows, and on again only for the
        // full turn.
        chart->setOrthogonal(false);
        chart->setRotation(degrees);
        if (degrees == facingRotation)
            chart->setOrthogonal(true);
    }
}

void OutputsTab::ScrollBar1Change()
{
    setChartRotation(ScrollBar1->value());
}

void OutputsTab::ScrollBar2Change()
{
    SeitenChart->setDepthPercent(ScrollBar2->value());
    KostenChart->setDepthPercent(ScrollBar2->value());
}

void OutputsTab::TodayBitBtnClick()
{
    // Clearing the box enables the date fields.
    AlleOutputsCheckBox->setChecked(false);
    vonMaskEdit->setText(maskDate(todayDate()));
    // The period runs from today to tomorrow; a day is 1 in the date value, so the step also
    // crosses the end of a month or year: 31.12.24 is followed by 01.01.25.
    bisMaskEdit->setText(maskDate(todayDate() + 1));
    RefreshOutputsDatenBitBtnClick();
}

void OutputsTab::AlleOutputsCheckBoxClick()
{
    vonMaskEdit->setEnabled(!AlleOutputsCheckBox->isChecked());
    bisMaskEdit->setEnabled(!AlleOutputsCheckBox->isChecked());
}

void OutputsTab::CheckBox1Click()
{
    // The figures shown were summed with the box in its other state, while the warning before the
    // save reads its present one. The save waits for a new refresh, which brings the two together.
    BitBtn1->setEnabled(false);
}

void OutputsTab::BitBtn2Click()
{
    // Only the flag is set; the loop in analyseOutputsList() reads it and ends the run.
    outputsAbbrechen = true;
}

void OutputsTab::chartPointClick(int index)
{
    // The index is checked against the list because it picks the id by position.
    if (!ChartOutputSelectCheckBox->isChecked() || !outputsList || index < 0 || index >= outputsList->size())
        return;
    // The node of a virtual output carries an image of its own.
    const qint64 id = outputsList->at(index);
    const int kind = getOutput(m_query, id)->virtuell ? eaOutputVirtuell : eaOutput;
    Q_EMIT outputSelected(int(id), kind);
}

void OutputsTab::BitBtn1Click()
{
    if (!outputsAnalysis || !analysedElement)
        return;
    QString warning = MSG_WARNOLDACCOVERWRITWTHVALS;
    if (CheckBox1->isChecked())
        warning += QLatin1Char('\n') + MSG_NINDICVALSREFERTOACTINSSUPS;
    warning += QLatin1Char('\n') + MSG_CONTINUE;
    // The second question is asked only after a yes to the first; a no to either leaves the
    // account as it is.
    if (!dialogs().askWarningYesNo(warning) || !dialogs().askYesNo(MSG_AREYOUSURE))
        return;
    saveAnalysisToKonto(m_query, *outputsAnalysis, analysedElement->id, elementArtNormalisieren(analysedElement->kind));
}

void OutputsTab::SpeedButton4Click()
{
    processNDRGenerate(true, false);
}

void OutputsTab::SpeedButton5Click()
{
    processNDRGenerate(false, true);
}

void OutputsTab::SpeedButton6Click()
{
    processNDRGenerate(false, false);
}

void OutputsTab::processNDRGenerate(bool html, bool pdf)
{
    AnimateChartTimer->stop();
    // The report draws the tab's own chart objects, so they have to be flat and at rest before it
    // runs.
    setChartRotation(facingRotation);
    // Set again here, because a list report may have cleared it since the analysis.
    outputsReportModus = true;
    if (m_reportRun)
        m_reportRun(html, pdf, QStringLiteral("tempreport"));
}

void OutputsTab::processOutputsReportGenerate(ReportWriter &report)
{
    OutputsReportTexts texts;
    texts.outputsListTitle = outputsListTitle;
    texts.outputsListName = outputsListName;
    // Without an analysis the dates and page counts keep the defaults of the structure.
    if (outputsAnalysis) {
        texts.ersterOutputDatum = outputsAnalysis->ersterOutputDatum();
        texts.letzterOutputDatum = outputsAnalysis->letzterOutputDatum();
        texts.farbSeiten = outputsAnalysis->farbSeiten();
        texts.swSeiten = outputsAnalysis->swSeiten();
    }
    // The totals are taken from the labels and not worked out again, so the report has the same
    // wording and rounding as the tab.
    texts.anzOutputs = AnzOutputsLabel->text();
    texts.papierFormat = PapierFormatLabel->text();
    texts.seitenCaption = GesamtOutputsSeitenLabel->text();
    texts.seitenWert = GesamtOutputsSeitenWerteLabel->text();
    texts.kostenCaption = GesamtOutputsKostenLabel->text();
    texts.kostenWert = GesamtOutputsKostenWerteLabel->text();
    texts.seitenPreisCaption = GesamtOutputsSeitenPreisLabel->text();
    texts.seitenPreisWert = GesamtOutputsSeitenPreisWertLabel->text();
    printOutputsReport(report, texts, *SeitenChart, *KostenChart);
}
