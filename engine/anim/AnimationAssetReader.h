#pragma once
// The checks that the controller and clip loaders share: each read names the JSON value it looks at
// with its line, so the first fault is logged as "file:line: reason" and the caller refuses the file.
// Every object is checked for members it does not know, so a misspelt name is a fault, not a silent default.
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonLines.h"

namespace engine {

class AnimationAssetReader {
public:
    explicit AnimationAssetReader(std::string source) : source_(std::move(source)) {}

    const std::string& Source() const { return source_; }

    // Logs the fault at the line of at (line 1 without one); always false, so callers can return it.
    bool Fail(const JsonLines* at, std::string_view reason) const;
    bool Fail(int line, std::string_view reason) const;

    // obj must be an object whose members are all in allowed; what names it in the message.
    bool Object(const nlohmann::json& obj, const JsonLines* lines, std::string_view what,
                std::initializer_list<std::string_view> allowed) const;

    // Optional members keep out's value when absent; required ones fail when absent.
    bool Number(const nlohmann::json& obj, const JsonLines* lines, const char* key, float& out, bool required) const;
    bool Text(const nlohmann::json& obj, const JsonLines* lines, const char* key, std::string& out,
              bool required) const;
    bool Flag(const nlohmann::json& obj, const JsonLines* lines, const char* key, bool& out) const;
    // An array member (absent reads as empty when not required).
    bool Array(const nlohmann::json& obj, const JsonLines* lines, const char* key, const nlohmann::json*& out,
               bool required) const;

    static const JsonLines* Member(const JsonLines* lines, std::string_view key) {
        return lines ? lines->Member(key) : nullptr;
    }
    static const JsonLines* Item(const JsonLines* lines, std::size_t index) {
        return lines ? lines->Item(index) : nullptr;
    }

private:
    std::string source_;
};

} // namespace engine
