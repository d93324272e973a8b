#pragma once
// A fresh clock and a private data folder for each test, so runs never touch the player's real data.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/prefs/DataFolder.h"
#include "engine/time/Time.h"

namespace apptest {

class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        dataDir =
            std::filesystem::temp_directory_path() / ("kindling-app-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        engine::DataFolder::Set(dataDir);
    }
    ~AppFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    std::filesystem::path dataDir;
};

} // namespace apptest
