/*
 * Measures the time and the memory growth of a piece of work and formats the results as text.
 * Times are collected in seconds and summed up by their median; memory is read from Linux's
 * /proc/self.
 */
#include "Measure.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <malloc.h>

double Timings::time(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    const double s = timer.nsecsElapsed() / 1e9;
    m_seconds.push_back(s);
    return s;
}

double Timings::median() const
{
    // The :: picks the free function, which the member of the same name hides here.
    return ::median(m_seconds);
}

// Sorts its own copy, so the caller's order stays. For 3, 1, 2, 10 the result is (2 + 3) / 2 =
// 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

// A line "Name:   123 kB" of /proc/self/status, in bytes; -1 when missing.
qint64 statusBytes(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The number is in kB, so 123 becomes 125952 bytes.
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Sets the peak resident memory back to the memory resident now.
bool resetPeak()
{
    // Linux takes a written 5 as the order to reset VmHWM.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

qint64 peakMemoryGrowth(const std::function<void()> &work)
{
    // Memory freed before but kept by the allocator would hide the growth.
    malloc_trim(0);
    const bool reset = resetPeak();
    const qint64 before = statusBytes("VmRSS");
    work();
    const qint64 peak = statusBytes("VmHWM");
    // Without the reset the peak could stem from earlier work, so no figure is given.
    if (!reset || before < 0 || peak < 0)
        return -1;
    return std::max<qint64>(0, peak - before);
}

QString seconds(double s)
{
    return QString::number(s, 'f', 3) + QStringLiteral(" s");
}

QString ratio(double r)
{
    return QString::number(r, 'f', 2);
}

QString mebibytes(qint64 bytes)
{
    return bytes < 0 ? QStringLiteral("?") : QString::number(bytes / 1048576.0, 'f', 1) + QStringLiteral(" MiB");
}
