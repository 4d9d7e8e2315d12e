#pragma once

#include "data/Records.h"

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
