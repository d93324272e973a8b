/*
 * Loads a table of texts by language, chooses the current language and turns keys into texts.
 * Initialise reads the table first and then picks a language from the stored preference or the
 * device. A choice made through SetLanguage ends with LoadLocalisedPictures and then RetextLabels,
 * which sets the registered labels again and raises languageChanged. The static GetText goes
 * through sInst to Lookup. knownLanguages and forceWordSplits are indexed by language number like
 * currentLanguage, so GetKnownLanguages has to run again whenever the table changes.
 */
#include "localisation/Localization.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/Global.h"
#include "engine/device/SystemLanguage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "localisation/TextLocalisor.h"
#include "localisation/TextureLocalisationManager.h"
#include "localisation/TextureLocalisor.h"

// Call lists find a method by name alone, so each way of choosing a language has its own name.
void Localization::RegisterType() {
    // The casts choose the overload, since the name SetLanguage alone doesn't tell the compiler
    // which member is meant.
    engine::TypeRegistry::Register<Localization>("Localization")
        .Field("localizationResourceFilename", &Localization::localizationResourceFilename)
        .Field("initialiseAtStart", &Localization::initialiseAtStart)
        .Field("doNotDestroy", &Localization::doNotDestroy)
        .Field("forcedWordSplitLanguages", &Localization::forcedWordSplitLanguages)
        .Field("wordSplitExceptions", &Localization::wordSplitExceptions)
        .Field("rootList", &Localization::rootList)
        .Field("fonts", &Localization::fonts)
        .Field("defaultLanguage", &Localization::defaultLanguage)
        .Field("verbose", &Localization::verbose)
        .Method("SetLanguage", static_cast<void (Localization::*)(int)>(&Localization::SetLanguage))
        .Method("SetLanguageByName",
                static_cast<void (Localization::*)(const std::string&)>(&Localization::SetLanguage))
        .Method("RetextLabels", static_cast<void (Localization::*)()>(&Localization::SetLanguage));
}

