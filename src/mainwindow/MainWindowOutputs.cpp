// The outputs tab: the analysis of the selected element's outputs with its
// totals, paper-size tally and two charts, and the save to its account.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "platform/Dialogs.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "settings/INIUnit.h"
#include "base/NumberFormat.h"
#include "data/SQLZAMUnit.h"
#include "widgets/TChart.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace {

// Device grouping items of Node2RadioGroup.
constexpr int devicesPrinters = 1, devicesComputers = 2;
constexpr int facingRotation = 360, animationStart = 270;

using OutputListe = QStringList (*)(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);

// A date as the date fields hold it: day, month and year of two digits each.
QString maskDate(TDateTime date)
{
    return dateToString(QStringLiteral("dd.mm.yyyy"), date).remove(6, 2);
}

// A value in bold on its caption's row; smaller when the row cannot hold
// both texts at full size.
void showBesideCaption(const QLabel *caption, QLabel *value, const QString &text)
{
    constexpr int gap = 8;
    constexpr qreal smallest = 6;
    QFont font = caption->font();
    font.setBold(true);
    const int room = value->width() - QFontMetrics(caption->font()).horizontalAdvance(caption->text()) - gap;
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    value->setFont(font);
    value->setText(text);
}

bool takesInput(const QWidget *widget)
{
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
        for (QWidget *path = allowed; !path->isWindow(); path = path->parentWidget()) {
            const auto siblings = path->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *sibling : siblings) {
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
            if (widget)
                widget->setEnabled(true);
        }
    }
    InputLock(const InputLock &) = delete;
    InputLock &operator=(const InputLock &) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
};

} // namespace

void TZAMMainForm::connectOutputsHandlers()
{
    connect(RefreshOutputsDatenBitBtn, &QPushButton::clicked, this, &TZAMMainForm::RefreshOutputsDatenBitBtnClick);
    connect(TodayBitBtn, &QPushButton::clicked, this, &TZAMMainForm::TodayBitBtnClick);
    connect(AlleOutputsCheckBox, &QCheckBox::toggled, this, &TZAMMainForm::AlleOutputsCheckBoxClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TZAMMainForm::CheckBox1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TZAMMainForm::BitBtn2Click);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TZAMMainForm::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TZAMMainForm::ScrollBar2Change);
    connect(AnimateChartTimer, &QTimer::timeout, this, &TZAMMainForm::AnimateChartTimerTimer);
    for (TChart *chart : {SeitenChart, KostenChart})
        connect(chart, &TChart::pointClicked, this, &TZAMMainForm::chartPointClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TZAMMainForm::BitBtn1Click);
}

void TZAMMainForm::analyseTreeAndSetOutputsList(bool mitZeitraum)
{
    outputsList = QStringList();
    const QModelIndex node = selectedNode();
    outputsListName = node.data(Qt::DisplayRole).toString();
    outputsListName = outputsListName.mid(outputsListName.indexOf(QLatin1Char(':')) + 1);
    if (!node.isValid()) {
        outputsList.reset();
        return;
    }

    const auto direct = [&](OutputListe liste, int id, const QString &title) {
        outputsListTitle = title;
        outputsList = liste(query(), id, true, mitZeitraum);
    };
    // Through the element's printers or its computers, as the tree groups them.
    const auto grouped = [&](OutputListe printers, OutputListe computers, int id, const QString &title) {
        outputsListTitle = title;
        if (Node2RadioGroup->itemIndex() == devicesPrinters)
            outputsList = printers(query(), id, true, mitZeitraum);
        else if (Node2RadioGroup->itemIndex() == devicesComputers)
            outputsList = computers(query(), id, true, mitZeitraum);
    };
    const QString colon = QStringLiteral(":");
    switch (selectedImage()) {
    case eaOutput:
    case eaOutputVirtuell:
        outputsListTitle = QStringLiteral("Output:");
        outputsList = getEinOutputListe(query(), aktOutput->id, true, mitZeitraum);
        break;
    case eaComputer:
        direct(getComputerOutputsListe, aktComputer->id, QStringLiteral("Computer:"));
        break;
    case eaPrinter:
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
        direct(getPrinterOutputsListe, aktPrinter->id, MSG_PRINTER + colon);
        break;
    case eaUserGruppe:
        direct(getUserGruppeOutputsListe, aktUserGruppe->id, MSG_USERGROUP + colon);
        break;
    case eaUser:
        direct(getUserOutputsListe, aktUser->id, MSG_USER + colon);
        break;
    case eaStandort:
        grouped(getStandortPrinterOutputsListe, getStandortComputerOutputsListe, aktStandort->id,
                MSG_LOCATION + colon);
        break;
    case eaGebaeude:
        grouped(getGebaeudePrinterOutputsListe, getGebaeudeComputerOutputsListe, aktGebaeude->id,
                MSG_BUILDING + colon);
        break;
    case eaRaum:
        grouped(getRaumPrinterOutputsListe, getRaumComputerOutputsListe, aktRaum->id, MSG_AREA + colon);
        break;
    case eaKostenstelle:
        grouped(getKostenstellePrinterOutputsListe, getKostenstelleComputerOutputsListe, aktKostenstelle->id,
                MSG_COSTCENTRE + colon);
        break;
    default:
        break;
    }
}

