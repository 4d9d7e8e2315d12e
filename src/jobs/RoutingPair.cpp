#include "jobs/RoutingPair.h"

#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "platform/Database.h"

RoutingPair::RoutingPair()
    : m_printer(std::make_unique<TZAMPrinter>())
    , m_user(std::make_unique<TUser>())
    , m_link(std::make_unique<TRouting>())
{
}

RoutingPair::~RoutingPair() = default;

void RoutingPair::choose(TQuery &q, int printerId, int userId)
{
    m_printer = getPrinter(q, printerId);
    m_user = getUser(q, userId);
    m_link = getRouting(q, 0, m_printer->id, m_user->id);
}

void RoutingPair::chooseAgain(TQuery &q)
{
    choose(q, m_printer->id, m_user->id);
}

void RoutingPair::save(TQuery &q, bool nurGuenstigsteDrucker, const Values &values)
{
    const auto setValues = [&values](TRouting &link) {
        link.kostenLimit = values.kostenLimit;
        link.proSeite = values.proSeite;
        link.minSeiten = values.minSeiten;
        link.maxSeiten = values.maxSeiten;
    };
    // The user and the link as the pair was read: only what the window
    // changes is stored, and both together.
    Transaction transaction(q.database());
    saveEdits(q, *m_user, [nurGuenstigsteDrucker](TUser &u) { u.nurGuenstigsteDrucker = nurGuenstigsteDrucker; });
    if (!hasLink()) {
        if (!values.allZero()) {
            // A copy: the pair has a link only once it is stored.
            TRouting link = *m_link;
            setValues(link);
            link.userId = m_user->id;
            link.printerId = m_printer->id;
            saveRouting(q, link, true);
        }
    } else if (values.allZero()) {
        deleteRoutings(q, m_printer->id, m_user->id);
    } else {
        saveEdits(q, *m_link, setValues);
    }
    transaction.commit();
    // After a deletion the link's id is gone; a later save must insert anew.
    chooseAgain(q);
}

void RoutingPair::deleteLink(TQuery &q)
{
    if (!hasLink())
        return;
    deleteRoutings(q, m_printer->id, m_user->id);
    chooseAgain(q);
}

void RoutingPair::deleteAllLinks(TQuery &q)
{
    deleteAlleRoutings(q);
    chooseAgain(q);
}
