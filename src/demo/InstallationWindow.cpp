/*
 * Plays a mock client installation on a frameless dialog backed by one picture: pressing the
 * button runs the progress bar from 0 to 100, shows a message and then closes the dialog as
 * accepted. Nothing is installed. A timer started in the constructor blinks the hint label
 * independently of the button.
 */
#include "demo/InstallationWindow.h"

#include "demo/DemoLook.h"
#include "platform/Dialogs.h"
#include "demo/DemoPictures.h"
#include "widgets/FormBuilder.h"
#include "widgets/Waits.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form3"));
    setFixedSize(433, 169);
    Form::setDialogFont(this);

    // Created first, so that the widgets added later stack above it; the picture has the dialog's
    // own size.
    Image1 = Form::picture(this, "Image1", Pictures::installerPicture(devicePixelRatioF()), {0, 0});
    Label1 = DemoLook::text(this, "Label1", {130, 38, 290, 44},
                            QStringLiteral("You can also use ZAMClient MSI Package to install ZAMClient on all "
                                           "workstations!"),
                            DemoLook::alarm);
    ProgressBar1 = Form::place<QProgressBar>(this, "ProgressBar1", {130, 96, 290, 18});
    ProgressBar1->setTextVisible(false);
    BitBtn1 = Form::button(this, "BitBtn1", {320, 128, 100, 28}, QStringLiteral("Install >>"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);

    Timer1 = Form::timer(this, "Timer1", 500);
    connect(Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);
    Timer1->start();
}

void TForm3::BitBtn1Click()
{
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    // Both ends are included, so the loop makes 101 passes and the bar is full before the message
    // appears.
    for (int position = 0; position <= 100; ++position) {
        ProgressBar1->setValue(position);
        waitPainting(50);
    }
    dialogs().showMessage(QStringLiteral("Ready! / Fertig!"));
    ProgressBar1->setValue(0);
    accept();
}

void TForm3::Timer1Timer()
{
    Form::toggleShown(Label1);
}
