#pragma once

#include "data/SQLZAMUnit.h"
#include "platform/Database.h"

#include <memory>

// Changes row `id` as it is stored now, not as it was read earlier: `read`
// reads it inside the writers' transaction, `change` changes it (and may write
// further rows in the same transaction), and only the columns that `change`
// changed are written. Whatever another workstation stored meanwhile in the
// other columns stays. Gives the row as it is stored afterwards.
template <typename R, typename Change>
R changeStoredRow(TQuery &q, std::unique_ptr<R> (*read)(TQuery &, int), int id, Change change)
{
    Transaction transaction(q.database());
    const std::unique_ptr<R> stored = read(q, id);
    R changed = *stored;
    change(changed);
    saveChanges(q, *stored, changed);
    transaction.commit();
    return changed;
}

// Stores what `edit` changes in a record read earlier and shown to the user
// since (a detail panel, a pair of the routing window), and only that: a
// column the user left as shown is not written, even where another
// workstation changed it meanwhile. The record then holds the changes. A
// failing edit stores nothing and leaves the record as it was.
template <typename R, typename Edit>
const R &saveEdits(TQuery &q, R &record, Edit edit)
{
    R edited = record;
    edit(edited);
    saveChanges(q, record, edited);
    record = std::move(edited);
    return record;
}
