#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

// Qt's file dialog reads its last folder, history, view, columns and places
// from a store that every Qt program of the user shares: as it is made, as its
// own widgets are made (where they take the place of the system's dialog, as
// it shows), and it writes them there as it goes. The program keeps nothing
// between runs, so each of those steps happens while a guard lives: then the
// dialog neither reads what other programs or earlier runs left nor stores
// anything, and the store stays as they left it.
class QtDialogStateGuard {
public:
    QtDialogStateGuard();
#ifdef _WIN32
    ~QtDialogStateGuard();
#else
    ~QtDialogStateGuard() = default; // what it points elsewhere stays so: the program stores nothing
#endif
    QtDialogStateGuard(const QtDialogStateGuard&) = delete;
    QtDialogStateGuard& operator=(const QtDialogStateGuard&) = delete;

#ifdef _WIN32
private:
    HKEY emptyKey_ = nullptr; // what the user's key is for this program meanwhile; none when another guard's is, or it could not be made
#endif
};
