#pragma once

#include <QString>
#include <functional>
#include <vector>

// Wall times of repeated runs, and their median.
class Timings
{
public:
    // Runs `work` once and keeps its time in seconds.
    double time(const std::function<void()> &work);
    void add(double seconds) { m_seconds.push_back(seconds); }
    double median() const;
    bool empty() const { return m_seconds.empty(); }

private:
    std::vector<double> m_seconds;
};

double median(std::vector<double> values);

// The growth of the process's resident memory while `work` runs, at its
// peak, in bytes; -1 where the system cannot tell.
qint64 peakMemoryGrowth(const std::function<void()> &work);

QString seconds(double s);
QString ratio(double r);
QString mebibytes(qint64 bytes);
