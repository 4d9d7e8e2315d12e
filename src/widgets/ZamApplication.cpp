/*
 * Catches at notify() the exceptions that event handlers let out, before they reach Qt's event
 * loop.
 */
#include "widgets/ZamApplication.h"

#include "platform/Dialogs.h"
#include "base/Errors.h"

ZamApplication::ZamApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ZamApplication::notify(QObject *receiver, QEvent *event)
{
    // Clauses are tried in order, so the general std::exception stands last.
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort &) {
    } catch (const ZamError &error) {
        dialogs().showMessage(error.message());
    } catch (const std::exception &error) {
        dialogs().showMessage(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
