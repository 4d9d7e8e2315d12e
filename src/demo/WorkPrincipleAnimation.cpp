/*
 * Plays a job's way from the application to the database as a fixed script of timed steps. The
 * constructor creates the controls once at fixed places and hides the stage. A click on the button
 * then starts Timer1, whose ticks count m_animationsSchritt up and pass it to performStep, which
 * shows, hides or moves what changes at that step. At lastStep the click handler is called again,
 * which clears the stage and starts the next round. Timer2 runs independently and only blinks the
 * agent's logo and name.
 */
#include "demo/WorkPrincipleAnimation.h"

#include "demo/DemoLook.h"
#include "demo/DemoPictures.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Blue marks the way to the printer, orange the counting into the file and green the way from the
// FTP server to the database.
const QColor flowBlue(0x35, 0x7b, 0xdb);
const QColor flowGreen(0x43, 0xa8, 0x50);
const QColor countOrange(0xf0, 0x8c, 0x2e);

// The bar is a frame filled with one dark colour; its geometry alone makes it upright or level, as
// 3 by 176 or 206 by 3.
QFrame *line(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    auto *bar = Form::place<QFrame>(parent, name, geometry);
    Pictures::setWindowColour(bar, QColor(0x2b, 0x34, 0x3f));
    return bar;
}

} // namespace

