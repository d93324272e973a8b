/*
 * Shows a number by formatting it into a local buffer and copying the characters into the text
 * beside it.
 */
#include "ui/NumberToText.h"

#include <charconv>

#include "core/Global.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

void NumberToText::RegisterType() {
    engine::TypeRegistry::Register<NumberToText>("NumberToText").Method("SetText", &NumberToText::SetText);
}

void NumberToText::SetText(float number) {
    engine::Text* text = GetComponent<engine::Text>();
    if (!text) {
        Global::DebugLogWarning("NumberToText: no text on " + gameObject()->name());
        return;
    }
    // The shortest form of a float, such as "-1.1754944e-38" at 14 characters, fits easily;
    // to_chars writes no terminator, so end marks the length.
    char digits[32];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    if (error == std::errc()) text->text.assign(digits, end);
}
