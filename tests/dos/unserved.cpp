// A DOS function the boot loader does not serve (int 21h AH=2Ah, the date): the loader must end
// the run with a message that names it, not return as if it had answered.
#include "platform/dos/boot.h"
#include "platform/runtime.h"

int main() {
    printf("asking the date\n");
    REGPACK r = dos::initregs();
    r.r_ax = 0x2A00;
    dos::intcall(0x21, &r);
    printf("FAIL the loader returned from a function it does not serve\n");
    return 1;
}
