/*
 * Builds the printer details window at fixed positions, connects its controls to the handlers and
 * gives it its texts. The constructor makes the areas one after another, then connects them and
 * last sets up the fitting of texts, since both steps reach into all areas. setCaptions fills in
 * the texts of the chosen language, and placeSlots closes the gaps that hidden slots leave. A line
 * dragged out of the catalogue carries a marker of this window; eventFilter receives the drop on
 * the unit list or the printer picture and starts the installation.
 */
#include "printerdetails/PrinterDetailsUnit.h"

#include "printerdetails/PrinterDetailsLayout.h"

#include "base/MessageTexts.h"
#include "platform/Query.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"
#include "widgets/TPageControl.h"
#include "widgets/TRadioGroup.h"
#include "widgets/WindowPictures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace PrinterDetailsLayout;

// How a slot looks: the object names of its three widgets, its colours and its caption.
struct SlotLook
{
    const char *panel, *okImage, *bar;
    QColor panelColour, textColour, barColour;
    const char *caption; // the layout's caption; the grey slots get theirs from the texts
};

// Row n describes slot n, in the same order as the widget arrays of createSlots, placeSlots and
// showSlots; a row moved here would give a slot the look of another. The bars have colours of
// their own, because they are drawn on white, where the pure yellow of the panel would hardly
// show.
const std::array<SlotLook, slotCount> slotLooks{{
    {"BlackPanel", "BlackOKImage", "ProgressBlack", Qt::black, Qt::white, QColor(0x20, 0x20, 0x20), "BLACK"},
    {"CyanPanel", "CyanOKImage", "ProgressCyan", QColor(0x00, 0xff, 0xff), Qt::black, QColor(0x00, 0xa8, 0xd8),
     "CYAN"},
    {"YellowPanel", "YellowOKImage", "ProgressYellow", QColor(0xff, 0xff, 0x00), Qt::black, QColor(0xf0, 0xc8, 0x00),
     "YELLOW"},
    {"MagentaPanel", "MagentaOKImage", "ProgressMagenta", QColor(0xff, 0x00, 0xff), Qt::black,
     QColor(0xd0, 0x00, 0x9a), "MAGENTA"},
    {"DrumPanel", "DrumOKImage", "ProgressDrum", QColor(0x80, 0x80, 0x80), Qt::white, QColor(0x4a, 0x6f, 0x94), ""},
    {"HeizungPanel", "HeizungOKImage", "ProgressHeizung", QColor(0x80, 0x80, 0x80), Qt::white,
     QColor(0x4a, 0x6f, 0x94), ""},
    {"Sonst1Panel", "Sonst1OKImage", "ProgressSonst1", QColor(0x80, 0x80, 0x80), Qt::white, QColor(0x4a, 0x6f, 0x94),
     ""},
    {"Sonst2Panel", "Sonst2OKImage", "ProgressSonst2", QColor(0x80, 0x80, 0x80), Qt::white, QColor(0x4a, 0x6f, 0x94),
     ""},
}};

void setSmallFont(QWidget *widget)
{
    // Takes half a point off whatever size the widget has, so 9 becomes 8.5. The font must be
    // sized in points: for one sized in pixels pointSizeF gives -1.
    QFont small = widget->font();
    small.setPointSizeF(small.pointSizeF() - 0.5);
    widget->setFont(small);
}

QLabel *smallLabel(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    QLabel *label = Form::caption(parent, name, geometry);
    setSmallFont(label);
    return label;
}

