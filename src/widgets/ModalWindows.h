#pragma once

#include <functional>

class QDialog;

// Every window that the program shows modally goes through showModal(), so
// that tests can stand in for the user: a test installs a handler that looks
// at the window, perhaps works it, and returns its result at once.
using ModalHandler = std::function<int(QDialog &window)>;

// Runs the window's own event loop (or the installed handler) and gives its result.
int showModal(QDialog &window);
// Installs a handler (none: the window's own event loop) and gives back the one it replaces.
ModalHandler setModalHandler(ModalHandler handler);
