#pragma once
// A fresh data folder for each test, removed afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kindling-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::DataFolder::Set(dir);
    }
    void TearDown() override {
        engine::PlayerPrefs::Save(); // so the next folder switch has nothing to carry over
        engine::DataFolder::Set({});
        std::filesystem::remove_all(dir);
    }

    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Makes the stores read their files again, as a new run of the game would.
    void Reopen() { engine::DataFolder::Set(dir); }

    std::filesystem::path dir;
};
