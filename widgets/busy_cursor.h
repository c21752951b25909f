#pragma once

// Shows the busy cursor over every window of the program while it lives: for
// work that holds up the event loop longer than a moment, such as a load, a
// Save As or a search of a large image. Putting it up runs no event, so
// nothing else happens before the work or during it.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
