#pragma once

// Shows the busy cursor over every window of the program while it lives: for
// work that holds up the event loop longer than a moment, such as a load, a
// Save As or a search of a large image. Putting it up lets the events already
// waiting through, which may do anything, even load another image: the work
// reads what it needs after.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
