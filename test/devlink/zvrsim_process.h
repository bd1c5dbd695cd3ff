// The zvrsim program (or another stand-in of sim/, by name) as a child process for real-time runs over a
// pseudo-terminal: started with its options, its device path read from the
// first line it prints, ended with SIGTERM. It is looked for next to the
// running program (every program of the build lands in one directory).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace link_test {

class zvrsim_process {
public:
    explicit zvrsim_process(const std::vector<std::string>& options, const std::string& name = "zvrsim") {
        std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
        if (!std::filesystem::exists(program)) throw std::runtime_error(program + " is not built");
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        std::vector<std::string> args{program};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (failed) {
            ::close(out[0]);
            throw std::runtime_error("cannot start " + program);
        }
        output_ = fdopen(out[0], "r");
        char line[256] = {};
        if (!output_ || !std::fgets(line, sizeof line, output_)) throw std::runtime_error(name + " printed no device");
        path_ = line;
        while (!path_.empty() && (path_.back() == '\n' || path_.back() == '\r')) path_.pop_back();
    }
    ~zvrsim_process() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        if (output_) std::fclose(output_);
    }
    zvrsim_process(const zvrsim_process&) = delete;
    zvrsim_process& operator=(const zvrsim_process&) = delete;

    const std::string& device_path() const { return path_; }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    std::string path_;
};

}  // namespace link_test
