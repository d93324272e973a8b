/*
 * Drives the static SerializeSystem inside the fixture's temporary folder. A save with an
 * untouched store logs its path but creates no file, and neither does a read; a save after
 * SetString does. Reopen comes before the final GetString, so the lookup is made on the reopened
 * store.
 */
#include "core/SerializeSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "tests/support/TempDataFolder.h"

namespace {

using SerializeSystemTest = TempDataFolder;

TEST_F(SerializeSystemTest, WritingLogsThePathAndWritesOnlyChangedValues) {
    const std::filesystem::path file = dir / "lic_a.txt";
    engine::LogCapture log;
    SerializeSystem::Serialize(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SERIALIZING: WRITING   file: " + file.string()));
    EXPECT_FALSE(std::filesystem::exists(file)); // nothing changed, nothing written

    SerializeSystem::Store().SetString("k", "v");
    SerializeSystem::Serialize(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SERIALIZING: READING   file: "));
    EXPECT_FALSE(std::filesystem::exists(file));
    SerializeSystem::Serialize(true);
    EXPECT_TRUE(std::filesystem::exists(file));
    Reopen();
    EXPECT_EQ(SerializeSystem::Store().GetString("k"), "v");
}

} // namespace
