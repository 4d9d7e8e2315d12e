// The texts of the chosen language in the main window's controls: where a
// language's text is longer than the design's control, the control grows
// into the room beside it or the caption wraps; only a line that can
// neither grow nor wrap gets a smaller font.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "widgets/FormBuilder.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// The detail panels' rows: captions of the design's width, at most this wide.
constexpr int captionWidth = 100, widestCaption = 160;
// The caption lines of the cost boxes.
constexpr int captionLineHeight = 14;
// The tree-shape box: the two groups side by side from x 8 to 417, 6 apart.
constexpr int shapeLeft = 8, shapeRight = 417, shapeGap = 6, designNode1Width = 236;
constexpr int filterWidth = 172, comboGap = 6, smallestCombo = 100;

// The edit fields of a detail panel, to the right of its captions.
QList<QWidget *> fieldsOf(const QGroupBox *panel)
{
    QList<QWidget *> fields;
    for (QLineEdit *edit : panel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
        fields << edit;
    for (QPlainTextEdit *memo : panel->findChildren<QPlainTextEdit *>(Qt::FindDirectChildrenOnly))
        fields << memo;
    return fields;
}

template <std::size_t N>
void fitPanel(const std::array<QLabel *, N> &captions, QGroupBox *panel)
{
    Form::fitCaptionColumn(QList<QLabel *>(captions.begin(), captions.end()), fieldsOf(panel), captionWidth,
                           widestCaption);
}

// Lets a caption of a box wrap onto more lines; what lies below it in the box
// moves down by as much.
void wrapCaption(QLabel *caption)
{
    caption->setWordWrap(true);
    const int height = std::max(captionLineHeight, caption->heightForWidth(caption->width()));
    const int dy = height - caption->height();
    if (dy == 0)
        return;
    for (QWidget *below : caption->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (below->y() > caption->y())
            below->move(below->x(), below->y() + dy);
    }
    caption->resize(caption->width(), height);
}

} // namespace

void TZAMMainForm::fitTextsToControls()
{
    // Tree shape: the two groups share the row as their items need, the
    // printer filter takes the room it needs from the manufacturer list.
    Form::shareRow(Node1RadioGroup, {Node2RadioGroup}, shapeLeft, shapeRight - shapeLeft, shapeGap, designNode1Width);
    const int widestFilter = SpeedButton1->x() - 5 - smallestCombo - comboGap - HerstSORTCheckBox->x();
    HerstSORTCheckBox->resize(std::clamp(Form::checkableWidth(HerstSORTCheckBox), filterWidth, widestFilter),
                              HerstSORTCheckBox->height());
    Form::moveLeftEdge(HerstellerComboBox,
                       HerstSORTCheckBox->geometry().right() + 1 + comboGap - HerstellerComboBox->x());

    // Detail panels: the caption column widens, the fields give way.
    fitPanel(PrintLabel, PrinterGroupBox);
    fitPanel(CompLabel, ComputerGroupBox);
    fitPanel(UserLabel, UserGroupBox);
    fitPanel(UserGruppeLabel, UserGruppeGroupBox);
    fitPanel(StoLabel, StoGroupBox);
    fitPanel(GebLabel, GebGroupBox);
    fitPanel(RaumLabel, RaumGroupBox);
    fitPanel(KostLabel, KostGroupBox);

    // Output costs: a long caption wraps; both boxes keep one height and the
    // button below them follows.
    for (QLabel *caption : {GesOutpKostLabel, AveragePagePriceLabel, GesOutpKostLabel2, AveragePagePriceLabel2})
        wrapCaption(caption);
    const int costHeight = std::max(KostenGroupBox->childrenRect().bottom(), KostenGroupBox2->childrenRect().bottom())
        + 7;
    const int dy = costHeight - KostenGroupBox->height();
    for (QGroupBox *box : {KostenGroupBox, KostenGroupBox2})
        box->resize(box->width(), costHeight);
    OverwrSavDataButton->move(OverwrSavDataButton->x(), OverwrSavDataButton->y() + dy);
    OutputGroupBox->resize(OutputGroupBox->width(), OutputGroupBox->height() + dy);

    Form::fitTabs(DetORVerwPageControl);
    Form::shrinkCheckables(this);
}
