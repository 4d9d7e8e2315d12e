#pragma once

#include <QFile>
#include <QString>

// A file that a renderer writes. It is written beside its name first and
// takes the name only when commit() is called: a run that fails leaves no
// half-written file, and an older file of the same name stays as it was.
// close() ends the writing and gives back the file handle, so that a renderer
// can write many files one after the other and let them all take their names
// at the end. Errors are ZamErrors that name the file, or the folder when
// that is missing.
class ReportFile
{
public:
    explicit ReportFile(const QString &fileName);
    // Removes what was written when it never took its name.
    ~ReportFile();
    ReportFile(const ReportFile &) = delete;
    ReportFile &operator=(const ReportFile &) = delete;

    QIODevice &device() { return m_written; }
    // Everything written is on disk, and the file is no longer open.
    void close();
    // Replaces the file of the name by what was written.
    void commit();

private:
    [[noreturn]] void fail(const QString &reason);

    QString m_fileName;
    // The file being written, beside m_fileName.
    QFile m_written;
    bool m_committed = false;
};
