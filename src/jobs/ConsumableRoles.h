#pragma once

#include "data/Records.h"

#include <initializer_list>
#include <optional>

// Three-colour role: cyan, yellow and magenta, no black.
bool istDreiFarben(const TVBMRolle &rolle);
// Four-colour role: black, cyan, yellow and magenta.
bool istVierFarben(const TVBMRolle &rolle);
bool hatFarbe(const TVBMRolle &rolle);

// The value that is strictly larger than all others, if there is one; ties
// and an empty list give none.
std::optional<double> strictlyLargest(std::initializer_list<double> values);

// The coverage by which a three- or four-colour unit is worn: the strictly
// largest of its colours (black counts in four colours only); 0 on a tie.
double dominantCoverage(bool vierFarben, double black, double cyan, double yellow, double magenta);
