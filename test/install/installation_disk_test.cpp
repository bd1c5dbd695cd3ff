// The built installation disk installed end to end: the expanded files are
// the built ones byte for byte, WIN.INI and the desktop entries point at
// them, and the installed ZVR7100 starts from the installed tree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "test/install/install_fixture.h"

namespace install_test {
namespace {

class installation_disk : public installer_fixture {
protected:
    const fs::path disk = INSTALLATION_DISK;
    const fs::path built = std::string(INSTALLATION_DISK) + "_files";

    static std::string whole(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts the installed program as its desktop entry does; whether it is
    // still running after a few seconds (it failed at once when it could not
    // load its libraries). The program is ended afterwards.
    bool runs_from_installed_tree(const std::string& program) const {
        pid_t pid = fork();
        if (pid == 0) {
            ::setenv("ZVR_PREFIX", temp->path().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::unsetenv("LD_LIBRARY_PATH");
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        for (int i = 0; i < 30; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return true;
    }
};

TEST_F(installation_disk, installs_and_the_installed_program_runs) {
    ASSERT_TRUE(fs::exists(disk / "zvr7100.ex_")) << "the installation disk is built";
    for (const auto& name : split_list(g_source_list_text)) fs::copy_file(disk / name, host("disk/" + name));
    at(20, [] { press(104); });
    run_installer();

    for (const auto& name : split_list(g_source_list_text)) {
        std::string installed = installed_name(name);
        EXPECT_TRUE(whole(host("drive_c/ZVR/" + installed)) == whole(built / installed)) << installed;
    }
    EXPECT_EQ(ini_value(), "C:\\ZVR");
    std::string program = host("drive_c/ZVR/zvr7100.exe");
    EXPECT_NE(read("xdg/applications/zvr-7100/zvr7100.desktop")
                  .find("Exec=env ZVR_PREFIX=\"" + temp->path() + "\" \"" + program + "\"\n"),
              std::string::npos);
    EXPECT_TRUE(runs_from_installed_tree(program));
}

}  // namespace
}  // namespace install_test
