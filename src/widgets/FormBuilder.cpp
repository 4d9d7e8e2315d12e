/*
 * Makes named controls at fixed places and gives windows their common font and background. The
 * widget makers start from place(), directly or through caption(), and then add what their kind of
 * control needs. The parent must exist first, as it owns the result.
 */
#include "widgets/FormBuilder.h"

#include "widgets/Pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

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
    // The size is in device-independent pixels: a pixmap of 64 x 64 with a device pixel ratio of 2
    // gets a label of 32 x 32.
    auto *label = place<QLabel>(parent, name, QRect(topLeft, pixmap.deviceIndependentSize().toSize()));
    label->setPixmap(pixmap);
    return label;
}

QPushButton *button(QWidget *parent, QAnyStringView name, const QRect &geometry, const QString &text)
{
    auto *button = place<QPushButton>(parent, name, geometry);
    button->setText(text);
    // Comes last because the fit reads the button's text and width; a caller that sets another
    // text later has to call it again.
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

QTimer *timer(QObject *parent, QAnyStringView name, int interval)
{
    // A timer is no widget and has no geometry, so place() cannot make it.
    auto *timer = new QTimer(parent);
    timer->setObjectName(name.toString());
    timer->setInterval(interval);
    return timer;
}

void toggleShown(QWidget *widget)
{
    // isHidden() tells the widget's own state, while isVisible() is also false when a parent is
    // hidden; with the latter, a beat in a window that is not on screen would show the control
    // each time instead of alternating.
    widget->setVisible(widget->isHidden());
}

void setDialogFont(QWidget *window)
{
    // Starts from a copy of the window's font, so the family and weight stay and only size and
    // stretch change.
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