void setBackground(QWidget *widget, const QColor &background, const QColor &text)
{
    // Labels and frames paint with Window and WindowText, edits with Base and Text; setting both
    // pairs lets one function serve them all. Without the automatic fill a label or frame would
    // let its parent's background show through.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QCheckBox *checkBox(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text = {})
{
    auto *box = Form::place<QCheckBox>(parent, name, geometry);
    box->setText(text);
    return box;
}

QListWidget *listBox(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    auto *list = Form::place<QListWidget>(parent, name, geometry);
    // The handlers work with one selected line at a time.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    return list;
}

// A role choice: the five kinds on the left, the with-drum box and the four
// colour boxes on the right, in a box of `width` at `at`.
struct RoleChoice
{
    // References to the form's own pointers, so that placeRoleChoice stores the new widgets
    // straight into the form's members. An array cannot hold references, so the colour boxes are
    // passed as pointers to those members.
    TRadioGroup *&group;
    QCheckBox *&mitDrum;
    std::array<QCheckBox **, 4> colours;
};

// The names come in a fixed order: the radio group, the with-drum box, then black, cyan, yellow
// and magenta, in which order the colour boxes must be passed too.
void placeRoleChoice(QWidget *parent, const std::array<const char *, 6> &names, QPoint at, int width,
                     const RoleChoice &choice)
{
    // Two equal halves with a gap of 8 between them: a width of 208 gives halves of 100, and the
    // right one starts 108 from the left edge.
    const int half = (width - 8) / 2, right = at.x() + half + 8;
    choice.group = Form::place<TRadioGroup>(parent, names[0], {at.x(), at.y(), half, 110});
    choice.mitDrum = checkBox(parent, names[1], {right, at.y() + 10, half, 18});
    const std::array<const char *, 4> captions{"BLACK", "CYAN", "YELLOW", "MAGENTA"};
    // The boxes stand 18 apart at 32, 50, 68 and 86 below the top. The last one ends at 104,
    // inside the height of 110 that the radio group takes.
    for (int i = 0; i < 4; ++i)
        *choice.colours[i] = checkBox(parent, names[i + 2], {right, at.y() + 32 + 18 * i, half, 18},
                                      QString::fromLatin1(captions[i]));
}

// The catalogue list marks what it hands to a drag as its own.
class CatalogueListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    // Adds the window's marker and the text of the first line to the data that the list makes
    // itself. The caller owns the result.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        QMimeData *data = QListWidget::mimeData(items);
        // QListWidget returns no data for an empty selection, so there may be nothing to add to.
        if (data && !items.isEmpty()) {
            // The cast is not checked at run time: a list of this class has to stand in a
            // TPrinterDetailsForm.
            const auto *form = static_cast<const TPrinterDetailsForm *>(window());
            data->setData(TPrinterDetailsForm::catalogueMimeType(), form->catalogueMarker());
            data->setText(items.first()->text());
        }
        return data;
    }
};

} // namespace

QString TPrinterDetailsForm::catalogueMimeType()
{
    return QStringLiteral("application/x-zam-catalogue-line");
}

QByteArray TPrinterDetailsForm::catalogueMarker() const
{
    // Process 4711 with the form at address 4096 gives "4711:4096". The address alone could be the
    // same in two programs, and the process number alone would not tell two windows of one program
    // apart.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(this));
}

TPrinterDetailsForm::TPrinterDetailsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterDetailsForm"));
    setWindowTitle(QStringLiteral("Printer details"));
    // The positions below are absolute, so a window of another size would cut controls off or
    // leave bare space.
    setFixedSize(793, 681);
    Form::setDialogLook(this);
    // Disabled controls stay readable on the silver background.
    QPalette palette = this->palette();
    // Read after setDialogLook and changed for the disabled state alone, so the colours of enabled
    // controls stay as the dialog look left them.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x6e, 0x6e, 0x6e));
    setPalette(palette);

    createPrinterArea();
    createSlots();
    createUnitLists();
    createDetailsGroup();
    createCatalogueGroup();
    // The handlers are connected after the controls are made, because connecting needs the objects
    // to exist.
    connectHandlers();
    // The fitting reaches the slots, both role choices and the tabs, so it is set up when all of
    // them are there. The four widgets named are the window and the containers that hold its
    // texts.
    Form::fitOnTextChanges({this, VBMDetailsGroupBox, VBMTerminalPanel, VBMListeGroupBox},
                           [this] { fitTextsToControls(); });
}

TPrinterDetailsForm::~TPrinterDetailsForm() = default;

