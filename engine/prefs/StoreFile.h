#pragma once
// The file behind a store: one JSON object, read whole and written whole.
// Writes are atomic (write "<file>.tmp", flush, fsync, rename), so a crash mid-write leaves the previous
// file as it was. A file that cannot be read or parsed is set aside as "<file>.corrupt-<n>" (lowest free n,
// never overwriting an earlier one) so nothing the player stored is lost by starting afresh.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class StoreFile {
public:
    enum class LoadResult {
        Loaded,   // object holds the file's contents
        Missing,  // no file yet; object is empty
        SetAside, // the file was bad and has been moved away; object is empty
        Unsafe,   // the file was bad and could not be moved away; object is empty and the file must not be
                  // written over
    };

    static LoadResult Load(const std::filesystem::path& file, nlohmann::json& object);
    // Creates the folder when needed. False on failure, with why in error; the old file then stands.
    static bool Write(const std::filesystem::path& file, const nlohmann::json& object, std::string& error);
    // Moves file to the lowest free "<file>.corrupt-<n>"; false (logged) when it cannot.
    static bool SetAside(const std::filesystem::path& file, std::filesystem::path& movedTo);
};

} // namespace engine
