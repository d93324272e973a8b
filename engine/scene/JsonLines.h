#pragma once
// The line of every value of a JSON text, as a tree that mirrors the parsed document: loaders walk it
// beside the nlohmann value so a value that parsed well but is wrong can be reported as "file:line".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonLines {
public:
    // Scans text that the JSON parser (comments allowed) has already accepted; on text it would refuse
    // the result is incomplete but never out of bounds.
    static JsonLines Scan(std::string_view text);

    // 1-based. For an object member: the line of its key; for an array item: the line it starts on.
    int line = 1;

    // The member's lines, or null. With a repeated key the last one counts, as in the parsed value.
    const JsonLines* Member(std::string_view key) const;
    const JsonLines* Item(std::size_t index) const { return index < items.size() ? &items[index] : nullptr; }

    // The line of a member's key (or of an item), falling back to this value's own line.
    int LineOf(std::string_view key) const;
    int LineOf(std::size_t index) const;

private:
    class Scanner;

    std::vector<std::pair<std::string, JsonLines>> members;
    std::vector<JsonLines> items;
};

} // namespace engine