void TPrinterDetailsForm::createPrinterArea()
{
    PapierFormatLabel = Form::caption(this, "PapierFormatLabel", {leftX, columnTop, leftWidth, 14});
    PapierFormComboBox = Form::place<QComboBox>(this, "PapierFormComboBox", {leftX, 24, leftWidth, 22});

    PrinterImage = Form::picture(this, "PrinterImage", Pictures::printerPicture(devicePixelRatioF()), {leftX, 54});
    // Without this the picture would get no drag events, and eventFilter could not take a drop on
    // it.
    PrinterImage->setAcceptDrops(true);

    // The first 96 pixels of the column belong to the printer picture; the labels and the reset
    // button share the rest.
    constexpr int textX = leftX + 96, textWidth = leftWidth - 96;
    ColorLabelYN = Form::caption(this, "ColorLabelYN", {textX, 52, textWidth, 14});
    ZaehlerStartDatumLabel = smallLabel(this, "ZaehlerStartDatumLabel", {textX, 67, textWidth, 14});
    ZaehlerStandLabel = smallLabel(this, "ZaehlerStandLabel", {textX, 80, textWidth, 14});
    ZaehlerstandPapierLabel = smallLabel(this, "ZaehlerstandPapierLabel", {textX, 93, textWidth, 14});
    ZaehlerSeitenNachQMLabel = smallLabel(this, "ZaehlerSeitenNachQMLabel", {textX, 106, textWidth, 14});
    ResetPrinterZaehlerBitBtn = Form::clickOnlyButton(this, "ResetPrinterZaehlerBitBtn", {textX, 122, textWidth, 22});
    SeitenPreisGesLabel = Form::value(this, "SeitenPreisGesLabel", {leftX, 148, leftWidth, 14});
    ResetPrinterZaehlerBitBtn->setIcon(Pictures::restartGlyph());
}

void TPrinterDetailsForm::createSlots()
{
    const QPixmap tick = Pictures::okTickPicture(devicePixelRatioF());
    // Pointers to the form's members, in slot order, so that one loop can create the widgets and
    // store them.
    std::array<QLabel **, slotCount> panels{&BlackPanel, &CyanPanel, &YellowPanel, &MagentaPanel,
                                           &DrumPanel, &HeizungPanel, &Sonst1Panel, &Sonst2Panel};
    std::array<QLabel **, slotCount> okImages{&BlackOKImage, &CyanOKImage, &YellowOKImage, &MagentaOKImage,
                                              &DrumOKImage, &HeizungOKImage, &Sonst1OKImage, &Sonst2OKImage};
    std::array<QProgressBar **, slotCount> bars{&ProgressBlack, &ProgressCyan, &ProgressYellow, &ProgressMagenta,
                                                &ProgressDrum, &ProgressHeizung, &ProgressSonst1, &ProgressSonst2};
    for (int slot = 0; slot < slotCount; ++slot) {
        const SlotLook &look = slotLooks[slot];
        const int y = slotTop + slot * slotStep;
        QLabel *panel = Form::caption(this, look.panel, {leftX, y, panelWidth, slotHeight},
                                      QString::fromLatin1(look.caption));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setIndent(4);
        QFont bold = panel->font();
        bold.setBold(true);
        panel->setFont(bold);
        setBackground(panel, look.panelColour, look.textColour);
        *panels[slot] = panel;
        *okImages[slot] = Form::picture(panel, look.okImage, tick, {panelWidth - 19, 2});

        // Two pixels lower and four less high than the panel, which centres the bar beside it.
        // placeSlots has to use the same offset of 2.
        auto *bar = Form::place<QProgressBar>(
            this, look.bar, {leftX + panelWidth + barGap, y + 2, leftWidth - panelWidth - barGap, slotHeight - 4});
        bar->setTextVisible(false);
        // The chunk takes the slot's colour as text: the yellow bar gets #f0c800. The border and
        // the white ground are given as well, since they are part of the same styled look.
        bar->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid #6b7480; background: white; }"
                                          "QProgressBar::chunk { background-color: %1; }")
                               .arg(look.barColour.name()));
        *bars[slot] = bar;
    }
    // A child of the drum panel, so it is made after the loop. It ends 22 before the panel's right
    // edge, 3 short of the tick, which starts at 19.
    DrumNrLabel = Form::caption(DrumPanel, "DrumNrLabel", {panelWidth - 38, 2, 16, slotHeight - 4});
    DrumNrLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TPrinterDetailsForm::placeSlots()
{
    // Slots of a black-only printer leave no gap: the rows close up.
    int row = 0;
    // Same order as in createSlots: the panel and the bar at one index belong to one slot.
    const std::array<QWidget *, slotCount> panels{BlackPanel, CyanPanel, YellowPanel, MagentaPanel,
                                                  DrumPanel, HeizungPanel, Sonst1Panel, Sonst2Panel};
    const std::array<QWidget *, slotCount> bars{ProgressBlack, ProgressCyan, ProgressYellow, ProgressMagenta,
                                                ProgressDrum, ProgressHeizung, ProgressSonst1, ProgressSonst2};
    for (int slot = 0; slot < slotCount; ++slot) {
        // Hidden panels take no row. isHidden also answers rightly before the window is first
        // shown, when isVisible would be false for all of them.
        if (panels[slot]->isHidden())
            continue;
        // The row counts the panels that remain. With cyan, yellow and magenta hidden, black takes
        // row 0, the drum row 1 and the last slot row 4, and the lists begin below row 5.
        const int y = slotTop + row++ * slotStep;
        // The tick, and on the drum panel the number, are children of the panel and move along
        // with it.
        panels[slot]->move(leftX, y);
        // The bar keeps its own x: the fitting of the captions may have widened the panels and
        // moved the bars to the right.
        bars[slot]->move(bars[slot]->x(), y + 2);
    }
    // The unit lists take the room the slots leave.
    const int top = slotTop + row * slotStep + 4;
    // The lower edge stays 6 above the buttons; a slot less makes the lists one slot step higher.
    PrinterVBMPageControl->setGeometry(leftX, top, leftWidth, DeleteBitBtn->y() - 6 - top);
}

