#include "widgets/FormBuilder.h"

#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace Form {

QLabel *caption(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text)
{
    auto *label = place<QLabel>(parent, name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *value(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    QLabel *label = caption(parent, name, geometry);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel *picture(QWidget *parent, QAnyStringView name, const QPixmap &pixmap, const QPoint &topLeft)
{
    auto *label = place<QLabel>(parent, name, QRect(topLeft, pixmap.deviceIndependentSize().toSize()));
    label->setPixmap(pixmap);
    return label;
}

QPushButton *button(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text)
{
    auto *button = place<QPushButton>(parent, name, geometry);
    button->setText(text);
    fitFontToText(button);
    return button;
}

QPushButton *okButton(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    auto *button = place<QPushButton>(parent, name, geometry);
    button->setIcon(Pictures::okGlyph());
    button->setText(QStringLiteral("OK"));
    button->setDefault(true);
    return button;
}

QPushButton *clickOnlyButton(QWidget *parent, QAnyStringView name, const QRect &geometry)
{
    auto *button = place<QPushButton>(parent, name, geometry);
    button->setAutoDefault(false);
    return button;
}

QToolButton *toolButton(QWidget *parent, QAnyStringView name, const QRect &geometry, const QIcon &icon)
{
    auto *button = place<QToolButton>(parent, name, geometry);
    button->setIcon(icon);
    button->setAutoRaise(true);
    return button;
}

void fitFontToText(QPushButton *button)
{
    shrinkFontToFit(button, button->text(), button->width() - 10);
}

void shrinkFontToFit(QWidget *control, const QString &text, int room, qreal smallest)
{
    QFont font = control->font();
    while (font.pointSizeF() > smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    control->setFont(font);
}

int captionWidth(const QLabel *label)
{
    const QMargins margins = label->contentsMargins();
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) + margins.left() + margins.right()
        + 2 * label->margin();
}

int checkableWidth(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const bool check = qobject_cast<const QCheckBox *>(button);
    const QStyle *style = button->style();
    const int indicator = style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                             &option, button);
    const int spacing = style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                           &option, button);
    return indicator + spacing + QFontMetrics(button->font()).horizontalAdvance(button->text());
}

void moveLeftEdge(QWidget *control, int dx)
{
    control->setGeometry(control->geometry().adjusted(dx, 0, 0, 0));
}

void fitCaptionColumn(const QList<QLabel *> &captions, const QList<QWidget *> &fields, int designWidth,
                      int maxWidth)
{
    if (captions.isEmpty())
        return;
    // A caption that grows keeps a little room before its field.
    constexpr int breathingRoom = 4;
    int width = designWidth;
    for (const QLabel *caption : captions)
        width = std::max(width, captionWidth(caption) + breathingRoom);
    width = std::min(width, maxWidth);
    const int dx = width - captions.first()->width();
    for (QLabel *caption : captions)
        caption->resize(width, caption->height());
    for (QWidget *field : fields)
        moveLeftEdge(field, dx);
}

QTimer *timer(QObject *parent, QAnyStringView name, int interval)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name.toString());
    timer->setInterval(interval);
    return timer;
}

void toggleShown(QWidget *widget)
{
    widget->setVisible(widget->isHidden());
}

void setDialogFont(QWidget *window)
{
    QFont dialogFont = window->font();
    dialogFont.setPointSize(8);
    dialogFont.setStretch(QFont::SemiCondensed);
    window->setFont(dialogFont);
}

void setSilverBackground(QWidget *window)
{
    Pictures::setWindowColour(window, Pictures::silverColour());
}

void setDialogLook(QWidget *window)
{
    setSilverBackground(window);
    setDialogFont(window);
}

} // namespace Form
