#pragma once

// The record classes, the unit-level variables, the conversions, the paper
// arithmetic and the SQL value forms that every window uses.
#include "data/Records.h"
#include "data/UnitVariables.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/PaperArithmetic.h"
#include "data/SqlForms.h"
