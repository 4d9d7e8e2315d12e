#pragma once

#include "base/DateTime.h"
#include "data/Records.h"
#include "platform/Query.h"

#include <QString>

// The change of an installed unit for a new one of the same type: the unit
// as it was goes to the used-up units with the removal date and the remark;
// its value account becomes its carry-over, to which the value of what it left
// unused is added; its capacity learns what it really yielded; its counters
// start again. `coverage` is the unit's dominant coverage, the rated one when
// nothing was measured. Stored as one transaction; `unit` holds the restarted
// unit afterwards.
void vbmWechseln(TQuery &q, const TVBM &vbm, TPrinterVBM &unit, double coverage, TDateTime ausbauDatum,
                 const QString &bemerkung);
