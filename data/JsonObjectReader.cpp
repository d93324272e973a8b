#include "data/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

bool FiniteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number())
        return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

JsonObjectReader::JsonObjectReader(const DataJson& doc_, std::string pointer_)
    : doc(doc_), pointer(std::move(pointer_)) {
    const nlohmann::json& root = doc.Root();
    nlohmann::json::json_pointer p(pointer);
    if (root.contains(p) && root.at(p).is_object())
        object = &root.at(p);
    else
        FailAt(pointer, "expected an object");
}

const nlohmann::json* JsonObjectReader::Take(std::string_view key) {
    if (!ok)
        return nullptr;
    auto it = object->find(key);
    if (it == object->end())
        return nullptr;
    taken.emplace_back(key);
    return &*it;
}

bool JsonObjectReader::Has(std::string_view key) const { return object && object->contains(key); }

void JsonObjectReader::FailAt(const std::string& at, std::string_view reason) {
    if (!ok)
        return;
    ok = false;
    doc.Error(at, reason);
}

void JsonObjectReader::Fail(std::string_view key, std::string_view reason) {
    FailAt(Has(key) ? Child(key) : pointer, reason);
}

bool JsonObjectReader::Finish() {
    if (!ok)
        return false;
    for (const auto& [name, value] : object->items()) {
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            FailAt(Child(name), "unknown key " + Quoted(name));
            return false;
        }
    }
    return true;
}

void JsonObjectReader::Read(std::string_view key, bool& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    if (!j->is_boolean())
        return Fail(key, Quoted(key) + " must be true or false");
    out = j->get<bool>();
}

void JsonObjectReader::Read(std::string_view key, int& out) {
    int64_t wide = out;
    Read(key, wide);
    if (!ok)
        return;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return Fail(key, Quoted(key) + " is out of range");
    out = static_cast<int>(wide);
}

void JsonObjectReader::Read(std::string_view key, int64_t& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Fail(key, Quoted(key) + " is out of range");
    if (!j->is_number_integer())
        return Fail(key, Quoted(key) + " must be a whole number");
    out = j->get<int64_t>();
}

void JsonObjectReader::Read(std::string_view key, float& out) {
    const nlohmann::json* j = Take(key);
    if (j && !FiniteFloat(*j, out))
        Fail(key, Quoted(key) + " must be a number");
}

void JsonObjectReader::Read(std::string_view key, std::string& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    if (!j->is_string())
        return Fail(key, Quoted(key) + " must be a string");
    out = j->get<std::string>();
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::string>& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    if (!j->is_array())
        return Fail(key, Quoted(key) + " must be an array of strings");
    std::vector<std::string> read;
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_string())
            return FailAt(DataJson::Child(Child(key), i), Quoted(key) + " must be an array of strings");
        read.push_back((*j)[i].get<std::string>());
    }
    out = std::move(read);
}

namespace {

// Vectors are arrays of count numbers.
template <class V>
bool ReadVectors(const nlohmann::json& j, std::size_t count, std::vector<V>& out, std::size_t& bad) {
    std::vector<V> read;
    for (std::size_t i = 0; i < j.size(); ++i) {
        bad = i;
        const nlohmann::json& e = j[i];
        float v[3] = {0, 0, 0};
        if (!e.is_array() || e.size() != count)
            return false;
        for (std::size_t c = 0; c < count; ++c)
            if (!FiniteFloat(e[c], v[c]))
                return false;
        if constexpr (std::is_same_v<V, engine::Vector2>)
            read.push_back({v[0], v[1]});
        else
            read.push_back({v[0], v[1], v[2]});
    }
    out = std::move(read);
    return true;
}

} // namespace

void JsonObjectReader::Read(std::string_view key, std::vector<engine::Vector2>& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    std::size_t bad = 0;
    if (!j->is_array())
        return Fail(key, Quoted(key) + " must be an array of [x, y]");
    if (!ReadVectors(*j, 2, out, bad))
        FailAt(DataJson::Child(Child(key), bad), Quoted(key) + " must be an array of [x, y]");
}

void JsonObjectReader::Read(std::string_view key, std::vector<engine::Vector3>& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    std::size_t bad = 0;
    if (!j->is_array())
        return Fail(key, Quoted(key) + " must be an array of [x, y, z]");
    if (!ReadVectors(*j, 3, out, bad))
        FailAt(DataJson::Child(Child(key), bad), Quoted(key) + " must be an array of [x, y, z]");
}

void JsonObjectReader::Read(std::string_view key, engine::AnimationCurve& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    std::string error;
    if (!engine::AnimationCurve::FromJson(*j, out, error))
        Fail(key, Quoted(key) + ": " + error);
}

namespace {

bool ReadSound(const DataJson& doc, const std::string& at, SoundDef& out) {
    const nlohmann::json& j = doc.Root().at(nlohmann::json::json_pointer(at));
    if (j.is_string()) {
        out = SoundDef{};
        out.sounds = j.get<std::string>();
        return true;
    }
    if (!j.is_object()) {
        doc.Error(at, "a sound must be an object or a string of sound names");
        return false;
    }
    SoundDef read;
    JsonObjectReader r(doc, at);
    r.Read("sounds", read.sounds);
    r.Read("looping", read.looping);
    r.Read("volume", read.volume);
    r.Read("pitch", read.pitch);
    r.Read("pitchVariationPercentage", read.pitchVariationPercentage);
    r.Read("delay", read.delay);
    r.Read("interrupt", read.interrupt);
    r.Read("is3D", read.is3D);
    if (r.Ok() && read.delay < 0)
        r.Fail("delay", "\"delay\" must not be negative");
    if (!r.Finish())
        return false;
    out = std::move(read);
    return true;
}

} // namespace

void JsonObjectReader::Read(std::string_view key, SoundDef& out) {
    if (Take(key) && !ReadSound(doc, Child(key), out))
        ok = false;
}

void JsonObjectReader::Read(std::string_view key, std::vector<SoundDef>& out) {
    const nlohmann::json* j = Take(key);
    if (!j)
        return;
    if (!j->is_array())
        return Fail(key, Quoted(key) + " must be an array of sounds");
    std::vector<SoundDef> read(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!ReadSound(doc, DataJson::Child(Child(key), i), read[i])) {
            ok = false;
            return;
        }
    }
    out = std::move(read);
}