// Places are absolute pixels within the fixed size. Children created later lie above earlier
// siblings, so the order of the blocks is also the stacking order: the application window has to
// come after the workstation and its stages after the window.
TForm4::TForm4(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Form4"));
    setFixedSize(790, 540);
    Form::setDialogFont(this);
    Pictures::setWindowColour(this, QColor(0xf2, 0xf5, 0xf9));
    // Read once and handed to the picture functions, so that all are drawn for the same pixel
    // density.
    const qreal ratio = devicePixelRatioF();
    const auto picture = [this](QAnyStringView name, const QPixmap &pixmap, QPoint at) {
        return Form::picture(this, name, pixmap, at);
    };
    const auto arrow = [ratio](QSize size, Pictures::ArrowDirection direction, const QColor &colour) {
        return Pictures::arrowPicture(size, direction, colour, ratio);
    };

    BitBtn1 = Form::button(this, "BitBtn1", {24, 8, 130, 30}, QStringLiteral("APP - Print"));
    BitBtn1->setIcon(Pictures::nodeIcon(0));

    // The workstation with the printing application on its screen.
    Image1 = picture("Image1", Pictures::workstationPicture(ratio), {24, 48});
    Image2 = picture("Image2", Pictures::applicationWindowPicture(ratio), {44, 64});
    // The five stages share one place and cover each other, so performStep has to hide the others
    // when it shows one. Index 0 is the control ImageD1 with stage 1.
    for (int i = 0; i < int(ImageD.size()); ++i)
        ImageD[i] = picture(QStringLiteral("ImageD%1").arg(i + 1), Pictures::applicationStagePicture(i + 1, ratio),
                            {48, 88});
    CMYKLabel = DemoLook::text(this, "CMYKLabel", {48, 210, 216, 16}, QStringLiteral("C:15% M:25% Y:18% K32%"),
                               DemoLook::white);
    CMYKLabel->setAlignment(Qt::AlignCenter);
    Image10 = picture("Image10", Pictures::logoPicture(32, ratio), {36, 262});
    Label5 = DemoLook::text(this, "Label5", {74, 270, 120, 18}, QStringLiteral("ZAM-Agent"), DemoLook::ink, 13);

    // On the way to the printer: routing and cost control.
    RoutingLabel = DemoLook::text(this, "RoutingLabel", {300, 62, 130, 18}, QStringLiteral("Routing"), flowBlue, 14);
    CostContrlLabel = DemoLook::text(this, "CostContrlLabel", {300, 82, 130, 18}, QStringLiteral("Cost Control"),
                                     flowBlue, 14);
    ImageZeiger = picture("ImageZeiger", arrow({136, 36}, Pictures::ArrowDirection::Right, flowBlue), {292, 106});
    ImageZeiger2 = picture("ImageZeiger2", arrow({168, 36}, Pictures::ArrowDirection::Right, flowBlue), {434, 106});
    // Both printer pictures lie at the same place; showing one and hiding the other looks like one
    // printer changing.
    ImageDruckerVor = picture("ImageDruckerVor", Pictures::bigPrinterPicture(false, ratio), {614, 50});
    ImageDruckerNach = picture("ImageDruckerNach", Pictures::bigPrinterPicture(true, ratio), {614, 50});

    // Counted into a file that goes to the FTP server.
    ImageZeigerUnten = picture("ImageZeigerUnten", arrow({30, 40}, Pictures::ArrowDirection::Down, countOrange),
                               {327, 142});
    CountingLabel = DemoLook::text(this, "CountingLabel", {364, 152, 130, 18}, QStringLiteral("Counting"), countOrange,
                                   14);
    // The line to the server lies under the file that travels along it.
    Panel1 = line(this, "Panel1", {340, 226, 3, 176});
    Panel2 = line(this, "Panel2", {282, 402, 206, 3});
    Panel3 = line(this, "Panel3", {282, 466, 206, 3});
    Image3 = picture("Image3", Pictures::zamFilePicture(ratio), {326, fileTop});
    LabelZAMDatei = DemoLook::text(this, "LabelZAMDatei", {364, fileTop, 220, 18},
                                   QStringLiteral("10-20-D20-30-50_124873.zam"), DemoLook::ink);
    Label1 = DemoLook::text(this, "Label1", {292, 414, 190, 22}, QStringLiteral("FTP SERVER"), DemoLook::ink, 17);
    Label4 = DemoLook::text(this, "Label4", {292, 440, 190, 18}, QStringLiteral("(Or shared LAN Directory)"),
                            DemoLook::ink);

    // From the FTP server over the receiver into the database.
    Image8 = picture("Image8", arrow({70, 28}, Pictures::ArrowDirection::Right, flowGreen), {494, 420});
    Image5 = picture("Image5", Pictures::receiverPicture(ratio), {572, 388});
    Label3 = DemoLook::text(this, "Label3", {548, 474, 112, 18}, QStringLiteral("ZAM Receiver"), DemoLook::ink, 13);
    Label3->setAlignment(Qt::AlignHCenter);
    Image9 = picture("Image9", arrow({44, 28}, Pictures::ArrowDirection::Right, flowGreen), {642, 420});
    Image4 = picture("Image4", Pictures::databasePicture(ratio), {692, 388});
    Label2 = DemoLook::text(this, "Label2", {672, 474, 104, 18}, QStringLiteral("ZAM DB"), DemoLook::ink, 13);
    Label2->setAlignment(Qt::AlignHCenter);
    Image6 = picture("Image6", Pictures::writeFlashPicture(ratio), {740, 360});
    Image7 = picture("Image7", Pictures::storedPicture(ratio), {706, 346});

    // Must come after the last stage control is created, because stageControls() reads all these
    // pointers and they have no initial value.
    clearAll();

    // Only created here; BitBtn1Click starts it. Timer2 below runs from the beginning, also while
    // no animation is playing.
    Timer1 = Form::timer(this, "Timer1", 500);
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    Timer2 = Form::timer(this, "Timer2", 1000);
    connect(Timer2, &QTimer::timeout, this, &TForm4::Timer2Timer);
    Timer2->start();
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
}

// Lists what clearAll hides. Image1, BitBtn1, Image10 and Label5 are left out on purpose of the
// script: the first two stay, the others belong to Timer2. A new stage control has to be added
// here, or it would remain visible when the next round begins.
QList<QWidget *> TForm4::stageControls() const
{
    QList<QWidget *> controls = {Image2, CMYKLabel, ImageZeiger, RoutingLabel, CostContrlLabel, ImageZeiger2,
                                 ImageDruckerVor, ImageDruckerNach, ImageZeigerUnten, CountingLabel, Image3,
                                 LabelZAMDatei, Label1, Label4, Panel1, Panel2, Panel3, Image5, Label3, Image8,
                                 Image9, Image4, Label2, Image6, Image7};
    for (QLabel *stage : ImageD)
        controls << stage;
    return controls;
}

void TForm4::clearAll()
{
    for (QWidget *control : stageControls())
        control->hide();
    // After a full round the file stands 5 * 35 = 175 pixels lower, at 359; without this the next
    // round would start from there. Only the top is reset, as the file never moves sideways.
    Image3->move(Image3->x(), fileTop);
    LabelZAMDatei->move(LabelZAMDatei->x(), fileTop);
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog empties the stage but touches neither the step counter nor Timer1, so an
    // animation already started goes on from its step.
    FormShow();
}

