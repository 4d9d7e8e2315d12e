#pragma once

#include "base/DateTime.h"
#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <functional>

class TQuery;

// What the demonstration database holds: which SQL form, which random
// sequence, how many stored outputs and over which period.
struct DemoOptions
{
    DatabaseKind kind = DatabaseKind::Access;
    quint32 seed = 1;
    // Print jobs stored as outputs (table O); jobs of the virtual printer and
    // printer detections come on top and leave no output row.
    int outputs = 5000;
    // The first day of the history; the organisation is set up that morning.
    TDateTime start = encodeDate(2025, 6, 2);
    int months = 18;
};

// Told the outputs stored so far and the total, now and then.
using DemoProgress = std::function<void(int stored, int total)>;

// Why a database cannot hold the history of `options`, empty when it can: the
// history, with the prices of its consumables that date from before its
// start, must lie between the first and the last day a database stores
// (firstStorableDay, lastStorableDay).
QString whyDemoHistoryDoesNotFit(const DemoOptions &options);

// Fills a freshly created database, opened on `q`, with a believable
// organisation (locations, buildings, rooms, cost centres, user groups and
// users with their computers, manufacturers, printers, a consumable catalogue
// and the units installed in each printer) and then feeds print jobs through
// the job intake, so that outputs, wear, retired units and accounts are what
// the program itself books. The same options give the same rows; every row is
// stamped with the history's own time, never with the time of the run. Throws
// ZamError for a history that does not fit (whyDemoHistoryDoesNotFit).
void fillDemoDatabase(TQuery &q, const DemoOptions &options, const DemoProgress &progress = {});

// Creates the database in the kind of `options` (as createDatabase does) and
// fills it; a file takes its name only once it is full. False, with `error`
// set, on failure; what was made is removed then, and a history that does
// not fit is refused before anything is made.
bool generateDemoDatabase(const DatabaseLocation &location, const DemoOptions &options, QString *error = nullptr,
                          const DemoProgress &progress = {});