namespace {

constexpr std::string_view kLanguageNameKey = "LANGUAGENAME";
constexpr std::string_view kFontKey = "#FONT";
// A space too small to see, after which a label may break the line: languages written without spaces
// between words need one after every character.
constexpr std::string_view kForcedSplit = "<size=1> </size>";

// This form of std::equal also compares lengths, so "eng" doesn't match "English". The casts are
// needed because toupper is undefined for negative char values, which the bytes of accented names
// can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// The length of the UTF-8 sequence that starts with lead; a stray byte counts as one character.
std::size_t CharacterLength(unsigned char lead) {
    // For example 0xF0 gives 4, 0xE3 gives 3 and 0xC3 gives 2. A continuation byte such as 0x81,
    // or a byte from 0xF8 up, gives 1, so a walk over broken text still moves forward.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

} // namespace

void Localization::Awake() {
    if (sInst && sInst != this) Global::Assert(false, "Singleton fail. Instance already exists: " + sInst->ToString());
    // Set before Initialise, which retexts labels: until sInst is set, GetText only hands its
    // input back.
    sInst = this;
    if (doNotDestroy) engine::DontDestroyOnLoad(gameObject());
    if (initialiseAtStart) Initialise();
}

void Localization::Initialise() {
    // Once the current instance is initialised, further calls do nothing, on this instance or
    // another.
    if (sInst && sInst->IsInitialised()) return;
    if (localizationResourceFilename.empty()) {
        Global::DebugLogError("Could not find language database.");
    } else {
        std::string text;
        if (LoadFile(localizationResourceFilename, text)) LoadText(text, localizationResourceFilename);
    }
    // -1 stands for no stored choice, the same test as in IsDetectedLanguage.
    const int idx = engine::PlayerPrefs::GetInt(PP_LANGUAGE, -1);
    Global::DebugLog("Player pref - Language: " + std::to_string(idx));
    if (idx == -1) {
        // An empty name asks for the device's language, and that choice isn't stored, so the next
        // run asks the device again.
        SetLanguage(std::string());
    } else if (!HasLanguage(idx)) {
        // Stored with a table that had more languages: ask the device, and keep the stored value for that table.
        Global::DebugLogWarning("Stored language index " + std::to_string(idx) + " is not in the table's " +
                                std::to_string(languageCount()) + " languages; using the device's language");
        SetLanguage(std::string());
    } else if (idx == currentLanguage) {
        // Already current, so SetLanguage(idx) would do nothing; its pictures still need loading.
        LoadLocalisedPictures();
        RetextLabels();
    } else {
        SetLanguage(idx);
    }
}

bool Localization::LoadFile(const std::string& databaseFilename, std::string& out) {
    if (engine::Resources::LoadText(databaseFilename, out)) return true;
    Global::DebugLogError("Could not load language file " + databaseFilename);
    return false;
}

void Localization::LoadText(std::string_view textData, std::string_view sourceName) {
    // When the text is refused, the known languages and the current index stay as they were.
    if (!LanguageTable::LoadFromText(textData, sourceName, table, verbose)) return; // logged
    GetKnownLanguages();
    // A new table may have fewer languages: index 5 with a table of 3 becomes 0. The stored
    // preference isn't touched.
    if (!HasLanguage(currentLanguage)) currentLanguage = 0;
    Global::DebugLog("Text database loaded. Found " + std::to_string(table.EntriesOf(0).size()) + " strings over " +
                     std::to_string(languageCount()) + " languages.");
}

// Rebuilds both per-language lists from the table. A language without a name entry keeps an empty
// name, so the list positions still match the table's language numbers.
void Localization::GetKnownLanguages() {
    knownLanguages.assign(static_cast<std::size_t>(languageCount()), std::string());
    forceWordSplits.assign(static_cast<std::size_t>(languageCount()), false);
    for (int i = 0; i < languageCount(); ++i)
        if (const std::string* name = table.Find(i, kLanguageNameKey))
            knownLanguages[static_cast<std::size_t>(i)] = *name;
    // Each listed name marks the first language that bears it, ignoring case; a name the table
    // doesn't have is passed over.
    for (const std::string& split : forcedWordSplitLanguages) {
        for (std::size_t i = 0; i < knownLanguages.size(); ++i) {
            if (EqualsIgnoringCase(knownLanguages[i], split)) {
                forceWordSplits[i] = true;
                break;
            }
        }
    }
}

// Chooses by name, ignoring case. An unknown name gives way to defaultLanguage, and if the table
// lacks that as well, the current language stays. Pictures and labels are refreshed in every case,
// even when the language turns out to be the same, which Initialise relies on at start-up.
void Localization::SetLanguage(const std::string& languageName) {
    GetKnownLanguages();
    std::string name = languageName;
    const bool detected = name.empty();
    if (detected) name = GetDeviceLanguage();
    auto known = [this](std::string_view n) {
        return std::any_of(knownLanguages.begin(), knownLanguages.end(),
                           [n](const std::string& k) { return EqualsIgnoringCase(k, n); });
    };
    if (!known(name)) {
        Global::DebugLogWarning("Failed to find language:" + name + "  Defaulting to " + defaultLanguage);
        name = defaultLanguage;
    }
    for (std::size_t j = 0; j < knownLanguages.size(); ++j) {
        Global::DebugLog("Language line:" + name);
        if (EqualsIgnoringCase(knownLanguages[j], name)) {
            Global::DebugLog("Selected [" + name + "] ");
            currentLanguage = static_cast<int>(j);
            // Only a language asked for by name is stored. One taken from the device leaves the
            // preference as it was, so an index stored for a larger table survives.
            if (!detected) engine::PlayerPrefs::SetInt(PP_LANGUAGE, currentLanguage);
            break;
        }
    }
    LoadLocalisedPictures();
    RetextLabels();
}

void Localization::SetLanguage(int langIndex) {
    if (!HasLanguage(langIndex)) {
        Global::DebugLogError("SetLanguage: no language " + std::to_string(langIndex) + " in a table of " +
                              std::to_string(languageCount()));
        return;
    }
    // Returns before anything is stored or refreshed, which is why Initialise deals with an
    // already current index itself.
    if (langIndex == currentLanguage) return;
    currentLanguage = langIndex;
    engine::PlayerPrefs::SetInt(PP_LANGUAGE, currentLanguage);
    engine::PlayerPrefs::Save();
    LoadLocalisedPictures();
    RetextLabels();
}

// Keeps the language and its pictures and only sets the labels again; call lists reach it as
// "RetextLabels".
void Localization::SetLanguage() { RetextLabels(); }

// Changes the index alone: nothing is stored, no pictures are loaded and languageChanged isn't
// raised. Labels already set keep their text until something retexts them.
void Localization::SetLanguageIndex(int langIndex) {
    if (!HasLanguage(langIndex)) {
        Global::DebugLogError("SetLanguageIndex: no language " + std::to_string(langIndex) + " in a table of " +
                              std::to_string(languageCount()));
        return;
    }
    currentLanguage = langIndex;
}

// Empty when the index has no known name, which LoadLocalisedPictures takes as a sign to load
// nothing.
std::string Localization::GetLanguageName() const {
    if (!HasLanguage(currentLanguage) || knownLanguages.size() <= static_cast<std::size_t>(currentLanguage)) return {};
    return knownLanguages[static_cast<std::size_t>(currentLanguage)];
}

// Any stored index other than -1 makes this false, even one outside the table that Initialise
// passed over for the device's language.
bool Localization::IsDetectedLanguage() const { return engine::PlayerPrefs::GetInt(PP_LANGUAGE, -1) == -1; }

std::string Localization::GetDeviceLanguage() { return engine::SystemLanguage::Name(); }

std::string Localization::GetText(std::string_view inputString, int languageIndex, bool unformatted) {
    std::string out;
    GetText(inputString, out, languageIndex, unformatted);
    return out;
}

// Without an instance the input comes back unchanged, so a caller gets some text before
// Localization has woken.
void Localization::GetText(std::string_view inputString, std::string& out, int languageIndex, bool unformatted) {
    if (!sInst) {
        out.assign(inputString);
        return;
    }
    sInst->Lookup(inputString, out, languageIndex, unformatted);
}

void Localization::Lookup(std::string_view inputString, std::string& out, int languageIndex, bool unformatted) const {
    // Only text starting with '#' is a key; "Level 3" passes straight through. The empty test must
    // come first, as it guards the look at the first character.
    if (inputString.empty() || inputString[0] != '#' || !IsInitialised()) {
        out.assign(inputString);
        return;
    }
    const int language = languageIndex == -1 ? currentLanguage : languageIndex;
    if (!HasLanguage(language)) {
        Global::DebugLogError("GetText: no language " + std::to_string(languageIndex) + " in a table of " +
                              std::to_string(languageCount()));
        out.assign(inputString);
        return;
    }
    const std::string* entry = table.Find(language, inputString);
    if (!entry) {
        out.clear();
        // A missing "#PLAY" shows as "[*] #PLAY" with debug logging on and as "#PLAY" otherwise,
        // so the gap is visible on screen.
        if (Global::debugLogging) out += "[*] ";
        out += inputString;
        return;
    }
    // unformatted gives the entry as the table has it, without the inserted size tags.
    const bool split = !unformatted && static_cast<std::size_t>(language) < forceWordSplits.size() &&
                       forceWordSplits[static_cast<std::size_t>(language)];
    if (split) {
        out.clear();
        AppendWithForcedSplits(*entry, out);
    } else {
        out.assign(*entry);
    }
}

void Localization::AppendWithForcedSplits(const std::string& entry, std::string& out) const {
    // A split adds 16 bytes to a character, so 100 characters of three bytes grow from 300 to as
    // many as 1900; reserving ahead avoids repeated growth.
    out.reserve(2048);
    for (std::size_t i = 0; i < entry.size();) {
        // The limit keeps a sequence cut off at the end of the entry inside the string: a lead
        // byte of 0xE3 with one byte left copies just that byte.
        const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(entry[i])), entry.size() - i);
        out.append(entry, i, length);
        i += length;
        // A split after every character, except before one that must stay with it (closing punctuation).
        bool keepWithNext = false;
        if (i < entry.size()) {
            std::string_view next(entry.data() + i,
                                  std::min(CharacterLength(static_cast<unsigned char>(entry[i])), entry.size() - i));
            // The whole UTF-8 sequence is searched for, not its first byte, which many other
            // characters share.
            keepWithNext = wordSplitExceptions.find(next) != std::string::npos;
        }
        // With "!" among the exceptions, "AB!" becomes A, split, B, !, split: the last character
        // has nothing after it and gets its split too.
        if (!keepWithNext) out += kForcedSplit;
    }
}

