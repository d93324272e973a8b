#pragma once
// A throw-away assets folder for loader tests: files written into it are what Resources finds by name
// until it goes, when the loader is pointed back where it was.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"

class TempAssets {
public:
    TempAssets() : previousRoot(engine::Resources::Root()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kindling-scene-XXXXXX").string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::Resources::SetRoot(root);
    }
    ~TempAssets() {
        engine::Resources::SetRoot(previousRoot);
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::path file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root;

private:
    std::filesystem::path previousRoot;
};
