// GoogleTest's main for the Windows build: the cases run on a thread started as the machine
// starts the program's main, so what they prove holds where the program runs.
#include <gtest/gtest.h>

#include "platform/windows/program_thread.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return run_program_thread([] { return RUN_ALL_TESTS(); });
}
