#pragma once

#include "data/Records.h"

#include <memory>

class TQuery;

// The routing link of one printer and one user as the routing window edits
// it: the printer, the user and their link (id 0 while the pair has none).
class RoutingPair
{
public:
    RoutingPair();
    ~RoutingPair();

    // Reads the printer, the user and the link between them; an id of 0
    // gives an empty element.
    void choose(TQuery &q, int printerId, int userId);

    const TZAMPrinter &printer() const { return *m_printer; }
    const TUser &user() const { return *m_user; }
    const TRouting &link() const { return *m_link; }
    bool hasLink() const { return m_link->id >= 1; }
    // Both a printer and a user were chosen.
    bool isComplete() const { return m_printer->id >= 1 && m_user->id >= 1; }

    struct Values
    {
        double kostenLimit = 0;
        bool proSeite = false;
        int minSeiten = 0;
        int maxSeiten = 0;
        bool allZero() const { return kostenLimit == 0 && minSeiten == 0 && maxSeiten == 0; }
    };

    // Stores the user's flag and the link's values: a pair without a link
    // gets one unless all values are zero; all zero deletes an existing link.
    // The pair is read again afterwards, so the link reflects what is stored;
    // a save that fails leaves the pair as it was.
    void save(TQuery &q, bool nurGuenstigsteDrucker, const Values &values);
    // Deletes the pair's link, when it has one, and reads the pair again.
    void deleteLink(TQuery &q);
    // Deletes every link of every pair and reads the pair again.
    void deleteAllLinks(TQuery &q);

private:
    void chooseAgain(TQuery &q);

    std::unique_ptr<TZAMPrinter> m_printer;
    std::unique_ptr<TUser> m_user;
    std::unique_ptr<TRouting> m_link;
};
