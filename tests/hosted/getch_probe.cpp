// A tiny program for the getch tests: prompts, waits for one key, then tells what it got and
// how the terminal was left.
#include <cstdio>

#include <termios.h>
#include <unistd.h>

#include "platform/runtime.h"

int main() {
    printf("Press any key to halt:");  // no newline: getch must flush it
    const int key = getch();
    termios t{};
    const bool tty = tcgetattr(STDIN_FILENO, &t) == 0;
    printf("\nkey=%d tty=%d icanon=%d echo=%d\n", key, tty ? 1 : 0, (t.c_lflag & ICANON) ? 1 : 0,
           (t.c_lflag & ECHO) ? 1 : 0);
    return 0;
}