void TPrinterDetailsForm::createUnitLists()
{
    // Room for all slots at first; placeSlots gives the lists more when some are hidden.
    constexpr int top = slotTop + slotCount * slotStep + 4;
    constexpr int buttonTop = columnBottom - 26;
    PrinterVBMPageControl = Form::place<TPageControl>(this, "PrinterVBMPageControl",
                                                      {leftX, top, leftWidth, buttonTop - 6 - top});
    const auto tabSheet = [this](const char *name, const char *listName) {
        // Made without a parent: addTab hands the page over to the tab widget, which then owns it
        // together with its list.
        auto *sheet = new QWidget;
        sheet->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(2, 2, 2, 2);
        QListWidget *list = listBox(sheet, listName, {});
        layout->addWidget(list);
        PrinterVBMPageControl->addTab(sheet, QString());
        return std::pair{sheet, list};
    };
    // The order of these two calls fixes the tab numbers 0 and 1 by which setCaptions writes the
    // titles.
    std::tie(EingVBMTabSheet, EingebVBMsListBox) = tabSheet("EingVBMTabSheet", "EingebVBMsListBox");
    std::tie(VerbrVBMTabSheet, VerbrVBMListBox) = tabSheet("VerbrVBMTabSheet", "VerbrVBMListBox");
    EingebVBMsListBox->setAcceptDrops(true);
    // The list takes drops but starts no drags. Its own handling of a drop does not come into
    // play, because eventFilter answers the drag events of the viewport first.
    EingebVBMsListBox->setDragDropMode(QAbstractItemView::DropOnly);

    const int half = (leftWidth - 6) / 2;
    DeleteBitBtn = Form::clickOnlyButton(this, "DeleteBitBtn", {leftX, buttonTop, half, 26});
    DeleteBitBtn->setIcon(Pictures::cancelGlyph());
    ResetBitBtn = Form::clickOnlyButton(this, "ResetBitBtn", {leftX + half + 6, buttonTop, half, 26});
    ResetBitBtn->setIcon(Pictures::restartGlyph());
}

