#pragma once
// Where the player's data lives: preferences, the file-backed store and anything else written at run time.
// Default: $XDG_DATA_HOME/kindling, else $HOME/.local/share/kindling; the app sets it from --data-dir.
// Nothing is created here but by CheckUsable: the stores create the folder when they first write.
#include <filesystem>
#include <string>

namespace engine {

class DataFolder {
public:
    // An empty path goes back to the default.
    static void Set(const std::filesystem::path& path);
    static std::filesystem::path Get();
    // The folder the environment names, whatever Set said.
    static std::filesystem::path Default();
    // Changes with every Set, so a store that read its file from the old folder knows to read again.
    static int Generation();
    // Whether files can be written in the folder: it is made when missing, and a file is written, flushed
    // and removed. False with why in reason (a file in its place, no permission, a read-only or full disk).
    static bool CheckUsable(std::string& reason);
};

} // namespace engine
