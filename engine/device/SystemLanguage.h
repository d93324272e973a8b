#pragma once
// The language the device is set to, as one English word from the platform's list of system languages
// ("English", "French", "German", "ChineseSimplified", ..., "Unknown"). The language table's
// "LANGUAGENAME" row uses the same words, so a table column is chosen by comparing names.
//
// An override (the command line's --language, or a test) replaces what the platform reports, so that a
// machine's locale never changes what a test sees.
#include <span>
#include <string>
#include <string_view>

namespace engine {

class SystemLanguage {
public:
    static constexpr std::string_view kUnknown = "Unknown";

    // The override when one is set, else the first of the platform's preferred locales that has a name
    // in the list, else "Unknown".
    static std::string Name();
    // The list's name of a locale: an ISO 639 language code and an ISO 3166 country code, any case
    // ("zh", "TW" is "ChineseTraditional"; "zh" alone is "ChineseSimplified"). "Unknown" when not listed.
    static std::string_view NameOfLocale(std::string_view language, std::string_view country = {});
    // Every name of the list, "Unknown" last.
    static std::span<const std::string_view> KnownNames();
    // Whether name is in the list, spelt as the list spells it.
    static bool IsKnownName(std::string_view name);

    // A name of the list replaces the platform's answer; "" removes the override. Anything else is refused
    // (false, logged) and the override stays as it was.
    static bool SetOverride(std::string_view name);
};

} // namespace engine
