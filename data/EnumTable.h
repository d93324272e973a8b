#pragma once
// Names and numbers of one of the data enums, for reading and writing the editor-made files: a value is
// written by name and read by name or by number, and only listed values are accepted.
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>

template <class E> class EnumTable {
public:
    struct Entry {
        E value;
        std::string_view name;
    };

    constexpr explicit EnumTable(std::span<const Entry> entries_) : entries(entries_) {}

    // "" for a value that is not listed.
    constexpr std::string_view Name(E value) const {
        for (const Entry& e : entries)
            if (e.value == value) return e.name;
        return {};
    }

    bool FromName(std::string_view name, E& out) const {
        for (const Entry& e : entries) {
            if (e.name == name) {
                out = e.value;
                return true;
            }
        }
        return false;
    }

    bool FromNumber(int64_t number, E& out) const {
        for (const Entry& e : entries) {
            if (static_cast<int64_t>(e.value) == number) {
                out = e.value;
                return true;
            }
        }
        return false;
    }

    // A name, or a whole number written in decimal.
    bool Parse(std::string_view text, E& out) const {
        if (FromName(text, out)) return true;
        int64_t number = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, number);
        return ec == std::errc() && ptr == end && !text.empty() && FromNumber(number, out);
    }

private:
    std::span<const Entry> entries;
};
