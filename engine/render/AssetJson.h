#pragma once
// One JSON asset of the render module (a sprite sidecar, a sheet, a material, the sorting layers) read
// with the line of every value, so a value that parsed but is wrong is refused as "file:line: reason".
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonLines.h"

namespace engine {

class AssetJson {
public:
    // false (logged) when the asset is missing or not JSON.
    bool Load(std::string_view name);
    bool Parse(std::string_view text, std::string_view source);

    const nlohmann::json& Root() const { return root_; }
    const JsonLines& Lines() const { return lines_; }
    const std::string& Source() const { return source_; }

    // Logs "source:line: reason" as an error; always false, so a reader can return it.
    bool Fail(int line, std::string_view reason) const;

    // Readers of one member of an object whose lines are given: an absent member leaves out as it was and
    // succeeds; a member of the wrong kind fails (logged).
    bool Number(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, float& out) const;
    bool Numbers(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, float* out,
                 std::size_t count) const;
    bool Text(const nlohmann::json& obj, const JsonLines& lines, std::string_view key, std::string& out) const;
    // One of the given words; its index goes to out.
    bool Choice(const nlohmann::json& obj, const JsonLines& lines, std::string_view key,
                std::initializer_list<std::string_view> words, int& out) const;
    // Fails on the first key of obj that is not listed (obj must be an object).
    bool OnlyKeys(const nlohmann::json& obj, const JsonLines& lines, std::initializer_list<std::string_view> keys,
                  std::string_view what) const;

private:
    nlohmann::json root_;
    JsonLines lines_;
    std::string source_;
};

} // namespace engine
