#pragma once

#include <QSaveFile>
#include <QString>

// A file that a renderer writes. It takes its name only when commit() has
// written it whole: a run that fails leaves no half-written file, and an older
// file of the same name stays as it was. Errors are ZamErrors that name the
// file, or the folder when that is missing.
class ReportFile
{
public:
    explicit ReportFile(const QString &fileName);

    QIODevice &device() { return m_file; }
    void commit();

private:
    [[noreturn]] void fail();

    QSaveFile m_file;
};
