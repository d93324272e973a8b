/*
 * Turns the program's arguments into an Options value through one table, kOptions, whose rows hold
 * an option's name, the placeholder for its value, its help and a function that reads the value.
 * Parse finds the row for an argument, works out where its value is and hands it to the row's
 * function, which checks it and writes the field. Usage prints the same rows, so parsing and help
 * can't drift apart. Parsing stops at the first refusal and leaves the reason in error_; what was
 * read before it stays in options_, so callers go by the return value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/device/SystemLanguage.h"
#include "engine/device/Window.h"

namespace {

using Options = CommandLine::Options;

// Reads an option's value into options; false with a reason when the value is refused.
using Apply = bool (*)(std::string_view value, Options& options, std::string& error);

// A row owns no text: its views point at string literals, which last as long as the program.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    std::string_view help;
    Apply apply;
};

// from_chars stops at the first character it can't use, so the end test is what refuses "12abc",
// although out already holds 12 by then. Spaces and a leading "+" are refused too, and a number
// too big for T comes back as an error in ec.
template <typename T> bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The assignment's own value, true, is the result, so a flag can't be refused here.
template <bool Options::*Flag> bool SetFlag(std::string_view, Options& o, std::string&) { return o.*Flag = true; }

// Only "--name=" or an empty argument gets here with an empty value. It is refused because an
// empty folder in Options already stands for the default.
template <std::string Options::*Folder> bool ReadFolder(std::string_view v, Options& o, std::string& error) {
    o.*Folder = v;
    if (!v.empty()) return true;
    error = "a folder";
    return false;
}

// Help lists the rows in this order. A refusal's text is worded to follow "wants", as in: --frames
// wants a whole number of frames, 0 or more, not "x".
const OptionSpec kOptions[] = {
    {"--headless", "", "run without a window: null renderer, fixed frame time", SetFlag<&Options::headless>},
    {"--frames", "N", "run N frames, then exit (default: until the game quits)",
     [](std::string_view v, Options& o, std::string& error) {
         // The default, -1, can't be asked for by number: it parses and is then refused. 0 is
         // allowed.
         if (ParseNumber(v, o.frames) && o.frames >= 0) return true;
         error = "a whole number of frames, 0 or more";
         return false;
     }},
    {"--frame-time", "S", "seconds per headless frame (default 1/60)",
     [](std::string_view v, Options& o, std::string& error) {
         // from_chars also reads "inf" and "nan" as floats, hence the isfinite test. A fraction
         // such as "1/60" is refused, as reading stops at the slash.
         if (ParseNumber(v, o.frameTime) && std::isfinite(o.frameTime) && o.frameTime > 0.0f) return true;
         error = "a number of seconds above 0";
         return false;
     }},
    {"--data-dir", "DIR", "where the player's data lives (default $XDG_DATA_HOME/kindling)",
     ReadFolder<&Options::dataDir>},
    {"--assets", "DIR", "the assets folder (default: share/kindling of an install, else the one beside the executable)",
     ReadFolder<&Options::assetsDir>},
    {"--seed", "N", "seed of the random generator",
     [](std::string_view v, Options& o, std::string& error) {
         // Read into a local so that o.seed stays empty unless the whole value is good; a seed of
         // 0 thus differs from no seed. "-1" fails because from_chars takes no minus sign for an
         // unsigned type.
         std::uint32_t seed = 0;
         if (ParseNumber(v, seed)) {
             o.seed = seed;
             return true;
         }
         error = "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint32_t>::max());
         return false;
     }},
    {"--level", "NAME",
     "play a level (levels/NAME.txt, or its asset name) and print its outcome as JSON (with --headless)",
     [](std::string_view v, Options& o, std::string& error) {
         o.level = v;
         if (!v.empty()) return true;
         error = "a level's asset name";
         return false;
     }},
    {"--moves", "SCRIPT", "the level's moves, \"x,z,DIR[,steps];...\" (with --level)",
     [](std::string_view v, Options& o, std::string&) {
         // Kept as plain text with no check of its syntax. An empty script passes, and Parse then
         // treats it as no script at all.
         o.moves = v;
         return true;
     }},
    {"--step-limit", "N", "fixed steps the level may run in all (default 6000)",
     [](std::string_view v, Options& o, std::string& error) {
         if (ParseNumber(v, o.stepLimit) && o.stepLimit > 0) return true;
         error = "a whole number of steps above 0";
         return false;
     }},
    {"--window", "WxH", "window size in pixels (default 540x960); headless, the screen's size",
     [](std::string_view v, Options& o, std::string& error) {
         if (engine::Window::ParseSize(v, o.windowWidth, o.windowHeight)) return true;
         error = "a size in pixels such as 540x960";
         return false;
     }},
    {"--render-offscreen", "", "render through GLES on SDL's offscreen video driver (no display needed)",
     SetFlag<&Options::renderOffscreen>},
    {"--dpi", "N", "the screen's dots per inch (default: what the screen reports)",
     [](std::string_view v, Options& o, std::string& error) {
         if (ParseNumber(v, o.dpi) && std::isfinite(o.dpi) && o.dpi > 0.0f) return true;
         error = "a number above 0";
         return false;
     }},
    {"--safe-area", "L,T,R,B", "simulate a notched screen: pixels kept clear at the left, top, right and bottom edges",
     [](std::string_view v, Options& o, std::string& error) {
         float inset[4] = {0, 0, 0, 0};
         std::size_t start = 0;
         // For "0,80,0,40" the commas found are at 1, 4 and 6, and the last field runs to the end
         // at 9, giving 0, 80, 0 and 40. With too few numbers a comma is not found; with a fifth
         // number the last field still holds a comma and ParseNumber refuses it.
         for (int i = 0; i < 4; ++i) {
             const std::size_t comma = i < 3 ? v.find(',', start) : v.size();
             if (comma == std::string_view::npos || !ParseNumber(v.substr(start, comma - start), inset[i]) ||
                 !std::isfinite(inset[i]) || inset[i] < 0) {
                 error = "four pixel counts of 0 or more, such as 0,80,0,40";
                 return false;
             }
             start = comma + 1;
         }
         // Copied only once all four have passed, so a refused value leaves safeArea as it was.
         for (int i = 0; i < 4; ++i) o.safeArea[i] = inset[i];
         return true;
     }},
    {"--language", "NAME", "the system language the game sees: English, French, German, ChineseSimplified, ...",
     [](std::string_view v, Options& o, std::string& error) {
         o.language = v;
         if (engine::SystemLanguage::IsKnownName(v)) return true;
         error = "a system language's name such as English, French, German or ChineseSimplified";
         return false;
     }},
    {"--scene", "NAME", "open this scene instead of the game's main one (a gallery such as LocalisationGallery)",
     [](std::string_view v, Options& o, std::string& error) {
         o.scene = v;
         if (!v.empty()) return true;
         error = "a scene's name";
         return false;
     }},
    {"--help", "", "show this help", SetFlag<&Options::help>},
};

} // namespace

bool CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

bool CommandLine::Parse(const std::vector<std::string>& args) {
    // A second Parse on the same object starts from the defaults and keeps nothing of the first.
    options_ = Options{};
    error_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // With no "=" find gives npos and the name is the whole argument; "--frames=10" gives
        // "--frames".
        std::string_view name = arg.substr(0, arg.find('='));
        const OptionSpec* option = nullptr;
        for (const OptionSpec& s : kOptions)
            if (s.name == name) option = &s;
        if (!option) {
            error_ = arg.starts_with("--") ? "unknown option " + std::string(name)
                                           : "unexpected argument " + std::string(arg);
            return false;
        }
        // The name is shorter than the argument exactly when there was an "=", so "--frames="
        // counts as having a value, an empty one.
        bool inlineValue = name.size() < arg.size();
        std::string_view value;
        if (option->valueName.empty()) {
            if (inlineValue) {
                error_ = std::string(name) + " takes no value";
                return false;
            }
        } else if (inlineValue) {
            // Only the first "=" splits, so "--assets=a=b" gives "a=b". This form also lets a
            // value begin with "--", which the separate form below refuses.
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size() && !std::string_view(args[i + 1]).starts_with("--")) {
            // An option in the value's place means the value was forgotten.
            value = args[++i];
        } else {
            error_ = std::string(name) + " needs " + std::string(option->valueName);
            return false;
        }
        std::string reason;
        if (!option->apply(value, options_, reason)) {
            error_ = std::string(name) + " wants " + reason + ", not \"" + std::string(value) + "\"";
            return false;
        }
    }
    // Checked after the loop, so --moves may come before or after --level.
    if (!options_.moves.empty() && options_.level.empty()) {
        error_ = "--moves needs --level";
        return false;
    }
    return true;
}

std::string CommandLine::Usage() {
    std::string text = "usage: kindling [options]\n";
    for (const OptionSpec& s : kOptions) {
        std::string left = "  " + std::string(s.name);
        if (!s.valueName.empty()) left += " " + std::string(s.valueName);
        // Help starts at column 22, or two spaces after a longer left part: "  --safe-area
        // L,T,R,B" is 21 characters, so its line is padded to 23.
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(s.help) + "\n";
    }
    return text;
}
