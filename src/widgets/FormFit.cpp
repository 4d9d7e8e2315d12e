// Fitting the texts of a language into a window's design.

#include "widgets/FormBuilder.h"

#include "widgets/TPageControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>

namespace Form {

namespace {

// The font that the control had before its first fit, kept with it: every
// fit starts from it, so a shorter text gets it back.
QFont designFont(QWidget *control)
{
    static constexpr char key[] = "designFont";
    QVariant kept = control->property(key);
    if (!kept.isValid()) {
        kept = control->font();
        control->setProperty(key, kept);
    }
    return kept.value<QFont>();
}

// The width that a label's text has: its contents without margin and indent,
// left of what lies inside it.
int textRoom(const QLabel *label)
{
    QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? QFontMetrics(label->font()).horizontalAdvance(u'x') / 2 : 0;
    if (label->alignment() & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (label->alignment() & Qt::AlignRight)
        room.setRight(room.right() - indent);
    for (const QWidget *inside : label->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        room.setRight(std::min(room.right(), inside->x() - 1));
    return room.width();
}

// Boxes, check boxes and radio buttons, the control itself or inside it,
// with their own fonts again; a box first, as what it holds takes its font.
void restoreFonts(QWidget *control)
{
    if (qobject_cast<QGroupBox *>(control))
        control->setFont(designFont(control));
    QList<QAbstractButton *> buttons = control->findChildren<QAbstractButton *>();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        buttons << button;
    for (QAbstractButton *button : buttons) {
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            button->setFont(designFont(button));
    }
}

// The title of a box stands in the box's top edge, a little in from its ends.
constexpr int titleMargins = 16;

int titleWidth(const QGroupBox *box)
{
    return QFontMetrics(box->font()).horizontalAdvance(box->title()) + titleMargins;
}

// A box whose title is wider than the box gets a smaller font for it; what
// the box holds keeps the size of font it has.
void fitTitle(QGroupBox *box)
{
    if (titleWidth(box) <= box->width())
        return;
    for (QWidget *inside : box->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QFont own = inside->font();
        own.setPointSizeF(own.pointSizeF());
        inside->setFont(own);
    }
    shrinkFontToFit(box, box->title(), box->width() - titleMargins);
}

// What a control needs beside others in a row.
int neededWidth(const QWidget *control)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return std::max(checkableWidth(button), button->sizeHint().width());
    return std::max(control->sizeHint().width(), control->minimumSizeHint().width());
}

// Every text that the window shows, each with the control that shows it.
QString textsOf(const QWidget *window)
{
    QString texts;
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        QString text;
        if (const auto *label = qobject_cast<const QLabel *>(control))
            text = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            text = button->text();
        else if (const auto *box = qobject_cast<const QGroupBox *>(control))
            text = box->title();
        else if (const auto *tabs = qobject_cast<const QTabBar *>(control))
            for (int tab = 0; tab < tabs->count(); ++tab)
                text += tabs->tabText(tab) + u'|';
        else
            continue;
        texts += QString::number(quintptr(control), 16) + u':' + text + u'\n';
    }
    return texts;
}

// Runs the fit when a watched container is asked for its layout and the
// window's texts differ from those of the last fit; with the same texts the
// fit would change nothing.
class TextChangeWatcher : public QObject
{
public:
    TextChangeWatcher(const QList<QWidget *> &containers, std::function<void()> fit)
        : QObject(containers.first()), m_containers(containers), m_fit(std::move(fit))
    {
        for (QWidget *container : m_containers)
            container->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            QString texts = textsOf(m_containers.first());
            if (texts != m_fitted) {
                m_fit();
                m_fitted = std::move(texts);
            }
            // One fit serves every text changed so far; the containers place
            // their controls themselves and have no other use for the
            // requests.
            for (QWidget *container : m_containers)
                QCoreApplication::removePostedEvents(container, QEvent::LayoutRequest);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QWidget *> m_containers;
    std::function<void()> m_fit;
    QString m_fitted;
};

} // namespace

void fitFontToText(QPushButton *button)
{
    // The button's frame and padding around its text, and the room between
    // its glyph and its text.
    constexpr int buttonMargins = 16, glyphSpacing = 4;
    button->setFont(designFont(button));
    const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + glyphSpacing;
    shrinkFontToFit(button, button->text(), button->width() - glyph - buttonMargins);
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
    return label->width() - textRoom(label) + QFontMetrics(label->font()).horizontalAdvance(label->text());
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
    for (QLabel *caption : captions) {
        const int grown = width - caption->width();
        caption->resize(width, caption->height());
        for (QWidget *inside : caption->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            inside->move(inside->x() + grown, inside->y());
    }
    for (QWidget *field : fields)
        moveLeftEdge(field, dx);
}

void shareRow(QWidget *first, const QList<QWidget *> &second, int left, int width, int gap, int designFirstWidth)
{
    restoreFonts(first);
    for (QWidget *control : second)
        restoreFonts(control);
    const int room = width - gap;
    const int need1 = neededWidth(first);
    int need2 = 0;
    for (const QWidget *control : second)
        need2 = std::max(need2, neededWidth(control));
    const int width1 = need1 + need2 <= room ? std::clamp(designFirstWidth, need1, room - need2)
                                             : room * need1 / (need1 + need2);
    first->setGeometry(left, first->y(), width1, first->height());
    for (QWidget *control : second)
        control->setGeometry(left + width1 + gap, control->y(), room - width1, control->height());
}

void fitLine(QLabel *label)
{
    label->setFont(designFont(label));
    shrinkFontToFit(label, label->text(), textRoom(label));
}

void shrinkCheckables(QWidget *window)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(button) && !qobject_cast<QRadioButton *>(button))
            continue;
        restoreFonts(button);
        const int indicator = checkableWidth(button) - QFontMetrics(button->font()).horizontalAdvance(button->text());
        shrinkFontToFit(button, button->text(), button->width() - indicator);
    }
}

void fitTabs(QTabWidget *tabs)
{
    // A slightly smaller font first; where the captions are still too
    // wide, they break onto two lines, and only then the font gets smaller
    // still.
    constexpr qreal readable = 7, smallest = 6;
    QTabBar *bar = tabs->tabBar();
    auto *pages = qobject_cast<TPageControl *>(tabs);
    const auto shrink = [bar, tabs](qreal downTo) {
        QFont font = bar->font();
        while (font.pointSizeF() > downTo && bar->sizeHint().width() > tabs->width()) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            bar->setFont(font);
        }
    };
    if (pages)
        pages->setCaptionsBroken(false);
    bar->setFont(designFont(bar));
    shrink(pages ? readable : smallest);
    if (!pages || bar->sizeHint().width() <= tabs->width())
        return;
    pages->setCaptionsBroken(true);
    bar->setFont(designFont(bar));
    shrink(smallest);
}

void fitFixedTexts(QWidget *window)
{
    const QList<QGroupBox *> boxes = window->findChildren<QGroupBox *>();
    for (QGroupBox *box : boxes)
        box->setFont(designFont(box));
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->pixmap().isNull() && !label->wordWrap() && !label->text().contains(u'\n'))
            fitLine(label);
    }
    for (QPushButton *button : window->findChildren<QPushButton *>())
        fitFontToText(button);
    shrinkCheckables(window);
    for (QGroupBox *box : boxes)
        fitTitle(box);
}

void fitOnTextChanges(const QList<QWidget *> &containers, std::function<void()> fit)
{
    if (!containers.isEmpty())
        new TextChangeWatcher(containers, std::move(fit));
}

} // namespace Form