bool Localization::DoesKeyExist(std::string_view key) const { return table.Find(currentLanguage, key) != nullptr; }

// True when Lookup adds size tags to the current language's texts, which a label must then
// interpret as markup instead of showing them.
bool Localization::MustBeRichText() const {
    return HasLanguage(currentLanguage) && static_cast<std::size_t>(currentLanguage) < forceWordSplits.size() &&
           forceWordSplits[static_cast<std::size_t>(currentLanguage)];
}

// Finds the path in fonts whose file name, without directory and extension, equals the language's
// font entry: "fonts/Main.ttf" answers to "Main". An index of -1 means the current language. The
// result is empty, with a log line, when no font is found.
std::string Localization::GetFont(int index) const {
    if (!table.Find(currentLanguage, kFontKey)) {
        Global::DebugLogWarning("Cannot find font");
        return {};
    }
    const int language = index == -1 ? currentLanguage : index;
    const std::string* name = table.Find(language, kFontKey);
    if (!name) {
        if (!HasLanguage(language))
            Global::DebugLogError("GetFont: no language " + std::to_string(index) + " in a table of " +
                                  std::to_string(languageCount()));
        else Global::DebugLogWarning("Cannot find font");
        return {};
    }
    for (const std::string& font : fonts)
        if (std::filesystem::path(font).stem() == *name) return font;
    Global::DebugLogError("Cannot find font in list: " + *name);
    return {};
}