void TForm4::FormShow()
{
    clearAll();
}

void TForm4::BitBtn1Click()
{
    // With the counter at 0 the next tick performs step 1. The button stays disabled until step
    // 36, and a click from then on starts the new round before lastStep is reached.
    clearAll();
    m_animationsSchritt = 0;
    Timer1->start();
    BitBtn1->setEnabled(false);
}

void TForm4::Timer2Timer()
{
    // Both are toggled on the same tick, so that logo and name blink together.
    Form::toggleShown(Image10);
    Form::toggleShown(Label5);
}

void TForm4::Timer1Timer()
{
    // Counted up before the step is performed: at step 40 performStep sets the counter back to 0,
    // and nothing may change it after that, or the next round would miss step 1.
    ++m_animationsSchritt;
    performStep(m_animationsSchritt);
}

void TForm4::moveFileDown()
{
    // Picture and file name move by the same distance and so stay side by side.
    for (QLabel *file : {Image3, LabelZAMDatei})
        file->move(file->x(), file->y() + fileStep);
}

// Each step changes only what differs from the step before, so the steps build on each other and
// have to run in order from a cleared stage.
void TForm4::performStep(int step)
{
    switch (step) {
    case 1: Image2->show(); break;
    case 2: ImageD[0]->show(); break;
    // Step 3 hides ImageD[0] and shows ImageD[1]; step 6 hides 0 to 3 and shows ImageD[4], the
    // last one.
    case 3: case 4: case 5: case 6:
        // The application's next stage replaces the ones before it.
        for (int i = 0; i < step - 2; ++i)
            ImageD[i]->hide();
        ImageD[step - 2]->show();
        break;
    // Back to the first stage, now with the colour percentages below it.
    case 7:
        CMYKLabel->show();
        ImageD[0]->show();
        for (int i = 1; i < int(ImageD.size()); ++i)
            ImageD[i]->hide();
        break;
    case 8: ImageZeiger->show(); break;
    case 9: RoutingLabel->show(); break;
    case 10: CostContrlLabel->show(); break;
    case 11: ImageZeiger2->show(); break;
    // Steps 12 to 15 swap the two printer pictures twice and end with ImageDruckerNach, which
    // stays until the next round.
    case 12: case 14:
        ImageDruckerVor->show();
        ImageDruckerNach->hide();
        break;
    case 13: case 15:
        ImageDruckerVor->hide();
        ImageDruckerNach->show();
        break;
    case 16: ImageZeigerUnten->show(); break;
    case 17: CountingLabel->show(); break;
    case 18:
        Image3->show();
        LabelZAMDatei->show();
        break;
    case 19:
        // The element type is spelled out because the list mixes QLabel and QFrame pointers, from
        // which none could be deduced.
        for (QWidget *server : std::initializer_list<QWidget *>{Label1, Label4, Panel1, Panel2, Panel3})
            server->show();
        break;
    // Five moves of 35 take the top from 184 to 359, just above the server's upper line at 402.
    case 20: case 21: case 22: case 23: case 24: moveFileDown(); break;
    case 25:
        Image5->show();
        Label3->show();
        break;
    // The arrow blinks once, on, off and on again; with its second appearance the file leaves the
    // server.
    case 26: case 28:
        Image8->show();
        if (step == 28) {
            LabelZAMDatei->hide();
            Image3->hide();
        }
        break;
    case 27: Image8->hide(); break;
    case 29:
        Image9->show();
        Image4->show();
        Label2->show();
        break;
    // Image6 blinks in the same way and then stays until step 35.
    case 30: case 32: Image6->show(); break;
    case 31: Image6->hide(); break;
    case 33:
        Image9->hide();
        Image7->show();
        break;
    case 34: Image7->hide(); break;
    case 35:
        Image8->hide();
        Image6->hide();
        break;
    // Steps 37 to 39 fall to the default and change nothing, so the final picture rests before the
    // restart.
    case 36: BitBtn1->setEnabled(true); break;
    // The restart goes through the click handler, so that a repeated round begins exactly like the
    // first.
    case lastStep: BitBtn1Click(); break;
    default: break;
    }
}
