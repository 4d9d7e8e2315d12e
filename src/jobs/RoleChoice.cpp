#include "jobs/RoleChoice.h"

RoleControls roleControls(const TVBMRolle &rolle)
{
    RoleControls c;
    c.black = rolle.black;
    c.cyan = rolle.cyan;
    c.yellow = rolle.yellow;
    c.magenta = rolle.magenta;
    if (rolle.toner && rolle.drum) {
        c.item = 0;
        c.mitDrum = true;
        return c;
    }
    const bool kinds[] = {rolle.toner, rolle.tinte, rolle.drum, rolle.heizung, rolle.sonstige};
    for (int item = 0; item < 5; ++item)
        if (kinds[item])
            c.item = item;
    return c;
}
