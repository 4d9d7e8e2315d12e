/*
 * Runs dialogs through one replaceable handler, or their own exec() while none is installed.
 */
#include "widgets/ModalWindows.h"

#include <QDialog>

namespace {

ModalHandler &currentHandler()
{
    static ModalHandler handler;
    return handler;
}

} // namespace

int showModal(QDialog &window)
{
    if (const ModalHandler &handler = currentHandler())
        return handler(window);
    return window.exec();
}

ModalHandler setModalHandler(ModalHandler handler)
{
    // After the swap the parameter holds the former handler, which the caller can install again.
    std::swap(currentHandler(), handler);
    return handler;
}