void TZAMMainForm::RefreshOutputsDatenBitBtnClick()
{
    startOutputsRefresh();
    outputsAnalysis = std::make_unique<OutputsAnalysis>(query(), !CheckBox1->isChecked());
    SeitenChart->clear();
    KostenChart->clear();
    for (QToolButton *report : {SpeedButton4, SpeedButton5, SpeedButton6})
        report->setEnabled(false);

    const bool mitZeitraum = !AlleOutputsCheckBox->isChecked();
    if (mitZeitraum) {
        outputsVon = strToDatum(vonMaskEdit->text());
        outputsBis = strToDatum(bisMaskEdit->text());
    }
    // The result belongs to this element, whatever is selected when it is saved.
    analysedElementId = selectedId();
    analysedElementKind = selectedImage();
    analyseTreeAndSetOutputsList(mitZeitraum);
    if (!outputsList) {
        BitBtn2->hide();
        return;
    }
    // A bar whose maximum is its minimum would show as busy.
    if (!outputsList->isEmpty())
        ProgressBar1->setMaximum(std::max<int>(1, int(outputsList->size()) - 1));

    if (!analyseOutputsList())
        return;
    showOutputsResults();
    finishOutputsRefresh();
    ComboBox1->clear();
    ComboBox1->addItems(outputsAnalysis->papierformatStatistik().lines());
    if (iniAnimation)
        startChartAnimation();
    for (QToolButton *report : {SpeedButton4, SpeedButton5, SpeedButton6})
        report->setEnabled(true);
}

void TZAMMainForm::startOutputsRefresh()
{
    outputsReportModus = true;
    outputsAbbrechen = false;
    BitBtn2->show();
    BitBtn1->setEnabled(false);
    SeitenChart->hide();
    KostenChart->hide();
    Label4->setText(QStringLiteral("0 % BLACK"));
    Label6->setText(QStringLiteral("0 % ") + MSG_COLOR);
}

bool TZAMMainForm::analyseOutputsList()
{
    // Pending events are let through so that the cancel button works; nothing
    // else may change the list or the element meanwhile. The charts are hidden,
    // so adding a point paints nothing.
    InputLock lock(BitBtn2);
    // One read of the database for the whole walk, left without a write: the
    // engine takes its lock once instead of once per output.
    Transaction read(query().database());
    const QStringList &items = *outputsList;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCoreApplication::processEvents();
        if (outputsAbbrechen) {
            SeitenChart->clear();
            KostenChart->clear();
            finishOutputsRefresh();
            return false;
        }
        ProgressBar1->setValue(int(i));
        const OutputsAnalysis::Point point = outputsAnalysis->addOutput(getIDFromString(items.at(i)));
        SeitenChart->addValue(point.refSeiten);
        KostenChart->addValue(point.kosten);
    }
    return true;
}

void TZAMMainForm::finishOutputsRefresh()
{
    BitBtn2->hide();
    ProgressBar1->setValue(0);
    SeitenChart->show();
    KostenChart->show();
}

