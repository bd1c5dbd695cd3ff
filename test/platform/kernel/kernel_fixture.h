// The fixture of the kernel tests: a fresh prefix (ZVR_PREFIX) in a temporary
// directory for each test, with drive C: made, and the current drive and
// directories back at C:\ before and after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/journal.h"
#include "platform/kernel/dos_path.h"

class kernel_test : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/zvr-kernel-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        prefix = name;
        ::setenv("ZVR_PREFIX", name, 1);
        std::filesystem::create_directories(prefix + "/drive_c");
        win::detail::reset_dos_directories();
        win::journal::clear();
    }

    void TearDown() override {
        win::detail::reset_dos_directories();
        ::unsetenv("ZVR_PREFIX");
        std::error_code ec;
        std::filesystem::remove_all(prefix, ec);
    }

    // Host paths below the prefix ("drive_c/ZVR").
    std::string host(const std::string& below) const { return prefix + "/" + below; }

    void make_dir(const std::string& below) const { std::filesystem::create_directories(host(below)); }

    void write_file(const std::string& below, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(host(below)).parent_path());
        std::ofstream(host(below), std::ios::binary) << bytes;
    }

    std::string read_file(const std::string& below) const {
        std::ifstream in(host(below), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Gives a drive letter a directory below the prefix, made here.
    void map_drive(char letter, const std::string& below) const {
        make_dir(below);
        std::ofstream(host("drives"), std::ios::app) << letter << "=" << host(below) << "\n";
    }

    std::string prefix;
};
