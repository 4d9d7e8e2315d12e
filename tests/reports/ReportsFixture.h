#pragma once

// Report routines on a small database in a temporary working folder, with the
// delivered English texts, the logo, A4 as the reference size and a clock
// that stands still at 15.06.2024 10:00:00.

#include "TestFixture.h"

#include "base/DateTime.h"
#include "data/Records.h"
#include "platform/ReportWriter.h"

#include <QObject>
#include <QStringList>
#include <functional>

class QUrl;

class ReportsFixture
{
public:
    ReportsFixture();
    ~ReportsFixture();

    TQuery &query() { return db.query(); }

    // Records what `print` draws in one run of the writer.
    static ReportRecording record(const std::function<void(ReportWriter &report)> &print);

    TestDatabase db;
    ScopedClock clock;
};

inline TDateTime fixtureNow()
{
    return encodeDateTime(2024, 6, 15, 10, 0, 0);
}

// The body lines of a recording (texts at the left margin), each as
// "<page>/<line> <text>", with "*" after the line number for a bold one. The
// line is the number on the frame's grid, from 1 below the header.
QStringList bodyLines(const ReportRecording &recording);
// The tree images of a recording as "<page>/<line> L<level> #<image>"; other
// pictures (the logo) are left out.
QStringList treeIcons(const ReportRecording &recording);
// The texts printed at a position (header, footer) as "<page> <text>".
QStringList placedTexts(const ReportRecording &recording);

// The texts of a recording that a reader cannot read whole, as "<page> <text>":
// those set narrower than 70 % of their width or running past the right margin
// of the page, as every renderer places them.
QStringList unreadableTexts(const ReportRecording &recording);

// "<page>/<line>[*] " + the blanks of `level` + text, as bodyLines gives it.
QString zeile(int page, int line, int level, const QString &text, bool bold = false);
QString icon(int page, int line, int level, int image);

// Stands in for the desktop while it lives: records the files it is asked to
// open, relative to the working folder.
class FileOpener : public QObject
{
    Q_OBJECT

public:
    FileOpener();
    ~FileOpener() override;

    QStringList opened;

public slots:
    void open(const QUrl &url);
};

// The text of a PDF file as pdftotext reads it.
QString pdfText(const QString &fileName);
