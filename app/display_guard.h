#pragma once

#include <QString>

namespace quorvel::app {

// Watches QApplication connect to the display. Where no display can be opened, Qt prints a
// wall of messages and aborts; instead the program says in one line what is wrong and what to
// do, and ends with status 1. Qt's messages on the way are held back until the connection is
// made, then passed on as usual.
class DisplayGuard {
public:
    // `display`: the display named on the command line, if any.
    explicit DisplayGuard(const QString& display);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace quorvel::app
