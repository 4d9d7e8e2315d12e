#pragma once

class QAbstractItemView;

// Makes a mouse press in the empty space of an item view (below its last
// item) change nothing: the view neither clears its selection nor starts a
// rubber band, and the press, its moves and its release reach no one else, so
// the view's selection and what the window shows for it stay together. The
// context menu event that a right press brings still comes.
void ignoreClicksInEmptySpace(QAbstractItemView *view);
