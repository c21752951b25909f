// Runs the tests that need no application object of the suite's own, each
// program with configuration and cache folders of its own.
#include "tests/support/own_folders.h"

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const OwnFolders folders;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
