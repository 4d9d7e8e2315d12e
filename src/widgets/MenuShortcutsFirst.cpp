#include "widgets/MenuShortcutsFirst.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace {

class MenuShortcutsFilter : public QObject
{
public:
    explicit MenuShortcutsFilter(QWidget *window) : QObject(window), m_window(window) {}

protected:
    // The control with the focus is asked first whether it wants the key
    // (ShortcutOverride); for a shortcut of the window it is not asked.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()
            || static_cast<QWidget *>(watched)->window() != m_window
            || !isShortcutOfWindow(static_cast<QKeyEvent *>(event)->keyCombination()))
            return false;
        event->ignore();
        return true;
    }

private:
    bool isShortcutOfWindow(QKeyCombination keys) const
    {
        const QKeySequence pressed(keys);
        const QList<QAction *> actions = m_window->findChildren<QAction *>();
        return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction *action) {
            return action->isEnabled() && action->shortcuts().contains(pressed);
        });
    }

    QWidget *m_window;
};

} // namespace

void menuShortcutsFirst(QWidget *window)
{
    // The focus may be in any control of the window, so the application's
    // events are watched; the filter goes with the window.
    qApp->installEventFilter(new MenuShortcutsFilter(window));
}
