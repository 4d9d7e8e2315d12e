#pragma once

#include "AnalysisFigures.h"

class OutputsTab;
class TZAMMainForm;

// The outputs analysis as the user waits for it: a location chosen in the
// tree (shaped by locations and their printers), Show clicked on the outputs
// tab, until the results are shown.
class OutputsTabRun
{
public:
    OutputsTabRun(TZAMMainForm &window, int location);

    struct Show
    {
        double seconds = 0; // from the click to the results
        AnalysisFigures figures;
    };
    Show show();
    // The list of the outputs that Show reads before it walks them: its time,
    // and the growth of the resident memory while it is read.
    double listSeconds();
    qint64 listMemory();
    qint64 showMemory();

private:
    void readList();

    TZAMMainForm &m_window;
    OutputsTab &m_tab;
    int m_location;
    QString m_node;
};