void TPrinterDetailsForm::createDetailsGroup()
{
    VBMDetailsGroupBox = Form::place<QGroupBox>(this, "VBMDetailsGroupBox",
                                                {middleX, columnTop, middleWidth, 520});
    QGroupBox *g = VBMDetailsGroupBox;
    // Positions count from the corner of the group box. Fields of half width stand in two columns,
    // at x and at x2, with 8 between them.
    constexpr int x = 8, w = middleWidth - 16, half = (w - 8) / 2, x2 = x + half + 8;

    BezeichnungLabel = Form::caption(g, "BezeichnungLabel", {x, 20, w, 14});
    BezeichnungEdit = Form::place<QLineEdit>(g, "BezeichnungEdit", {x, 34, w, 21});
    setBackground(BezeichnungEdit, QColor(0xff, 0xff, 0x80), Qt::black);
    HerstellerLabel = Form::caption(g, "HerstellerLabel", {x, 58, w, 14});
    HerstellerVBMComboBox = Form::place<QComboBox>(g, "HerstellerVBMComboBox", {x, 72, w, 22});
    HerstellerNrLabel = Form::caption(g, "HerstellerNrLabel", {x, 97, w, 14});
    HerstellerNrEdit = Form::place<QLineEdit>(g, "HerstellerNrEdit", {x, 111, w, 21});
    PreisLabel = Form::caption(g, "PreisLabel", {x, 135, half, 14});
    PreisEdit = Form::place<QLineEdit>(g, "PreisEdit", {x, 149, half, 21});
    PreisDatumLabel = Form::caption(g, "PreisDatumLabel", {x2, 135, half, 14});
    PreisDatumMaskEdit = Form::place<QLineEdit>(g, "PreisDatumMaskEdit", {x2, 149, half, 21});
    // Two digits each for day and month must be typed, those of the year may be missing. The
    // slashes belong to the text that the edit returns, so it compares directly with what
    // priceDateText builds.
    PreisDatumMaskEdit->setInputMask(QStringLiteral("99/99/00;_"));

    placeRoleChoice(g,
                    {"RolleVBMRadioGroup", "MitDrumCheckBox", "BlackVBMCheckBox", "CyanVBMCheckBox",
                     "YellowVBMCheckBox", "MagentaVBMCheckBox"},
                    {x, 176}, w,
                    {RolleVBMRadioGroup, MitDrumCheckBox,
                     {&BlackVBMCheckBox, &CyanVBMCheckBox, &YellowVBMCheckBox, &MagentaVBMCheckBox}});

    SeitenkapLabel = Form::caption(g, "SeitenkapLabel", {x, 292, half, 14});
    SeitenKapEdit = Form::place<QLineEdit>(g, "SeitenKapEdit", {x, 306, half, 21});
    SchwaerzGrLabel = Form::caption(g, "SchwaerzGrLabel", {x2, 292, half, 14});
    SWGradEdit = Form::place<QLineEdit>(g, "SWGradEdit", {x2, 306, half, 21});
    HerstellerSeitenPreisLabel = Form::caption(g, "HerstellerSeitenPreisLabel", {x, 332, w, 14});
    ErfahrungSeitenKapLabel = Form::value(g, "ErfahrungSeitenKapLabel", {x, 348, w, 14});
    // The window starts with the catalogue as the source of the details, and this label is for
    // units.
    ErfahrungSeitenKapLabel->hide();
    // A child of the group box, so locking the group locks saving as well.
    SaveBitBtn = Form::clickOnlyButton(g, "SaveBitBtn", {x, 368, w, 26});
    SaveBitBtn->setIcon(Pictures::saveGlyph());

    VBMTerminalPanel = Form::place<QFrame>(g, "VBMTerminalPanel", {x, 402, w, 110});
    VBMTerminalPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setBackground(VBMTerminalPanel, Qt::black, QColor(0x00, 0xff, 0x00));
    std::array<QLabel **, 6> terminal{&CountStartDatumLabel, &RealKlicksLabel, &GedruckteSeitenLabel,
                                      &DurchschnitSWGradLabel, &SeitenPreisLabel, &RestKapazitaetLabel};
    const std::array<const char *, 6> names{"CountStartDatumLabel", "RealKlicksLabel", "GedruckteSeitenLabel",
                                            "DurchschnitSWGradLabel", "SeitenPreisLabel", "RestKapazitaetLabel"};
    // Six rows of 16 starting at 6: the last begins at 86 and ends at 102, inside the panel's
    // height of 110.
    for (int i = 0; i < 6; ++i)
        *terminal[i] = Form::caption(VBMTerminalPanel, names[i], {6, 6 + i * 16, w - 12, 16});

    // The pointer says where the details come from: the unit lists on the
    // left or the catalogue on the right.
    const QSize pointer = Pictures::pointerPictureSize;
    // Both pointers take the same centred place, since pointAtUnits shows one and hides the other.
    const QPoint pointerAt(middleX + (middleWidth - pointer.width()) / 2, 540);
    ZeigerLinksImage = Form::picture(this, "ZeigerLinksImage", Pictures::pointerPicture(true, devicePixelRatioF()),
                                     pointerAt);
    ZeigerRechtsImage = Form::picture(this, "ZeigerRechtsImage",
                                      Pictures::pointerPicture(false, devicePixelRatioF()), pointerAt);
    // Leaves the right pointer showing, so showsUnit is false until a unit list is clicked.
    ZeigerLinksImage->hide();
}

