/*
 * Shows the figures of the account aktKonto points to, restated for a paper size picked from a
 * list, and can reset that account. Each show refills texts and list, loads the size into
 * showPaperSize and then calls showKontoInfo(), which has kontoFigures() compute the derived
 * values; picking another size repeats the last two steps. The order matters, because
 * showKontoInfo() dereferences showPaperSize. setDatabase() has to run before the first show,
 * since sizes are read and the account is saved through QueryForFunkt.
 */
#include "mainwindow/KontoInfoUnit.h"

#include "data/Conversions.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "jobs/KontoFigures.h"
#include "settings/INIUnit.h"
#include "base/NumberFormat.h"
#include "widgets/FormBuilder.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The paper size shown when the account counts none.
constexpr int defaultPaperId = 9;
// A caption ends at 174, 4 pixels before the values, and the values end at 322, 8 short of the
// window's 330.
constexpr int captionLeft = 8, captionWidth = 166, valueLeft = 178, valueWidth = 144, rowHeight = 16;
// Between the widest value and the right edge of the values.
constexpr int valueGap = 8;

// A caption on the left and its value on the right, in one row.
void row(QWidget *parent, const char *caption, const char *valueName, int y, QLabel *&captionLabel,
         QLabel *&valueLabel)
{
    // Both label parameters are references to pointers, so the form's own members receive the new
    // labels.
    captionLabel = Form::caption(parent, caption, {captionLeft, y, captionWidth, rowHeight});
    valueLabel = Form::value(parent, valueName, {valueLeft, y, valueWidth, rowHeight});
}

} // namespace

TKontoInfoForm::TKontoInfoForm(QWidget *parent)
    : QDialog(parent, Form::toolWindow)
{
    setObjectName(QStringLiteral("KontoInfoForm"));
    setWindowTitle(QStringLiteral("Konto Info"));
    setFixedSize(330, 288);
    Form::setDialogLook(this);

    PapierFormatLabel = Form::caption(this, "PapierFormatLabel", {captionLeft, 8, 314, rowHeight});
    PapierFormComboBox = Form::place<QComboBox>(this, "PapierFormComboBox", {captionLeft, 25, 314, 22});
    row(this, "Label1", "Label2", 56, Label1, Label2);
    row(this, "Label3", "Label4", 74, Label3, Label4);
    row(this, "Label5", "Label6", 92, Label5, Label6);
    row(this, "Label7", "Label8", 110, Label7, Label8);
    // It has no caption of its own: it holds the colour coverage, right under the black one in
    // Label8.
    Label9 = Form::value(this, "Label9", {valueLeft, 128, valueWidth, rowHeight});
    row(this, "Label15", "Label16", 146, Label15, Label16);
    Label12 = Form::caption(this, "Label12", {captionLeft, 160, 314, 14});
    // As many underscores as make a line across the window.
    Label12->setText(QString(Label12->width() / QFontMetrics(Label12->font()).horizontalAdvance(u'_'), u'_'));
    row(this, "Label10", "Label11", 180, Label10, Label11);
    row(this, "Label13", "Label14", 198, Label13, Label14);
    row(this, "Label19", "Label20", 216, Label19, Label20);
    row(this, "Label17", "Label18", 234, Label17, Label18);

    BitBtn1 = Form::okButton(this, "BitBtn1", {captionLeft, 256, 100, 26});
    BitBtn2 = Form::clickOnlyButton(this, "BitBtn2", {116, 256, 206, 26});

    // activated fires only when the user picks an entry, so filling or clearing the box in code
    // reads no paper size.
    connect(PapierFormComboBox, &QComboBox::activated, this, &TKontoInfoForm::PapierFormComboBoxSelect);
    connect(BitBtn1, &QPushButton::clicked, this, &TKontoInfoForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TKontoInfoForm::BitBtn2Click);
    Form::fitOnTextChanges({this}, [this] { fitTextsToControls(); });
}

TKontoInfoForm::~TKontoInfoForm() = default;

void TKontoInfoForm::setDatabase(TDatabase &database)
{
    QueryForFunkt = std::make_unique<TQuery>(database);
}

void TKontoInfoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TKontoInfoForm::FormShow()
{
    PapierFormatLabel->setText(MSG_PAPERSIZE);
    Label1->setText(MSG_COUNTSTARTDATE);
    Label3->setText(MSG_COUNTCLICK);
    Label5->setText(MSG_COUNTSITE);
    Label7->setText(MSG_AVERAGEDENSITY);
    Label15->setText(MSG_PERIODRAUM);
    Label10->setText(MSG_TOTALCOSTS);
    Label13->setText(MSG_MONTHLYCOSTS);
    Label19->setText(MSG_MONTHLYCLICKS);
    Label17->setText(MSG_AVERAGEPAGEPRICE);
    BitBtn2->setText(MSG_RESETZAMACCOUNT);

    const TKonto &konto = *aktKonto;
    // Emptied first because this runs on each show and would otherwise list the formats again
    // below the old entries.
    PapierFormComboBox->clear();
    // Slots count from 1 and the first id not above 0 ends the list, so later slots are not looked
    // at.
    for (int slot = 1; slot <= kontoFormatSlots && konto.formatIds[slot] > 0; ++slot) {
        // The id must stay in front of the first colon: getIDFromString() takes it back from the
        // entry's text.
        PapierFormComboBox->addItem(QString::number(konto.formatIds[slot]) + QLatin1Char(':') + MSG_COUNTCLICK
                                    + QLatin1Char(':') + QString::number(konto.formatSeiten[slot]) + QLatin1Char(' ')
                                    + MSG_PAPERSIZE + QLatin1Char(':') + konto.formatNamen[slot]);
    }
    // The first entry added to an empty box becomes the current one, so its format is the one
    // shown at first.
    readShowPaperSize(PapierFormComboBox->count() > 0 ? getIDFromString(PapierFormComboBox->currentText())
                                                      : defaultPaperId);
    showKontoInfo();
}

void TKontoInfoForm::PapierFormComboBoxSelect()
{
    readShowPaperSize(getIDFromString(PapierFormComboBox->currentText()));
    showKontoInfo();
}

void TKontoInfoForm::readShowPaperSize(int paperId)
{
    showPaperSize = getPaperSize(*QueryForFunkt, paperId, 0, 0);
}

void TKontoInfoForm::showKontoInfo()
{
    const TKonto &konto = *aktKonto;
    const KontoFigures f = kontoFigures(konto, *showPaperSize, nowDateTime());
    const QString currency = QLatin1Char(' ') + MSG_CURRENCY;

    Label2->setText(dateTimeText(konto.startDatum));
    Label4->setText(QString::number(konto.seiten));
    Label6->setText(QString::number(f.blaetter));
    Label8->setText(formatFixed(f.schwarzDeckung, 6) + QStringLiteral(" % BLACK"));
    Label9->setText(formatFixed(f.farbDeckung, 6) + QStringLiteral(" % ") + MSG_COLOR);
    Label16->setText(QString::number(f.monate) + QLatin1Char(' ') + MSG_MONTHS);
    Label11->setText(formatFixed(konto.kosten, 4) + currency);
    Label14->setText(formatFixed(f.kostenProMonat, 4) + currency);
    Label20->setText(QString::number(f.seitenProMonat));
    // Below one whole sheet the computed price is not used and a fixed zero text is shown.
    Label18->setText(f.blaetter >= 1 ? formatFixed(f.seitenPreis, 6) + currency : QStringLiteral("0,0000") + currency);
}

void TKontoInfoForm::fitTextsToControls()
{
    const QList<QLabel *> captions{Label1, Label3, Label5, Label7, Label15, Label10, Label13, Label19, Label17};
    const QList<QLabel *> values{Label2, Label4, Label6, Label8, Label9, Label16, Label11, Label14, Label20, Label18};
    int widestValue = 0;
    for (const QLabel *value : values)
        widestValue = std::max(widestValue, Form::captionWidth(value));
    const int valuesRight = valueLeft + valueWidth;
    // The last argument is the room left for captions beside the widest value: with one of 100
    // pixels it is 322 - 8 - 100 - 8 = 206, against the 166 laid out.
    Form::fitCaptionColumn(captions, QList<QWidget *>(values.begin(), values.end()), captionWidth,
                           valuesRight - captionLeft - widestValue - valueGap);
    Form::fitFixedTexts(this);
}

void TKontoInfoForm::BitBtn1Click()
{
    accept();
}

void TKontoInfoForm::BitBtn2Click()
{
    // The second question comes only after a yes to the first, and a no to either leaves the
    // account unchanged.
    if (dialogs().askWarningYesNo(MSG_WARNINGRESETZAMKONTO + QLatin1Char('\n') + MSG_CONTINUE)
        && dialogs().askYesNo(MSG_AREYOUSURE)) {
        TKonto &konto = *aktKonto;
        konto.startDatum = nowDateTime();
        konto.kosten = 0;
        konto.flaeche = 0;
        konto.seiten = 0;
        konto.blackFlaeche = 0;
        konto.farbFlaeche = 0;
        konto.formatListe.clear();
        // With each id at 0, the loop in FormShow() stops at slot 1 and lists no format.
        konto.formatIds.fill(0);
        // Comes after the assignments, so that the account is saved with its reset values.
        saveKonto(*QueryForFunkt, konto, false);
    }
    PapierFormComboBox->clear();
    // showPaperSize still holds the size loaded last, so the figures can be worked out again
    // without an entry in the box.
    showKontoInfo();
}
