#pragma once
// A headless app in a fresh data folder and a throw-away assets folder, where a test places a
// Localization over a small table and labels that follow it. The device's language is set by the test.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Global.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/device/SystemLanguage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "localisation/Localization.h"
#include "localisation/TextAccessor.h"
#include "localisation/TextLocalisor.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TempDataFolder.h"

namespace loctest {

// English and French, with a font for each and a key that only English has.
inline constexpr const char* kTwoLanguages = "LANGUAGENAME\tnotes\tEnglish\tFrench\n"
                                             "#FONT\t\tDejaVuSans\tSerif\n"
                                             "#PLAY\t\tPlay\tJouer\n"
                                             "#ONLY_ENGLISH\t\tEnglish only\n";

class LocalisationWorld : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        engine::SystemLanguage::SetOverride("English");
        app = std::make_unique<engine::App>(
            engine::App::Settings{.headless = true, .frameTime = 1.0f / 60, .frames = -1});
        app->world().CreateScene("Test");
    }
    void TearDown() override {
        app.reset();
        assets.reset();
        Global::debugLogging = true;
        engine::SystemLanguage::SetOverride({});
        TempDataFolder::TearDown();
    }

    // A Localization that wakes over table (written as "lang.tsv"), configured before it wakes.
    template <typename Configure> Localization* MakeLocalization(const std::string& table, Configure configure) {
        assets->Write("lang.tsv", table);
        engine::GameObject* obj = engine::GameObject::Create("Localization");
        obj->SetActive(false);
        auto* l = obj->AddComponent<Localization>();
        l->localizationResourceFilename = "lang.tsv";
        l->fonts = {"fonts/DejaVuSans.ttf", "fonts/Serif.ttf"};
        configure(*l);
        obj->SetActive(true);
        return l;
    }
    Localization* MakeLocalization(const std::string& table = kTwoLanguages) {
        return MakeLocalization(table, [](Localization&) {});
    }

    // A label (or a basic text) with its accessor and localisor; it starts at the next frame.
    template <typename TextKind = engine::Label>
    TextKind* MakeLabel(const std::string& text, const std::string& tag = {}, bool active = true) {
        engine::GameObject* obj = engine::GameObject::Create("Label " + text);
        obj->SetActive(false);
        auto* t = obj->AddComponent<TextKind>();
        t->text = text;
        obj->AddComponent<TextAccessor>();
        obj->AddComponent<TextLocalisor>()->stringTag = tag;
        obj->SetActive(active);
        return t;
    }

    void Frame() { app->RunFrame(1.0f / 60); }

    // What the preference file on disk holds under key (written out, not only set), or fallback.
    static int OnDisk(const std::string& key, int fallback) {
        if (!std::filesystem::exists(engine::PlayerPrefs::Path())) return fallback;
        nlohmann::json stored = nlohmann::json::parse(ReadFile(engine::PlayerPrefs::Path()), nullptr, false);
        return stored.is_object() && stored.contains(key) && stored[key].is_number_integer() ? stored[key].get<int>()
                                                                                             : fallback;
    }

    engine::LogCapture log;
    std::unique_ptr<TempAssets> assets = std::make_unique<TempAssets>();
    std::unique_ptr<engine::App> app;
};

} // namespace loctest
