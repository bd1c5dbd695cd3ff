// The fixture of the kernel tests: a fresh prefix (ZVR_PREFIX) in a temporary
// directory for each test, with drive C: made, and the current drive and
// directories back at C:\ before and after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/journal.h"
#include "platform/kernel/files/dos_path.h"
#include "platform/testing/driver.h"

class kernel_test : public ::testing::Test {
protected:
    void SetUp() override {
        temp.emplace();
        prefix = temp->path();
        std::filesystem::create_directories(prefix + "/drive_c");
        win::detail::reset_dos_directories();
        win::journal::clear();
    }

    void TearDown() override {
        win::detail::reset_dos_directories();
        temp.reset();
    }

    // Host paths below the prefix ("drive_c/ZVR").
    std::string host(const std::string& below) const { return temp->host(below); }

    void make_dir(const std::string& below) const { std::filesystem::create_directories(host(below)); }
    void write_file(const std::string& below, const std::string& bytes) const { temp->write_file(below, bytes); }
    std::string read_file(const std::string& below) const { return temp->read_file(below); }

    // Gives a drive letter a directory below the prefix, made here.
    void map_drive(char letter, const std::string& below) const {
        make_dir(below);
        std::ofstream(host("drives"), std::ios::app) << letter << "=" << host(below) << "\n";
    }

    std::optional<win::testing::temp_prefix> temp;  // made fresh for each test
    std::string prefix;
};
