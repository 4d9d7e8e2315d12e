#pragma once

#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <vector>

// The deletion of many selected tree nodes by the main window's Delete (the
// question answered Yes), from the click to the rebuilt tree, each run on a
// fresh copy of the database made beside it (on the same disk, whose commits
// the user waits for, or on the same server), and beside it the same rows
// deleted by plain SQL in one transaction.
struct DeletionFigures
{
    QString what;
    double seconds = 0;   // the window's, median
    double reference = 0; // plain SQL, median
};

std::vector<DeletionFigures> measureDeletions(const DatabaseLocation &database, DatabaseKind kind, int repeat);
