/*
 * An event filter on the viewport of an item view judges each press by whether an item lies under
 * it, and keeps the verdict in a flag so that the moves and the release that follow share the fate
 * of their press.
 */
#include "widgets/EmptySpaceClicks.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

class EmptySpaceClickFilter : public QObject
{
public:
    explicit EmptySpaceClickFilter(QAbstractItemView *view) : QObject(view), m_view(view) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            m_swallowing = !m_view->indexAt(pos).isValid();
            return m_swallowing;
        }
        case QEvent::MouseMove:
            return m_swallowing;
        case QEvent::MouseButtonRelease: {
            // Read before the reset, so the release that ends a swallowed press is swallowed too.
            // buttons() holds what is still down: with a second button held, the flag stays set.
            const bool swallow = m_swallowing;
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                m_swallowing = false;
            return swallow;
        }
        default:
            return false;
        }
    }

private:
    QAbstractItemView *m_view;
    bool m_swallowing = false;
};

} // namespace

void ignoreClicksInEmptySpace(QAbstractItemView *view)
{
    // Filters run last installed first: this one before any the window has.
    view->viewport()->installEventFilter(new EmptySpaceClickFilter(view));
}
