// A test fixture with a fresh folder of its own under the system's temporary
// folder, removed after the test, and one file path in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempFileTest : public ::testing::Test {
protected:
    // The folder is named after `prefix`, the process and the test; `path`
    // is `fileName` in it (not created).
    TempFileTest(const std::string& prefix, const std::string& fileName)
        : dir(std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          path((dir / fileName).string()) {}

    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes `text` as the whole file at `path`.
    void Put(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    // The whole file at `path`; empty when there is none.
    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    const std::filesystem::path dir;
    const std::string path;
};
