#include "mainwindow/InfoUnit.h"

#include "widgets/Pictures.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#ifndef ZAM_VERSION
#define ZAM_VERSION "0.0"
#endif

namespace {

// The day this file was compiled, as day.month.year.
QString buildDate()
{
    const QDate date = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QLabel *infoLabel(const QString &name, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLabel *pictureLabel(const QString &name, const QPixmap &picture, const QPoint &at, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setGeometry(QRect(at, picture.deviceIndependentSize().toSize()));
    return label;
}

} // namespace

TInfoForm::TInfoForm(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("InfoForm"));
    setWindowTitle(QStringLiteral("Info"));
    setFixedSize(371, 308);
    Pictures::setWindowColour(this, Pictures::creamColour());

    Image1 = pictureLabel(QStringLiteral("Image1"), Pictures::logoPicture(64, devicePixelRatioF()), {12, 12}, this);

    Label1 = infoLabel(QStringLiteral("Label1"), QStringLiteral("Zamolin Server Analyser"), {88, 12, 271, 24}, this);
    QFont title = Label1->font();
    title.setPointSize(13);
    title.setBold(true);
    Label1->setFont(title);

    Label6 = infoLabel(QStringLiteral("Label6"), QStringLiteral("ZAM is only for NT based OS !"), {88, 36, 271, 18}, this);
    QPalette warning = Label6->palette();
    warning.setColor(QPalette::WindowText, QColor(0x9c, 0x2b, 0x23));
    Label6->setPalette(warning);

    Label2 = infoLabel(QStringLiteral("Label2"), QStringLiteral("Version: "), {88, 58, 60, 18}, this);
    Label4 = infoLabel(QStringLiteral("Label4"), QStringLiteral(ZAM_VERSION), {150, 58, 209, 18}, this);
    Label3 = infoLabel(QStringLiteral("Label3"), QStringLiteral("Date:"), {88, 76, 60, 18}, this);
    Label5 = infoLabel(QStringLiteral("Label5"), buildDate(), {150, 76, 209, 18}, this);

    Image2 = pictureLabel(QStringLiteral("Image2"), Pictures::aboutPicture(devicePixelRatioF()), {12, 104}, this);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(12, 170, 347, 88);
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Pictures::setWindowColour(Panel1, Qt::white);
    Label7 = infoLabel(QStringLiteral("Label7"),
                       QStringLiteral("Zamolin Software\n"
                                      "Print cost control for the whole organisation\n"
                                      "Support: support@zamolin.example\n"
                                      "Web: www.zamolin.example"),
                       {10, 6, 327, 76}, Panel1);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    BitBtn1 = new QPushButton(Pictures::okGlyph(), QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(12, 268, 347, 30);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TInfoForm::BitBtn1Click);
}

void TInfoForm::BitBtn1Click()
{
    accept();
}
