// The texts of the chosen language and the figures of the printer in the
// printer details window: the slot captions widen into the room of their
// bars, each role choice shares its row between the kinds and the boxes by
// what their texts need, the tabs take a smaller font, and a line that can
// neither grow nor wrap gets a smaller font. The fit runs whenever a text of
// the window changes, so the figures that the handlers write fit as well.

#include "printerdetails/PrinterDetailsUnit.h"

#include "printerdetails/PrinterDetailsLayout.h"
#include "widgets/FormBuilder.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

namespace {

using namespace PrinterDetailsLayout;

// A fill bar keeps at least this width beside its widened caption.
constexpr int narrowestBar = 90;
// The role choice: the kinds on the left, the boxes on the right.
constexpr int roleGap = 8;

void fitRoleChoice(TRadioGroup *kinds, const QList<QWidget *> &boxes)
{
    const int left = kinds->x(), width = boxes.first()->geometry().right() + 1 - left;
    Form::shareRow(kinds, boxes, left, width, roleGap, (width - roleGap) / 2);
}

} // namespace

void TPrinterDetailsForm::fitTextsToControls()
{
    Form::fitCaptionColumn({BlackPanel, CyanPanel, YellowPanel, MagentaPanel, DrumPanel, HeizungPanel, Sonst1Panel,
                            Sonst2Panel},
                           {ProgressBlack, ProgressCyan, ProgressYellow, ProgressMagenta, ProgressDrum, ProgressHeizung,
                            ProgressSonst1, ProgressSonst2},
                           panelWidth, leftWidth - barGap - narrowestBar);
    fitRoleChoice(RolleVBMRadioGroup,
                  {MitDrumCheckBox, BlackVBMCheckBox, CyanVBMCheckBox, YellowVBMCheckBox, MagentaVBMCheckBox});
    fitRoleChoice(RolleRadioGroup, {MitDrumGesVBMCheckBox, BlackCheckBox, CyanCheckBox, YellowCheckBox, MagentaCheckBox});
    Form::fitTabs(PrinterVBMPageControl);
    Form::fitFixedTexts(this);
}
