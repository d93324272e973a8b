#include "engine/text/SystemFonts.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::SystemFonts;
namespace fs = std::filesystem;

namespace {

TEST(SystemFonts, FindsInstalledFontsByFileNameOnly) {
    // As the game starts: the read begun ahead (twice over, as a second start would) serves the look-ups.
    SystemFonts::ReadAhead();
    SystemFonts::ReadAhead();
    for (const char* name : {"DejaVuSans.ttf", "wqy-microhei.ttc"}) {
        const fs::path found = SystemFonts::Find(name);
        EXPECT_EQ(found.filename(), name);
        EXPECT_TRUE(found.is_absolute()) << found;
        EXPECT_TRUE(fs::is_regular_file(found)) << found;
    }
    // A folder in the name is never searched for, nor is a name no installed font has.
    for (const char* name : {"", "Nowhere.ttf", "dejavu/DejaVuSans.ttf", "DejaVuSans", "/DejaVuSans.ttf"})
        EXPECT_TRUE(SystemFonts::Find(name).empty()) << name;
    // Asked for again once the look-ups have begun, it changes nothing.
    SystemFonts::ReadAhead();
    EXPECT_EQ(SystemFonts::Find("DejaVuSans.ttf").filename(), "DejaVuSans.ttf");
}

} // namespace
