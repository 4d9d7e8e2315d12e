/*
 * Shows a splash with two texts and an animation while the program connects. Each show event
 * centres the window, sets the texts and starts the animation's timer; every tick advances m_frame
 * and asks for a repaint, and paintEvent draws the picture for that number. Stopping the animation
 * puts it back on its resting frame.
 */
#include "mainwindow/ConnectUnit.h"

#include "settings/INIUnit.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

// Time between two frames, so one full round takes frameCount() times 110 ms.
constexpr int frameInterval = 110; // ms
constexpr int textPointSize = 14;

// A large bold label on the splash picture.
QLabel *splashLabel(QWidget *parent, QAnyStringView name, const QRect &geometry, Qt::Alignment alignment)
{
    QLabel *label = Form::caption(parent, name, geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x1f, 0x3a, 0x5f));
    label->setPalette(palette);
    return label;
}

// The text at the large size, smaller where a language's text is longer than the line.
void showLarge(QLabel *label, const QString &text)
{
    // The size is set back first because FormShow runs on each show and an earlier fit may have
    // left the font smaller; fitting then starts from 14 points again.
    QFont font = label->font();
    font.setPointSize(textPointSize);
    label->setFont(font);
    label->setText(text);
    Form::shrinkFontToFit(label, text, label->width(), 8);
}

} // namespace

TAnimate::TAnimate(QWidget *parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_frame(stopFrame())
{
    m_timer->setInterval(frameInterval);
    connect(m_timer, &QTimer::timeout, this, &TAnimate::nextFrame);
}

void TAnimate::start()
{
    m_timer->start();
}

void TAnimate::stop()
{
    m_timer->stop();
    m_frame = stopFrame();
    update();
}

bool TAnimate::isActive() const
{
    return m_timer->isActive();
}

int TAnimate::frameCount()
{
    return Pictures::computerSearchFrameCount;
}

int TAnimate::stopFrame()
{
    return 8;
}

QSize TAnimate::sizeHint() const
{
    return Pictures::computerSearchSize;
}

void TAnimate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture = Pictures::computerSearchFrame(m_frame, devicePixelRatioF());
    // Size in logical pixels, the unit of width() and height(), so the picture is centred on
    // scaled screens too.
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
}

void TAnimate::nextFrame()
{
    // Frames count from 1: the last one gives remainder 0 and wraps to 1, whereas adding before
    // taking the remainder would yield a frame 0.
    m_frame = m_frame % frameCount() + 1;
    update();
}

TConnectForm::TConnectForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus)
{
    // It only tells; the user works with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("ConnectForm"));
    // Fixed before the children are made, since the splash picture and the mark's area below are
    // computed from size().
    setFixedSize(465, 141);
    Form::setSilverBackground(this);

    Image1 = Form::picture(this, "Image1", Pictures::splashPicture(size(), devicePixelRatioF()), {0, 0});
    Label3 = splashLabel(this, "Label3", {16, 8, 433, 28}, Qt::AlignLeft);
    Animate1 = Form::place<TAnimate>(this, "Animate1",
                                     QRect(QPoint((width() - Pictures::computerSearchSize.width()) / 2, 38),
                                           Pictures::computerSearchSize));
    // Below the animation and above the product's mark in the lower right corner.
    const int markTop = Pictures::splashMarkArea(size()).top();
    Label4 = splashLabel(this, "Label4", {16, 88, 433, markTop - 1 - 88}, Qt::AlignHCenter);
}

void TConnectForm::FormShow()
{
    showLarge(Label3, MSG_CONNECTINGTODB.str());
    showLarge(Label4, MSG_PLEASEWAIT.str());
    Animate1->start();
}

void TConnectForm::showEvent(QShowEvent *event)
{
    // Subtracting the window's own centre turns the screen's centre into a top left corner: on an
    // available width of 1920 starting at 0, 959 - 232 puts the left edge at 727.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
    QWidget::showEvent(event);
}
