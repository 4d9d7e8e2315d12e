#pragma once

#include "data/SQLZAMUnit.h"
#include "platform/Database.h"

#include <memory>
#include <utility>

// Changes row `id` as it is stored now, not as it was read earlier: `read`
// reads it inside the writers' transaction, `change` changes it (and may write
// further rows in the same transaction), and only the columns that `change`
// changed are written. Whatever another workstation stored meanwhile in the
// other columns stays. Gives the row as the change wrote it; a caller that
// keeps it beyond the change does so through takeWhenStored, since a
// transaction around this one may still fail.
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

// Takes `changed` into `shown`, what a window (or any caller) keeps of a row
// beyond the change, once the change is stored: at once outside a
// transaction, else when the outermost one has committed. After a rollback or
// a failed commit `shown` stays as it was, so that it never holds what the
// database does not. `shown` must outlive that transaction.
template <typename R>
void takeWhenStored(TDatabase &database, R &shown, R changed)
{
    database.whenCommitted([&shown, changed = std::move(changed)] { shown = changed; });
}

// Stores what `edit` changes in `record`, and only that: a column that `edit`
// leaves as it is is not written, even where another workstation changed it
// meanwhile. Gives the record edited; `record` stays as it is.
template <typename R, typename Edit>
R storeEdits(TQuery &q, const R &record, Edit edit)
{
    R edited = record;
    edit(edited);
    saveChanges(q, record, edited);
    return edited;
}

// Stores the edits of a record read earlier and shown to the user since (a
// detail panel, a pair of the routing window) as storeEdits does. The record
// takes them once they are stored (takeWhenStored): a failing edit, or a
// transaction around it that does not commit, leaves it as it was. Gives the
// record.
template <typename R, typename Edit>
const R &saveEdits(TQuery &q, R &record, Edit edit)
{
    takeWhenStored(q.database(), record, storeEdits(q, record, edit));
    return record;
}