// The label is set at once, so one that registers after the language was chosen doesn't wait for
// the next change. A label added twice is held twice until Remove drops both entries.
void Localization::Add(TextLocalisor* text) {
    if (!text) return;
    textLocalisors.emplace_back(text);
    text->Set();
}

// Entries whose label no longer exists are dropped in the same pass.
void Localization::Remove(TextLocalisor* text) {
    std::erase_if(textLocalisors, [text](const engine::Ref<TextLocalisor>& r) { return !r || r.Get() == text; });
}

void Localization::Add(TextureLocalisor* texture) { textureLocalisors.emplace_back(texture); }

// The language name becomes a suffix: "French" loads the pictures for "_French".
void Localization::LoadLocalisedPictures() {
    TextureLocalisationManager* pictures = TextureLocalisationManager::sInst;
    const std::string name = GetLanguageName();
    if (pictures && !name.empty()) pictures->LoadTextures("_" + name, rootList);
}

void Localization::RetextLabels() {
    // By index: a label's Set may register or remove others.
    for (std::size_t i = 0; i < textLocalisors.size(); ++i)
        if (TextLocalisor* label = textLocalisors[i].Get()) label->Set();
    // Erased after the loop, so this clean-up doesn't shift entries while they are being walked by
    // index.
    std::erase_if(textLocalisors, [](const engine::Ref<TextLocalisor>& r) { return !r; });
    // Raised last, so listeners run when the registered labels already show the new language.
    languageChanged.Invoke();
}
