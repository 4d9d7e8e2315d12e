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
