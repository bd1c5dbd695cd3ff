// libFuzzer's once-per-process hook, built into every fuzz target: the
// platform is set up before the first input.
#include "fuzz/fuzz_platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::set_up_platform();
    return 0;
}
