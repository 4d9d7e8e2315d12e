#pragma once

#include "data/Records.h"
#include "jobs/UnitFigures.h"

#include <QStringList>
#include <optional>

// How the role controls of the printer details window stand for a role row:
// a kind item (0 toner, 1 ink, 2 drum, 3 fuser, 4 other), a with-drum box for
// toner, and four colour boxes.
struct RoleControls
{
    std::optional<int> item; // none: the item stays as it was
    bool mitDrum = false;
    bool black = false, cyan = false, yellow = false, magenta = false;
};

// The controls that show a role: toner with drum is item 0 with the drum box;
// otherwise the last of toner, ink, drum, fuser and other that the role has.
RoleControls roleControls(const TVBMRolle &rolle);

// The role flags that the controls choose: the colours of the four boxes and
// the kind of the item (none for -1); toner takes the drum from the with-drum
// box. Two of cyan, yellow and magenta make all three; black with one colour
// is black alone, black with two or three colours is all four.
TVBMRolle roleChoice(int item, bool mitDrum, bool black, bool cyan, bool yellow, bool magenta);

// Whether a unit of the role cannot go into the printer: its colour, fuser or
// other place is taken (the OK pictures of the last slot walk; two places for
// others), or it has a colour that a black-only printer cannot take.
bool installationRefused(const TVBMRolle &rolle, const std::array<bool, slotCount> &ok, bool farbDrucker);

// The line that a search for `text` finds, or -1: the first line from the one
// below the selected line (from line 0 when line 0 or no line is selected)
// whose text holds `text`, letters a to z compared as capitals; an empty text
// finds nothing, and the search does not wrap to the top.
int searchLine(const QStringList &lines, int selected, const QString &text);
