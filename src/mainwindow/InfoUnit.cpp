/*
 * Builds a fixed-size about dialog in its constructor: the controls are placed once at set
 * coordinates with their texts and colours, and nothing is recomputed afterwards. The version
 * comes from a macro and the date from the compilation, so both are settled when the program is
 * built. The one signal connected here is the button's, which closes the dialog as accepted.
 */
#include "mainwindow/InfoUnit.h"

#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#ifndef ZAM_VERSION
// Used when the build passes no ZAM_VERSION of its own.
#define ZAM_VERSION "0.0"
#endif

namespace {

// The day this file was compiled, as day.month.year.
QString buildDate()
{
    // __DATE__ has English month names, hence the C locale, and pads a one-digit day with a second
    // space, which simplified() removes to match the single space in the format. Day 5 is then
    // written as 05.
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TInfoForm::TInfoForm(QWidget *parent)
    : QDialog(parent, Form::toolWindow)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(371, 308);
    Pictures::setWindowColour(this, Pictures::creamColour());

    Image1 = Form::picture(this, "Image1", Pictures::logoPicture(64, devicePixelRatioF()), {12, 12});

    Label1 = Form::caption(this, "Label1", {88, 12, 271, 24}, QStringLiteral("Zamolin Server Analyser"));
    QFont title = Label1->font();
    title.setPointSize(13);
    title.setBold(true);
    Label1->setFont(title);

    Label6 = Form::caption(this, "Label6", {88, 36, 271, 18}, QStringLiteral("ZAM is only for NT based OS !"));
    QPalette warning = Label6->palette();
    warning.setColor(QPalette::WindowText, QColor(0x9c, 0x2b, 0x23));
    Label6->setPalette(warning);

    Label2 = Form::caption(this, "Label2", {88, 58, 60, 18}, QStringLiteral("Version: "));
    Label4 = Form::caption(this, "Label4", {150, 58, 209, 18}, QStringLiteral(ZAM_VERSION));
    Label3 = Form::caption(this, "Label3", {88, 76, 60, 18}, QStringLiteral("Date:"));
    Label5 = Form::caption(this, "Label5", {150, 76, 209, 18}, buildDate());

    Image2 = Form::picture(this, "Image2", Pictures::aboutPicture(devicePixelRatioF()), {12, 104});

    Panel1 = Form::place<QFrame>(this, "Panel1", {12, 170, 347, 88});
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Pictures::setWindowColour(Panel1, Qt::white);
    // Placed relative to Panel1, not to the dialog: 10 + 327 leaves 10 of the panel's 347 pixels
    // free on the right.
    Label7 = Form::caption(Panel1, "Label7", {10, 6, 327, 76},
                           QStringLiteral("Zamolin Software\n"
                                          "Print cost control for the whole organisation\n"
                                          "Support: support@zamolin.example\n"
                                          "Web: www.zamolin.example"));
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    BitBtn1 = Form::okButton(this, "BitBtn1", {12, 268, 347, 30});
    connect(BitBtn1, &QPushButton::clicked, this, &TInfoForm::BitBtn1Click);
}

void TInfoForm::BitBtn1Click()
{
    accept();
}
