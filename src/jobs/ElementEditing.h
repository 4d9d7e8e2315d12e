#pragma once

// What the New and Delete commands of the element tree do, apart from the
// window: where a new element belongs, its insertion, and the deletion of the
// elements of the selected nodes.

#include "jobs/TreeShape.h"
#include "data/ElementArt.h"

#include <QList>
#include <QString>
#include <functional>

class TQuery;

// Where a new element of a kind belongs in a tree shape.
struct NewElementPlace
{
    // The kind of node under which it belongs, looked up from the selection;
    // eaKeine when it takes no parent in this shape (its reference stays 0,
    // which the writer stores as the catch-all row 1).
    int parentKind = eaKeine;
    // Whether the shape has a place for its node: under the parent's node when
    // the lookup finds one, at the top level when it needs none.
    bool shown = false;
};

NewElementPlace newElementPlace(int kind, TreeShape shape);

// Inserts a new element of a kind named MSG_NEW, its reference of
// `parentKind` set to `parentId` (a parent of 0 is the catch-all row 1), and
// makes it the current element of its kind. Gives the text of its node.
QString insertNewElement(TQuery &q, int kind, int parentKind, int parentId);

// Deletes the elements in the order given, each with everything that hangs on
// it, all in one transaction. An element with id 1 is a catch-all row and
// stays, except an output; elements of other images are passed over.
// `progress` hears after each element how many are done. An error ends the
// walk and reaches the caller; nothing is deleted then.
void deleteElements(TQuery &q, const QList<TreeElement> &elements, const std::function<void(int done)> &progress = {});
