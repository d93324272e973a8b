#pragma once
// One parsed editor-made JSON file (comments allowed) that remembers the line of every value, so that the
// loaders can say "file:line: reason" about a value that parsed well but is wrong.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonLines.h"

class DataJson {
public:
    // false after logging "file:line: reason" when the text is not JSON.
    bool Parse(std::string_view text, std::string_view fileName);

    const nlohmann::json& Root() const { return root; }
    const std::string& FileName() const { return fileName; }

    // The line of the value at the JSON pointer ("/tiles/3"); of its key when it is an object member.
    // The nearest enclosing value's line for a pointer that is not in the file.
    int LineOf(const std::string& pointer) const;

    // Logs "file:line: reason" for the value at the pointer, as an error.
    void Error(const std::string& pointer, std::string_view reason) const;

    // "/a~1b" for key "a/b" under "": the JSON pointer of a member.
    static std::string Child(const std::string& pointer, std::string_view key);
    static std::string Child(const std::string& pointer, std::size_t index);

private:
    nlohmann::json root;
    engine::JsonLines lines;
    std::string fileName;
};
