#pragma once
// Every text of the game in every language: reads the language table, chooses the language (the stored
// choice, else the device's language, else defaultLanguage) and answers look-ups. Only texts that begin
// with '#' are keys; anything else is shown as it is. It also keeps the labels to re-text and has the
// localised pictures swapped whenever the language changes.
#include <string>
#include <string_view>
#include <vector>

#include "data/LanguageTable.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

namespace engine {
class GameObject;
}
class TextLocalisor;
class TextureLocalisor;

class Localization : public engine::SingleInstance<Localization> {
public:
    static constexpr std::string_view PP_LANGUAGE = "LanguageIndex"; // the stored language index
    // sInst (SingleInstance): set when its object wakes

    // Scene data.
    std::string localizationResourceFilename;              // the table's asset name
    bool initialiseAtStart = true;                         // load and choose the language when the object wakes
    bool doNotDestroy = false;                             // keep the object across scene loads
    std::vector<std::string> forcedWordSplitLanguages;     // languages written without spaces between words
    std::string wordSplitExceptions;                       // characters never split from the one before them (UTF-8)
    std::vector<engine::Ref<engine::GameObject>> rootList; // where localised pictures are looked for
    std::vector<std::string> fonts;                        // font asset names that "#FONT" entries name by file name
    std::string defaultLanguage = "English";               // when the wanted language is not in the table
    bool verbose = false;                                  // log every line and entry while loading

    // Filled from the table.
    std::vector<std::string> knownLanguages; // each column's "LANGUAGENAME"
    std::vector<bool> forceWordSplits;       // per language
    int currentLanguage = 0;
    // Raised after the labels are re-texted for a change of language.
    engine::Event<> languageChanged;

    void Initialise();
    bool IsInitialised() const { return languageCount() > 0; }
    int languageCount() const { return table.LanguageCount(); }
    // A text asset by name; false (logged) when it is missing.
    bool LoadFile(const std::string& databaseFilename, std::string& out);
    // Parses a table; a table that is not usable leaves the one loaded before.
    void LoadText(std::string_view textData, std::string_view sourceName);
    void GetKnownLanguages();

    // By the table's "LANGUAGENAME" (ignoring case); "" is the device's language, which is not stored.
    void SetLanguage(const std::string& languageName);
    // A new index is made current, stored and written out; the same index does nothing; one the table
    // does not have is refused (logged).
    void SetLanguage(int langIndex);
    // Re-texts every registered label in the current language.
    void SetLanguage();
    // Sets the index only: nothing stored, re-texted or swapped. An index the table lacks is refused.
    void SetLanguageIndex(int langIndex);
    std::string GetLanguageName() const;
    // True while no language index is stored.
    bool IsDetectedLanguage() const;
    static std::string GetDeviceLanguage();

    // The text to show for inputString in a language (-1: the current one). A '#' key becomes its entry,
    // with forced word splits unless unformatted; a missing key gives "[*] " + key while logging is on.
    // Anything else, a look-up without a usable table or before any Localization exists, and a language
    // the table lacks (logged) give the input unchanged.
    static std::string GetText(std::string_view inputString, int languageIndex = -1, bool unformatted = false);
    // The same into out, reusing its room: an entry without forced splits costs no allocation once out is
    // large enough. out must not be inputString's storage.
    static void GetText(std::string_view inputString, std::string& out, int languageIndex = -1,
                        bool unformatted = false);
    bool DoesKeyExist(std::string_view key) const;
    // Whether the current language's labels need rich text (for forced word splits).
    bool MustBeRichText() const;
    // The asset name of the font that "#FONT" names for a language (-1: the current one); "" for none.
    std::string GetFont(int index = -1) const;

    // Registers a label and sets its text at once.
    void Add(TextLocalisor* text);
    void Remove(TextLocalisor* text);
    void Add(TextureLocalisor* texture);

    static void RegisterType();

protected:
    void Awake() override;

private:
    void Lookup(std::string_view inputString, std::string& out, int languageIndex, bool unformatted) const;
    void AppendWithForcedSplits(const std::string& entry, std::string& out) const;
    bool HasLanguage(int index) const { return index >= 0 && index < languageCount(); }
    void LoadLocalisedPictures();
    void RetextLabels();

    LanguageTable table;
    std::vector<engine::Ref<TextLocalisor>> textLocalisors;       // in registration order
    std::vector<engine::Ref<TextureLocalisor>> textureLocalisors; // registered with Add; nothing reads it
};
