/*
 * Turns a tag into the text and font of the label beside it. Start settles the tag and registers
 * with Localization; Set() then looks the tag up and writes the result through the TextAccessor.
 * OnDestroy takes the registration back.
 */
#include "localisation/TextLocalisor.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "localisation/Localization.h"
#include "localisation/TextAccessor.h"

void TextLocalisor::RegisterType() {
    engine::TypeRegistry::Register<TextLocalisor>("TextLocalisor")
        .Field("stringTag", &TextLocalisor::stringTag)
        .Field("language", &TextLocalisor::language)
        .Method("Set", static_cast<void (TextLocalisor::*)(const std::string&)>(&TextLocalisor::Set));
}

TextAccessor* TextLocalisor::Accessor() {
    if (!accessor) accessor = GetComponent<TextAccessor>();
    return accessor.Get();
}

void TextLocalisor::Start() {
    // Must come before Add, which sets the text at once: a label reading "#PLAY" becomes its own
    // tag here, while "Score" leaves the tag empty.
    if (stringTag.empty())
        if (TextAccessor* a = Accessor()) {
            std::string own = a->text();
            if (own.starts_with('#')) stringTag = std::move(own);
        }
    if (Localization::sInst) Localization::sInst->Add(this);
    // Matters when there is no Localization: Add was skipped, and GetText gives the tag back
    // unchanged.
    Set();
}

void TextLocalisor::OnDestroy() {
    if (Localization::sInst) Localization::sInst->Remove(this);
}

void TextLocalisor::Set(const std::string& newStringTag) {
    stringTag = newStringTag;
    Set();
}

void TextLocalisor::Set() {
    TextAccessor* a = Accessor();
    if (!a) {
        Global::DebugLogError("TextLocalisor needs a TextAccessor on " + gameObject()->name());
        return;
    }
    if (stringTag.empty()) return;
    Localization::GetText(stringTag, shown, language);
    a->SetText(shown);
    Localization* localization = Localization::sInst;
    if (!localization) return;
    // An empty name leaves the label with the font it already has.
    if (std::string font = localization->GetFont(language); !font.empty()) a->SetFont(font);
    if (localization->MustBeRichText() && !a->SupportsRichText())
        Global::DebugLogError("Textbox not set to rich text but is needed for forced padding (Chinese etc.)");
}
