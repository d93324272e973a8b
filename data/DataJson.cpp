/*
 * Parses a text twice, once into values and once into a tree of line numbers, so that a JSON
 * pointer leads to either. Error turns a pointer into a line through LineOf, which undoes the
 * escaping that Child applied when the pointer was built.
 */
#include "data/DataJson.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

bool DataJson::Parse(std::string_view text, std::string_view fileName_) {
    fileName = std::string(fileName_);
    nlohmann::json parsed;
    if (!engine::Resources::ParseJson(text, fileName, parsed)) return false;
    // Values and lines are replaced together after a successful parse, so that both describe the
    // same text.
    root = std::move(parsed);
    lines = engine::JsonLines::Scan(text);
    return true;
}

int DataJson::LineOf(const std::string& pointer) const {
    const engine::JsonLines* node = &lines;
    std::size_t pos = 0;
    while (pos < pointer.size() && pointer[pos] == '/') {
        std::size_t next = pointer.find('/', pos + 1);
        std::string token = pointer.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        pos = next == std::string::npos ? pointer.size() : next;
        std::string key;
        for (std::size_t i = 0; i < token.size(); ++i) {
            if (token[i] == '~' && i + 1 < token.size()) {
                // Unescaping comes after the split at slashes, so "/a~1b" is one step with key
                // "a/b", not two steps.
                key += token[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                key += token[i];
            }
        }
        const engine::JsonLines* child = node->Member(key);
        std::size_t index = 0;
        if (!child) {
            auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), index);
            // A member name is tried first; an array index must use up the whole token, so "3" can
            // be an index but "3x" cannot.
            if (ec == std::errc() && p == key.data() + key.size()) child = node->Item(index);
        }
        if (!child) break;
        node = child;
    }
    return node->line;
}

void DataJson::Error(const std::string& pointer, std::string_view reason) const {
    engine::Log::Error(fileName + ":" + std::to_string(LineOf(pointer)) + ": " + std::string(reason));
}

std::string DataJson::Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string DataJson::Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}
