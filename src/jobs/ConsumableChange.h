#pragma once

#include "base/DateTime.h"
#include "data/Records.h"
#include "platform/Query.h"

#include <QString>

// The change of an installed unit for a new one of the same type: the unit
// as it was goes to the used-up units with the removal date and the remark;
// its value account becomes its carry-over, to which the value of what it left
// unused is added; its capacity learns what it really yielded, at its dominant
// coverage (the rated one when nothing was measured); its counters start
// again. The unit and its type are read as they are stored when the change
// runs, in its transaction, so that what was booked on the unit until then
// goes out with it; only the columns the change sets are written. Gives the
// restarted unit; an empty one (id 0), changing nothing, when there is no such
// unit.
TPrinterVBM vbmWechseln(TQuery &q, int unitId, TDateTime ausbauDatum, const QString &bemerkung);
