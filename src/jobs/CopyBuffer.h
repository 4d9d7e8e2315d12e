#pragma once

// The copy buffer of the element tree. Copy fills it with the ids of the
// selected nodes, which must all be of one kind that can move (computers,
// printers, users, buildings or rooms); Move gives every buffered element the
// selected node as its new parent. The buffer stays filled across moves and
// rebuilds until the next copy replaces it; an element deleted meanwhile
// leaves it.

#include "data/ElementArt.h"
#include "jobs/TreeShape.h"

#include <QList>
#include <QString>

class TQuery;

class CopyBuffer
{
public:
    enum class Copy { copied, kindsDiffer, cannotMove };
    enum class Move { moved, bufferEmpty, cannotBeAssigned };

    // Replaces the buffer by the elements of the selected nodes, in their
    // order; any refusal (nothing selected, kinds that differ, a kind that
    // cannot move) leaves it empty.
    Copy copy(const QList<TreeElement> &selected);

    // Gives every buffered element the target as its parent and stores it,
    // all of them or none: a computer or printer a room or cost centre, a
    // user a user group, a building a location, a room a building. Every other
    // column keeps its stored value. An id whose element is gone meanwhile
    // changes no row.
    Move moveTo(TQuery &q, TreeElement target) const;

    // Lets go of the elements whose rows are gone, after a deletion: a new
    // element takes the lowest free id, and a move must not take it along in
    // place of the deleted one. Without any left the buffer is empty.
    void forgetDeleted(TQuery &q);

    bool isEmpty() const { return m_art == eaKeine; }
    // The kind of the buffered elements (elementArtNormalisieren: every
    // printer image counts as a printer); eaKeine while the buffer is empty.
    int art() const { return m_art; }
    const QList<int> &ids() const { return m_ids; }

private:
    int m_art = eaKeine;
    QList<int> m_ids;
};

// The message that the buffered elements of a kind cannot be placed under the
// chosen node: the kind's name and MSG_ELEMENTCANNOTBEASSIGNED.
QString cannotBeAssignedText(int art);