void TPrinterDetailsForm::createCatalogueGroup()
{
    VBMListeGroupBox = Form::place<QGroupBox>(this, "VBMListeGroupBox",
                                              {rightX, columnTop, rightWidth, columnBottom - columnTop});
    QGroupBox *g = VBMListeGroupBox;
    constexpr int x = 8, w = rightWidth - 16;

    NachHerstSortCheckBox = checkBox(g, "NachHerstSortCheckBox", {x, 20, w, 18});
    HerstellerComboBox = Form::place<QComboBox>(g, "HerstellerComboBox", {x, 40, w, 22});
    // The filters start locked because their check boxes start unchecked.
    HerstellerComboBox->setEnabled(false);
    NachRolleSortCheckBox = checkBox(g, "NachRolleSortCheckBox", {x, 68, w, 18});
    placeRoleChoice(g,
                    {"RolleRadioGroup", "MitDrumGesVBMCheckBox", "BlackCheckBox", "CyanCheckBox", "YellowCheckBox",
                     "MagentaCheckBox"},
                    {x, 88}, w,
                    {RolleRadioGroup, MitDrumGesVBMCheckBox, {&BlackCheckBox, &CyanCheckBox, &YellowCheckBox, &MagentaCheckBox}});
    for (QWidget *filter : std::initializer_list<QWidget *>{RolleRadioGroup, MitDrumGesVBMCheckBox, BlackCheckBox,
                                                            CyanCheckBox, YellowCheckBox, MagentaCheckBox})
        filter->setEnabled(false);
    SpeedButton2 = Form::toolButton(g, "SpeedButton2", {x, 204, w, 24}, Pictures::filterGlyph());
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    SpeedButton2->setAutoRaise(false);

    // The height of the group box: the rows below are placed upwards from its lower edge.
    constexpr int bottom = columnBottom - columnTop;
    // The list ends 68 above the lower edge, which leaves 6 to the search row at 62. That row is
    // 22 high and leaves another 6 to the buttons at 34.
    GesamtVBMListBox = Form::place<CatalogueListBox>(g, "GesamtVBMListBox", {x, 234, w, bottom - 234 - 68});
    GesamtVBMListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    GesamtVBMListBox->setUniformItemSizes(true);
    GesamtVBMListBox->setDragEnabled(true);
    GesamtVBMListBox->setDragDropMode(QAbstractItemView::DragOnly);
    // A drag copies the line; after a move the list view would take the dragged line out of the
    // catalogue.
    GesamtVBMListBox->setDefaultDropAction(Qt::CopyAction);

    SucheEdit = Form::place<QLineEdit>(g, "SucheEdit", {x, bottom - 62, w - 28, 22});
    SpeedButton1 = Form::toolButton(g, "SpeedButton1", {x + w - 24, bottom - 62, 24, 22}, Pictures::searchGlyph());
    // Half of what the copy button of 28 and two gaps of 4 leave. With a width of 216 this is 90:
    // the first button covers 0 to 90, the second 94 to 184, and the copy button starts at 188.
    const int third = (w - 8 - 28) / 2;
    NewBitBtn = Form::clickOnlyButton(g, "NewBitBtn", {x, bottom - 34, third, 26});
    NewBitBtn->setIcon(Pictures::plusGlyph());
    DeleteGVBMBitBtn = Form::clickOnlyButton(g, "DeleteGVBMBitBtn", {x + third + 4, bottom - 34, third, 26});
    DeleteGVBMBitBtn->setIcon(Pictures::cancelGlyph());
    SpeedButton3 = Form::toolButton(g, "SpeedButton3", {x + w - 28, bottom - 34, 28, 26}, Pictures::copyGlyph());
    SpeedButton3->setAutoRaise(false);
    SpeedButton3->setToolTip(QStringLiteral("Copy"));
}

