// The main of every test program: the game installed once, as the program's host does it, then the tests.
#include "shell/GameStartup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    gnorp::installGame();
    return RUN_ALL_TESTS();
}
