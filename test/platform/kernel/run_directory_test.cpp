// Where a program run from a folder starts, and whether another copy runs.
#include <fstream>

#include "kernel_fixture.h"
#include "platform/kernel/files/directory.h"
#include "platform/kernel/files/run_directory.h"
#include "platform/kernel/instance.h"

namespace {

using kernel_run_directory = kernel_test;

TEST_F(kernel_run_directory, a_host_folder_is_named_by_the_drive_that_holds_it) {
    make_dir("floppy/disk1");
    make_dir("drive_c/ZVR");
    std::ofstream(host("drives")) << "A=" << host("floppy") << "\n";
    EXPECT_EQ(win::dos_path_of_host(host("drive_c/ZVR")), "C:\\ZVR");
    EXPECT_EQ(win::dos_path_of_host(host("drive_c")), "C:\\");
    EXPECT_EQ(win::dos_path_of_host(host("floppy/disk1")), "A:\\disk1");
    EXPECT_EQ(win::dos_path_of_host(host("floppy/../drive_c/ZVR")), "C:\\ZVR");
    EXPECT_FALSE(win::dos_path_of_host("/usr/bin"));
    EXPECT_FALSE(win::dos_path_of_host(host("elsewhere")));
}

// The test program lives in the build tree, which no drive holds.
TEST_F(kernel_run_directory, a_program_outside_every_drive_starts_in_c_root) {
    EXPECT_EQ(win::start_in_run_directory(), "C:\\");
    EXPECT_EQ(win::start_directory(), "C:\\");
}

TEST_F(kernel_run_directory, the_first_copy_of_a_module_holds_it_and_a_second_sees_the_first) {
    EXPECT_EQ(win::previous_instance("RINGTEST"), 0);
    EXPECT_NE(win::previous_instance("RINGTEST"), 0);
    EXPECT_EQ(win::previous_instance("OTHER"), 0);
}

}  // namespace
