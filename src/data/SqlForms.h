#pragma once

#include "base/DateTime.h"

#include <QString>

// How dates, numbers and Booleans are written into a statement. Each form
// follows the database kind (isMSSQLServer) at the time of the call.

// The Access date literal of a date range bound: #12/31/2005#.
QString dateToAccessSQL(TDateTime d);
// Access: d in the pattern fmt. MS SQL Server: "dd.mm.yyyy hh:nn:ss" for a pattern
// of 12 characters or more, else "dd.mm.yyyy". A date at or before the zero
// date is written as 1 January 1970.
QString dateToSQL(const QString &fmt, TDateTime d);
// Access: "1,5"; MS SQL Server: "1.5".
QString floatToSQL(double x);
// Access: -1 or 0; MS SQL Server: 1 or 0.
QString boolToSQL(bool b);
