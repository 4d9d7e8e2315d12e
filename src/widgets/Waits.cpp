#include "widgets/Waits.h"

#include <QEventLoop>
#include <QTimer>

namespace {

WaitHandler &currentHandler()
{
    static WaitHandler handler;
    return handler;
}

} // namespace

void waitPainting(int milliseconds)
{
    if (const WaitHandler &handler = currentHandler()) {
        handler(milliseconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Mouse, keyboard and close requests wait until the pause is over.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

WaitHandler setWaitHandler(WaitHandler handler)
{
    std::swap(currentHandler(), handler);
    return handler;
}
