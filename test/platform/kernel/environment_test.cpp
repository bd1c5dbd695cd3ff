// The DOS environment: the process environment, names in upper case.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/kernel/environment.h"

namespace {

TEST(kernel_environment, reads_the_process_environment_by_upper_case_name) {
    ::setenv("ZVRPATH", "C:\\ZVR", 1);
    EXPECT_EQ(win::get_dos_environment("ZVRPATH"), "C:\\ZVR");
    EXPECT_EQ(win::get_dos_environment("zvrpath"), "C:\\ZVR");
    ::unsetenv("ZVRPATH");
    EXPECT_FALSE(win::get_dos_environment("ZVRPATH"));
    EXPECT_FALSE(win::get_dos_environment(""));
    EXPECT_FALSE(win::get_dos_environment(nullptr));
}

}  // namespace
