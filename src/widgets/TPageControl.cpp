#include "widgets/TPageControl.h"

#include <QStyleOptionTab>
#include <QTabBar>

#include <algorithm>

namespace {

QSize textSize(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextShowMnemonic, text);
}

// The caption on two lines, broken at the blank that makes the wider line
// the narrowest; a caption without a blank stays on one line.
QString brokenCaption(const QFontMetrics &metrics, const QString &caption)
{
    QString best = caption;
    int bestWidth = textSize(metrics, caption).width();
    for (qsizetype blank = caption.indexOf(u' '); blank >= 0; blank = caption.indexOf(u' ', blank + 1)) {
        const QString lines = caption.left(blank) + u'\n' + caption.mid(blank + 1);
        const int width = textSize(metrics, lines).width();
        if (width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}

class CaptionTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

    bool broken = false;

    // The tabs measure their captions again.
    void refresh()
    {
        for (int i = 0; i < count(); ++i)
            setTabText(i, tabText(i));
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        if (!broken)
            return size;
        const QFontMetrics metrics(font());
        const QString caption = tabText(index);
        const QSize oneLine = textSize(metrics, caption), twoLines = textSize(metrics, brokenCaption(metrics, caption));
        // Every tab of the bar takes the height of two lines.
        return {size.width() - oneLine.width() + twoLines.width(),
                size.height() - oneLine.height() + textSize(metrics, QStringLiteral("x\nx")).height()};
    }

    void initStyleOption(QStyleOptionTab *option, int index) const override
    {
        QTabBar::initStyleOption(option, index);
        // The whole caption, not one that was cut to the tab's width.
        if (broken)
            option->text = brokenCaption(QFontMetrics(font()), tabText(index));
    }
};

} // namespace

TPageControl::TPageControl(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new CaptionTabBar(this));
}

void TPageControl::setCaptionsBroken(bool broken)
{
    auto *bar = static_cast<CaptionTabBar *>(tabBar());
    if (bar->broken == broken)
        return;
    bar->broken = broken;
    bar->refresh();
}

bool TPageControl::captionsBroken() const
{
    return static_cast<const CaptionTabBar *>(tabBar())->broken;
}
