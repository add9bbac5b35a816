// The failure path of GIORNATA.COM, unchanged: on an EGA (int 10h AX=1A00h does not answer 1Ah)
// it writes its two lines, then waits for one key from its standard input, then ends with status
// 1. This launcher runs it as its child with a watch on int 21h (failure_hooks.S) that counts
// its key reads and its writes, so the wait is seen, not only the text: one key read, after
// every write. The text itself, which comes first in the results, is matched by the test.
#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/exec.h"
#include "tests/dos/vectors.h"

extern "C" {
void failure_dos_hook();
std::uint32_t failure_old_dos;
std::uint16_t failure_key_reads, failure_writes, failure_writes_before_key;
}

int main() {
    if (!child::keep_64k()) return 1;
    failure_old_dos = vectors::get(0x21);
    vectors::set(0x21, vectors::ours(failure_dos_hook));
    const int error = child::run("GIORNATA.COM");
    vectors::set(0x21, failure_old_dos);
    printf("\n");  // after the child's last line, which has no line break
    if (!check::result(error == 0, "EXEC GIORNATA.COM")) {
        printf("  DOS error %d\n", error);
        return check::finish();
    }
    check::result(child::status() == 0x0001, "GIORNATA.COM ended normally with status 1");
    printf("SHOW %d key reads, %d writes, %d of them before the key\n", failure_key_reads, failure_writes,
           failure_writes_before_key);
    check::result(failure_key_reads == 1, "it read one key");
    check::result(failure_writes > 0 && failure_writes_before_key == failure_writes,
                  "it read the key after writing everything, the prompt included");
    return check::finish();
}
