/*
 * Finds the system's language as an English name such as "French". Name returns the override if
 * there is one; otherwise it walks SDL's preferred locales in order and maps each through
 * NameOfLocale until one is known. Overrides are checked against the list of known names, so a
 * misspelt one is refused when it is set.
 */
#include "engine/device/SystemLanguage.h"

#include <SDL_locale.h>

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Several codes may share a name: "nb", "nn" and "no" all give Norwegian, and "iw" gives Hebrew as
// "he" does.
struct LocaleName {
    std::string_view code; // ISO 639-1, or an older code some systems still report
    std::string_view name;
};

// Chinese is told apart by country below; the rest by language code alone.
constexpr LocaleName kLocales[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// The names an override may take. Plain "Chinese" is among them though NameOfLocale never returns
// it, as it settles on one of the two scripts.
constexpr std::string_view kNames[] = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Hindi",      "Unknown",
};

std::string& Override() {
    static std::string name;
    return name;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The form with both ends given also compares lengths, so "en" does not match "eng". The casts
    // matter because tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view SystemLanguage::NameOfLocale(std::string_view language, std::string_view country) {
    if (EqualsIgnoringCase(language, "zh")) {
        // Taiwan, Hong Kong and Macau write the traditional characters.
        for (std::string_view traditional : {"TW", "HK", "MO"})
            if (EqualsIgnoringCase(country, traditional)) return "ChineseTraditional";
        // Reached by other countries and by none at all: "zh" with "hk" gives ChineseTraditional,
        // "zh" alone ChineseSimplified.
        return "ChineseSimplified";
    }
    for (const LocaleName& l : kLocales)
        if (EqualsIgnoringCase(language, l.code)) return l.name;
    return kUnknown;
}

std::span<const std::string_view> SystemLanguage::KnownNames() { return kNames; }

bool SystemLanguage::IsKnownName(std::string_view name) {
    // Exact, including case, unlike the locale codes: "french" is not known.
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

std::string SystemLanguage::Name() {
    if (!Override().empty()) return Override();
    std::string_view found = kUnknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            // The country may be null, which a string_view cannot be built from.
            found = NameOfLocale(l->language, l->country ? l->country : "");
            // A language without a name here gives way to the user's next choice: "cy" followed by
            // "fr" yields French. If none is known, found ends as kUnknown.
            if (found != kUnknown) break;
        }
        // The array is the caller's to free. The names found are constants of the program and do
        // not point into it, so found stays valid.
        SDL_free(locales);
    }
    return std::string(found);
}

bool SystemLanguage::SetOverride(std::string_view name) {
    // An empty name skips the check and clears the override, since Name treats an empty one as
    // unset. A refused name leaves the earlier override in place.
    if (!name.empty() && !IsKnownName(name)) {
        Log::Error("system language: \"" + std::string(name) +
                   "\" is not a language name such as English, French, "
                   "German or ChineseSimplified");
        return false;
    }
    Override() = name;
    return true;
}

} // namespace engine
