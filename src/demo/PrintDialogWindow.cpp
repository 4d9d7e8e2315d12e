/*
 * Shows a mock print dialog: a frameless window of fixed size whose picture supplies the frame,
 * with real labels and an OK button laid over it. The constructor builds everything and starts a
 * timer that blinks the coloured panel. OK just closes the dialog as accepted; nothing is printed.
 */
#include "demo/PrintDialogWindow.h"

#include "demo/DemoLook.h"
#include "demo/DemoPictures.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form2"));
    setFixedSize(389, 233);
    Form::setDialogFont(this);

    Image1 = Form::picture(this, "Image1", Pictures::printDialogPicture(devicePixelRatioF()), {0, 0});
    Label1 = Form::caption(this, "Label1", {72, 56, 44, 16}, QStringLiteral("Name:"));
    // A label, framed and whitened to look like an input field; the user can't edit it.
    Label2 = Form::caption(this, "Label2", {118, 52, 252, 22}, QStringLiteral("Printer Name One          "));
    Label2->setFrameShape(QFrame::StyledPanel);
    Label2->setFrameShadow(QFrame::Sunken);
    Label2->setIndent(4);
    Pictures::setWindowColour(Label2, Qt::white);

    Panel1 = Form::place<QFrame>(this, "Panel1", {18, 104, 353, 76});
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Pictures::setWindowColour(Panel1, QColor(0xff, 0xf4, 0xb8));
    // The three lines are children of the panel, so their positions count from its corner: Label5
    // at (10, 50) lies at (28, 154) in the dialog.
    Label3 = DemoLook::text(Panel1, "Label3", {10, 6, 333, 20}, QStringLiteral("Work by all manufacturers !"),
                            DemoLook::alarm, 14);
    Label4 = DemoLook::text(Panel1, "Label4", {10, 28, 333, 20}, QStringLiteral("Local or Network !"), DemoLook::alarm,
                            14);
    Label5 = DemoLook::text(Panel1, "Label5", {10, 50, 333, 20}, QStringLiteral("All Printerlanguages !"),
                            DemoLook::alarm, 14);

    BitBtn1 = Form::place<QPushButton>(this, "BitBtn1", {286, 194, 88, 28});
    BitBtn1->setText(QStringLiteral("OK"));
    BitBtn1->setIcon(Pictures::okGlyph());
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);

    Timer1 = Form::timer(this, "Timer1", 300);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    Timer1->start();
}

void TForm2::BitBtn1Click()
{
    accept();
}

void TForm2::Timer1Timer()
{
    // Hiding the panel hides its child labels too, so one call blinks all three lines together.
    Form::toggleShown(Panel1);
}
