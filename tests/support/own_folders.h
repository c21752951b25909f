#pragma once

#include "tests/support/temporary_folder.h"

// Gives a test program, and the programs it starts, configuration and cache
// folders of their own for as long as it lives: nothing that Qt or a library
// stores or reads there reaches the user's own folders or another test's.
// Each test runs as a program of its own under CTest, so each has its own.
class OwnFolders {
public:
    OwnFolders();

private:
    TemporaryFolder root_;
};
