#pragma once

// "zam-analyser --set-db-password": reads the database password from the
// terminal without echo (asked twice), or one line from standard input when
// that is not a terminal, and stores it. Returns the exit code.
int runSetDbPasswordCommand();
