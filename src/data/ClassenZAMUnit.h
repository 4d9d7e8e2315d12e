#pragma once

// The record classes, the unit-level variables, the conversions, the paper
// arithmetic and the SQL value forms that every window uses.
#include "Records.h"
#include "UnitVariables.h"
#include "NumberFormat.h"
#include "Conversions.h"
#include "PaperArithmetic.h"
#include "SqlForms.h"
