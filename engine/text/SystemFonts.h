#pragma once
// The fonts installed on the system, as fontconfig knows them: a font the assets folder lacks is looked up
// here by its file name, so the game draws with the fonts a desktop program would find, wherever they are.
#include <filesystem>
#include <string_view>

namespace engine {

class SystemFonts {
public:
    // The installed font file of that name (no folder), or empty when fontconfig knows none.
    static std::filesystem::path Find(std::string_view fileName);
    // Starts reading fontconfig's view of the system on a thread of its own, so the first Find (the first
    // text drawn) need not wait for it; a program calls it early, while its window is still being made.
    static void ReadAhead();
};

} // namespace engine
