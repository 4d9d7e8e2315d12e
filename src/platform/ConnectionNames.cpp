/*
 * Appends a process-wide atomic count to the prefix, so names stay distinct.
 */
#include "platform/ConnectionNames.h"

#include <QAtomicInteger>

QString newConnectionName(const QString &prefix)
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}
