#pragma once

class QWidget;

// Lets the shortcuts of a window's enabled actions work wherever the focus is
// in the window. A control may take a key as its own otherwise: under the key
// bindings of X11 desktops a line edit takes Ctrl+E (end of line) and Ctrl+U
// (delete the line), and the menu item with that shortcut does nothing while
// the edit has the focus.
void menuShortcutsFirst(QWidget *window);
