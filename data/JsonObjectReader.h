#pragma once
// Reads the members of one JSON object of a DataJson strictly: each Read takes a member by name when it is
// there (a missing one leaves the value as it was) and refuses a value of the wrong type; Finish refuses
// members nobody asked for. The first fault is logged as "file:line: reason" and later reads do nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataJson.h"
#include "data/EnumTable.h"
#include "data/SoundDef.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"

class JsonObjectReader {
public:
    // The value at pointer must be an object; otherwise the reader fails at once.
    JsonObjectReader(const DataJson& doc, std::string pointer);

    void Read(std::string_view key, bool& out);
    void Read(std::string_view key, int& out);
    void Read(std::string_view key, int64_t& out);
    void Read(std::string_view key, float& out);
    void Read(std::string_view key, std::string& out);
    void Read(std::string_view key, std::vector<std::string>& out);
    void Read(std::string_view key, std::vector<engine::Vector2>& out);
    void Read(std::string_view key, std::vector<engine::Vector3>& out);
    void Read(std::string_view key, engine::AnimationCurve& out);
    // An object with SoundDef's fields, or a plain string of sound names.
    void Read(std::string_view key, SoundDef& out);
    void Read(std::string_view key, std::vector<SoundDef>& out);

    template <class E> void ReadEnum(std::string_view key, const EnumTable<E>& table, E& out) {
        if (const nlohmann::json* j = Take(key)) ParseEnum(*j, Child(key), key, table, out);
    }
    template <class E> void ReadEnums(std::string_view key, const EnumTable<E>& table, std::vector<E>& out) {
        const nlohmann::json* j = Take(key);
        if (!j) return;
        if (!j->is_array()) return Fail(key, "\"" + std::string(key) + "\" must be an array");
        std::vector<E> read(j->size());
        for (std::size_t i = 0; i < j->size(); ++i)
            if (!ParseEnum((*j)[i], DataJson::Child(Child(key), i), key, table, read[i])) return;
        out = std::move(read);
    }

    // Checks of values already read; each fails at the member's line.
    void CheckNotNegative(std::string_view key, float value);
    void CheckRange(std::string_view key, int value, int low, int high);
    void CheckRange(std::string_view key, float value, float low, float high);

    // Fails at the member's line (or the object's, when it is missing) unless already failed.
    void Fail(std::string_view key, std::string_view reason);
    // Checks for members that were not read; answers whether everything went well.
    bool Finish();
    bool Ok() const { return ok; }
    bool Has(std::string_view key) const;

private:
    // The member when present and nothing has failed yet; marks it as read.
    const nlohmann::json* Take(std::string_view key);
    std::string Child(std::string_view key) const { return DataJson::Child(pointer, key); }
    void FailAt(const std::string& at, std::string_view reason);
    template <class V> void ReadVectors(std::string_view key, std::vector<V>& out);

    template <class E> bool ParseEnum(const nlohmann::json& j, const std::string& at, std::string_view key,
                                      const EnumTable<E>& table, E& out) {
        bool found = false;
        if (j.is_string()) found = table.FromName(j.get_ref<const std::string&>(), out);
        else if (j.is_number_integer()) found = table.FromNumber(j.get<int64_t>(), out);
        else {
            FailAt(at, "\"" + std::string(key) + "\" must be a name or a number");
            return false;
        }
        if (!found) FailAt(at, "\"" + std::string(key) + "\" has an unknown value " + j.dump());
        return found;
    }

    const DataJson& doc;
    std::string pointer;
    const nlohmann::json* object = nullptr;
    std::vector<std::string> taken;
    bool ok = true;
};
