#include "localisation/TextAccessor.h"

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

void TextAccessor::RegisterType() { engine::TypeRegistry::Register<TextAccessor>("TextAccessor"); }

void TextAccessor::Initialise() {
    if (initialised) return;
    initialised = true;
    // A label is a kind of text, so the basic text is the first text that is not a label.
    for (const auto& c : gameObject()->Components()) {
        if (c->IsDestroyed()) continue;
        if (auto* label = dynamic_cast<engine::Label*>(c.get())) {
            if (!labelText) labelText = label;
        } else if (auto* basic = dynamic_cast<engine::Text*>(c.get())) {
            if (!textBasic) textBasic = basic;
        }
    }
    if (textBasic) type_ = ET_TEXT;
    else if (labelText) type_ = ET_LABEL;
    else Global::DebugLogError("Unhandled font type: " + gameObject()->name());
}

TextAccessor::eType TextAccessor::type() {
    Initialise();
    return type_;
}

engine::Text* TextAccessor::Driven() {
    Initialise();
    if (type_ == ET_TEXT) return textBasic.Get();
    return labelText.Get();
}

std::string TextAccessor::text() {
    engine::Text* t = Driven();
    return t ? t->text : std::string();
}

void TextAccessor::SetText(const std::string& value) {
    if (engine::Text* t = Driven()) t->text = value;
}

std::string TextAccessor::font() {
    Initialise();
    engine::Text* basic = type_ == ET_TEXT ? textBasic.Get() : nullptr;
    return basic ? basic->font : std::string();
}

void TextAccessor::SetFont(const std::string& value) {
    Initialise();
    if (engine::Text* basic = type_ == ET_TEXT ? textBasic.Get() : nullptr) basic->font = value;
}

bool TextAccessor::SupportsRichText() {
    // Both kinds say whether they read tags, so a label answers for itself rather than failing the test.
    engine::Text* t = Driven();
    return t && t->richText;
}
