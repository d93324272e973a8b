#pragma once
// The kindling command line. Options are "--name value" or "--name=value"; anything else is refused.
// To add an option: a field in Options and a row in the table in CommandLine.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CommandLine {
public:
    struct Options {
        bool headless = false;
        int frames = -1;                // -1: until the game quits
        float frameTime = 1.0f / 60.0f; // seconds per headless frame
        std::string dataDir;            // empty: the default data folder
        std::string assetsDir;          // empty: the assets folder the executable finds (Resources)
        std::optional<std::uint32_t> seed;
        std::string level;     // a level to play headless instead of the game: its asset name
        std::string moves;     // the level's move script, "x,z,DIR[,steps];..."
        int stepLimit = 6000;  // fixed steps the level may run in all
        int windowWidth = 540; // the window's drawable size; headless, the screen's
        int windowHeight = 960;
        bool renderOffscreen = false;     // GLES on SDL's offscreen video driver instead of a window or none
        float dpi = 0;                    // above 0: overrides the screen's dots per inch
        float safeArea[4] = {0, 0, 0, 0}; // pixels kept clear at the left, top, right and bottom edges
        std::string language;             // not empty: the system language the game sees ("French")
        std::string scene;                // not empty: the scene to open instead of the main one
        bool help = false;
    };

    // argv[0] is the program and is skipped.
    bool Parse(int argc, const char* const* argv);
    // The arguments after the program name. False when refused; Error() says why.
    bool Parse(const std::vector<std::string>& args);

    const Options& options() const { return options_; }
    const std::string& Error() const { return error_; }
    static std::string Usage();

private:
    Options options_;
    std::string error_;
};
