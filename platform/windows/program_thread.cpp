// The program's thread: whichever way a thread is made (CreateThread, or winpthreads under
// std::thread), what its x87 starts with is not ours to rely on, so it is set before body runs.
#include "platform/windows/program_thread.h"

#include <thread>

void x87_extended_precision() {
    const unsigned short control = 0x037F;
    asm volatile("fldcw %0" : : "m"(control));
}

int run_program_thread(int (*body)()) {
    int status = 0;
    std::thread cpu([&] {
        x87_extended_precision();
        status = body();
    });
    cpu.join();
    return status;
}