void TZAMMainForm::showOutputsResults()
{
    const OutputsAnalysis &analysis = *outputsAnalysis;
    const QString currency = MSG_CURRENCY + QLatin1Char(' ');
    showBesideCaption(GesamtOutputsSeitenLabel, GesamtOutputsSeitenWerteLabel,
                      QString::number(analysis.gesamtSeiten()));
    showBesideCaption(GesamtOutputsKostenLabel, GesamtOutputsKostenWerteLabel,
                      currency + formatGeneral(analysis.gesamtKosten()));
    showBesideCaption(GesamtOutputsSeitenPreisLabel, GesamtOutputsSeitenPreisWertLabel,
                      currency
                          + (analysis.gesamtSeiten() != 0
                                 ? formatGeneral(analysis.gesamtKosten() / analysis.gesamtSeiten())
                                 : QStringLiteral("0,00")));
    AnzOutputsLabel->setText(MSG_OUTPUTSCOUNT + QStringLiteral(" : ") + QString::number(analysis.outputs())
                             + QStringLiteral("   ") + MSG_CLICKS + QStringLiteral(": ")
                             + QString::number(analysis.klicksGesamt()));
    if (analysis.outputs() == 0)
        return;
    Label4->setText(formatFixed(analysis.schwarzProzent(), 6) + QStringLiteral(" % BLACK"));
    Label6->setText(formatFixed(analysis.farbProzent(), 6) + QStringLiteral(" % ") + MSG_COLOR);
    BitBtn1->setEnabled(keepsAccount(analysedElementKind));
}

void TZAMMainForm::startChartAnimation()
{
    setChartRotation(animationStart);
    AnimateChartTimer->start();
}

void TZAMMainForm::AnimateChartTimerTimer()
{
    if (SeitenChart->rotation() == facingRotation) {
        SeitenChart->setOrthogonal(true);
        KostenChart->setOrthogonal(true);
        AnimateChartTimer->stop();
        return;
    }
    for (TChart *chart : {SeitenChart, KostenChart})
        chart->setRotation(chart->rotation() + 1);
}

void TZAMMainForm::setChartRotation(int degrees)
{
    for (TChart *chart : {SeitenChart, KostenChart}) {
        chart->setOrthogonal(false);
        chart->setRotation(degrees);
        if (degrees == facingRotation)
            chart->setOrthogonal(true);
    }
}

void TZAMMainForm::ScrollBar1Change()
{
    setChartRotation(ScrollBar1->value());
}

void TZAMMainForm::ScrollBar2Change()
{
    SeitenChart->setDepthPercent(ScrollBar2->value());
    KostenChart->setDepthPercent(ScrollBar2->value());
}

void TZAMMainForm::TodayBitBtnClick()
{
    // Clearing the box enables the date fields.
    AlleOutputsCheckBox->setChecked(false);
    vonMaskEdit->setText(maskDate(todayDate()));
    bisMaskEdit->setText(maskDate(todayDate() + 1));
    RefreshOutputsDatenBitBtnClick();
}

void TZAMMainForm::AlleOutputsCheckBoxClick()
{
    vonMaskEdit->setEnabled(!AlleOutputsCheckBox->isChecked());
    bisMaskEdit->setEnabled(!AlleOutputsCheckBox->isChecked());
}

void TZAMMainForm::CheckBox1Click()
{
    BitBtn1->setEnabled(false);
}

void TZAMMainForm::BitBtn2Click()
{
    outputsAbbrechen = true;
}

void TZAMMainForm::chartPointClick(int index)
{
    if (!ChartOutputSelectCheckBox->isChecked() || !outputsList || index < 0 || index >= outputsList->size())
        return;
    // The node of a virtual output carries an image of its own.
    QString item = outputsList->at(index);
    selectedNodeKind = hatFlagEins(item) ? eaOutputVirtuell : eaOutput;
    selectedNodeId = getIDFromString(item);
    SpeedButton1Click();
}

void TZAMMainForm::BitBtn1Click()
{
    if (!outputsAnalysis)
        return;
    QString warning = MSG_WARNOLDACCOVERWRITWTHVALS;
    if (CheckBox1->isChecked())
        warning += QLatin1Char('\n') + MSG_NINDICVALSREFERTOACTINSSUPS;
    warning += QLatin1Char('\n') + MSG_CONTINUE;
    if (!dialogs().askYesNo(warning) || !dialogs().askYesNo(MSG_AREYOUSURE))
        return;
    saveAnalysisToKonto(query(), *outputsAnalysis, analysedElementId, elementArtNormalisieren(analysedElementKind));
}