void TPrinterDetailsForm::connectHandlers()
{
    // activated comes when the user chooses, not when code sets the line, so filling the box does
    // not run the handler. The same holds for the clicked signals of the check boxes.
    connect(PapierFormComboBox, &QComboBox::activated, this, &TPrinterDetailsForm::PapierFormComboBoxSelect);
    connect(ResetPrinterZaehlerBitBtn, &QPushButton::clicked, this,
            &TPrinterDetailsForm::ResetPrinterZaehlerBitBtnClick);
    // This signal also comes when code changes the page, and for the first tab added. The tabs
    // exist already at this point, so building them does not reach the handler.
    connect(PrinterVBMPageControl, &QTabWidget::currentChanged, this,
            &TPrinterDetailsForm::PrinterVBMPageControlChange);
    connect(EingebVBMsListBox, &QListWidget::clicked, this, &TPrinterDetailsForm::EingebVBMsListBoxClick);
    connect(VerbrVBMListBox, &QListWidget::clicked, this, &TPrinterDetailsForm::VerbrVBMListBoxClick);
    // Pressing a catalogue line shows it, also when the press starts a drag.
    connect(GesamtVBMListBox, &QListWidget::pressed, this, &TPrinterDetailsForm::GesamtVBMListBoxClick);
    connect(RolleVBMRadioGroup, &TRadioGroup::itemClicked, this, &TPrinterDetailsForm::RolleVBMRadioGroupClick);
    connect(DeleteBitBtn, &QPushButton::clicked, this, &TPrinterDetailsForm::DeleteBitBtnClick);
    connect(ResetBitBtn, &QPushButton::clicked, this, &TPrinterDetailsForm::ResetBitBtnClick);
    connect(NachHerstSortCheckBox, &QCheckBox::clicked, this, &TPrinterDetailsForm::NachHerstSortCheckBoxClick);
    connect(NachRolleSortCheckBox, &QCheckBox::clicked, this, &TPrinterDetailsForm::NachRolleSortCheckBoxClick);
    connect(RolleRadioGroup, &TRadioGroup::itemClicked, this, &TPrinterDetailsForm::RolleRadioGroupClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TPrinterDetailsForm::SpeedButton1Click);
    connect(SucheEdit, &QLineEdit::returnPressed, this, &TPrinterDetailsForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TPrinterDetailsForm::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TPrinterDetailsForm::SpeedButton3Click);
    connect(NewBitBtn, &QPushButton::clicked, this, &TPrinterDetailsForm::NewBitBtnClick);
    connect(SaveBitBtn, &QPushButton::clicked, this, &TPrinterDetailsForm::SaveBitBtnClick);
    connect(DeleteGVBMBitBtn, &QPushButton::clicked, this, &TPrinterDetailsForm::DeleteGVBMBitBtnClick);
    // Choosing the line that merely stood in for a missing manufacturer counts as a choice too:
    // activated comes even when the line stays the same. With the marker gone, readDetails takes
    // the manufacturer from the box.
    connect(HerstellerVBMComboBox, &QComboBox::activated, this, [this] { m_herstellerErsatzLine = -1; });
    // Key events reach the list itself, but drag events reach its viewport, so the unit list is
    // watched at both.
    for (QWidget *watched : {static_cast<QWidget *>(EingebVBMsListBox), static_cast<QWidget *>(GesamtVBMListBox),
                             EingebVBMsListBox->viewport(), static_cast<QWidget *>(PrinterImage)})
        watched->installEventFilter(this);
}

bool TPrinterDetailsForm::eventFilter(QObject *watched, QEvent *event)
{
    // Both drop places take any drag; only a catalogue line installs.
    if (watched == EingebVBMsListBox->viewport() || watched == PrinterImage) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // The enter event is derived from the move event, so one cast serves both. Accepting
            // both keeps the drop possible, as Qt sends no drop to a widget that refused the drag.
            static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            // The event ends here whether or not something is installed, so the list cannot insert
            // the dropped text as a line of its own.
            if (dropFromCatalogue(event))
                vbmEinbauen();
            return true;
        default:
            break;
        }
    }
    // A held key sends releases marked as repeats; skipping them calls the handler once, when the
    // key is really let go.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == EingebVBMsListBox)
            EingebVBMsListBoxKeyUp(key);
        else if (watched == GesamtVBMListBox)
            GesamtVBMListBoxKeyUp(key);
    }
    // Key events go on to their widget, so the lists keep their usual keyboard behaviour.
    return QDialog::eventFilter(watched, event);
}

