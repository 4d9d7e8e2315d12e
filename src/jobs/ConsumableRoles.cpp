/*
 * Classifies a role by its colour flags and finds the coverage that decides a colour unit's wear.
 */
#include "jobs/ConsumableRoles.h"

bool istDreiFarben(const TVBMRolle &rolle)
{
    return rolle.cyan && rolle.yellow && rolle.magenta && !rolle.black;
}

bool istVierFarben(const TVBMRolle &rolle)
{
    return rolle.cyan && rolle.yellow && rolle.magenta && rolle.black;
}

bool hatFarbe(const TVBMRolle &rolle)
{
    return rolle.black || rolle.cyan || rolle.yellow || rolle.magenta;
}

std::optional<double> strictlyLargest(std::initializer_list<double> values)
{
    std::optional<double> largest;
    bool tie = false;
    for (double value : values) {
        // A new largest value clears an earlier tie: 5, 5, 7 gives 7, while 7, 7, 5 gives none.
        if (!largest || value > *largest) {
            largest = value;
            tie = false;
        } else if (value == *largest) {
            tie = true;
        }
    }
    return tie ? std::nullopt : largest;
}

double dominantCoverage(bool vierFarben, double black, double cyan, double yellow, double magenta)
{
    // Without four colours, black 90 beside 10, 20 and 5 is ignored and the result is 20.
    return (vierFarben ? strictlyLargest({black, cyan, yellow, magenta}) : strictlyLargest({cyan, yellow, magenta}))
        .value_or(0);
}
