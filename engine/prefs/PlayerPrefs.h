#pragma once
// The player's integer preferences: progress, currencies, switches. Kept in memory and written to
// "prefs.json" in the data folder only on Save() or Flush().
//
// The app calls PlayerPrefs::Flush() when it exits and when its window loses focus, as a phone writes its
// store when the app goes to the background; the game itself calls Save() where it wants the values on disk.
// The file is read at the first call of any operation (and again after DataFolder::Set).
#include <filesystem>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when anything changed since it was read or last written; true when the file now holds
    // the values (also when there was nothing to write).
    static bool Save();
    // The app's hook at exit and on focus loss; the same write as Save().
    static bool Flush();

    static std::filesystem::path Path();
};

} // namespace engine