void TPrinterDetailsForm::setCaptions()
{
    PapierFormatLabel->setText(MSG_PAPERSIZE);
    ColorLabelYN->setText(QStringLiteral("Color:") + MSG_NO);
    // The numbers are the order in which createUnitLists added the pages.
    PrinterVBMPageControl->setTabText(0, MSG_INSERTEDSUPS);
    PrinterVBMPageControl->setTabText(1, MSG_USEDSUP);
    ZaehlerStartDatumLabel->setText(MSG_COUNTSTARTDATE + QLatin1Char(':'));
    ZaehlerStandLabel->setText(MSG_COUNTCLICK + QLatin1Char(':'));
    ZaehlerSeitenNachQMLabel->setText(MSG_COUNTSITE + QLatin1Char(':'));
    ZaehlerstandPapierLabel->setText(MSG_COUNTPAPER + QLatin1Char(':'));
    ResetPrinterZaehlerBitBtn->setText(MSG_RESETPRINTERCOUNT);
    DeleteBitBtn->setText(MSG_DELETE);
    ResetBitBtn->setText(MSG_RESET);
    // The four colour slots keep the fixed captions from slotLooks; these four have none until
    // now.
    DrumPanel->setText(MSG_DRUM);
    HeizungPanel->setText(MSG_HEATINGUNIT);
    Sonst1Panel->setText(MSG_OTHERONE);
    Sonst2Panel->setText(MSG_OTHERONE);
    VBMDetailsGroupBox->setTitle(MSG_SUPDETAIL);
    BezeichnungLabel->setText(MSG_DESIGNATION);
    HerstellerNrLabel->setText(MSG_MANUFACTURERNUMBER);
    HerstellerLabel->setText(MSG_MANUFACTURER);
    PreisLabel->setText(MSG_PRICE + QLatin1Char(' ') + MSG_CURRENCY);
    PreisDatumLabel->setText(MSG_PRICE + QLatin1Char(' ') + MSG_DATE);
    SeitenkapLabel->setText(MSG_SITECAPACITY);
    HerstellerSeitenPreisLabel->setText(MSG_MANUFACTORERPAGEPRICE);
    SchwaerzGrLabel->setText(MSG_DENSITY);
    // The position in this list is the item number used elsewhere: 0 and 1 unlock the colour
    // boxes, and 0 shows the with-drum box. A changed order would attach those rules to other
    // kinds.
    const QStringList roles{MSG_TONER, MSG_INK, MSG_DRUM, MSG_HEATINGUNIT, MSG_OTHERONE};
    for (TRadioGroup *group : {RolleVBMRadioGroup, RolleRadioGroup}) {
        group->setTitle(MSG_SUPGROUP);
        group->setItems(roles);
        // The items must be there before one of them can be chosen.
        group->setItemIndex(0);
    }
    SaveBitBtn->setText(MSG_SAVE);
    NewBitBtn->setText(MSG_NEW);
    DeleteGVBMBitBtn->setText(MSG_DELETE);
    // Brings in the captions of the figures without values; calling setCaptions while a unit is
    // shown clears its figures until the next click.
    showBareCaptions();
    SeitenPreisGesLabel->setText(MSG_PAGEPRICEAKT + QLatin1Char(':'));
    VBMListeGroupBox->setTitle(MSG_LISTOFSUP);
    NachHerstSortCheckBox->setText(MSG_SUPSORTBYMANUFACTURER);
    NachRolleSortCheckBox->setText(MSG_SUPSORTBYGROUP);
    MitDrumCheckBox->setText(MSG_WITHDRUM);
    MitDrumGesVBMCheckBox->setText(MSG_WITHDRUM);
    // The button shows just its icon, so its text goes into the tool tip.
    SpeedButton2->setToolTip(MSG_REFRESHSUPLIST);
}
