/*
 * Each Read goes through Take, which finds the member and notes its name, and then checks the type
 * before writing the value out. FailAt logs a fault with its line through DataJson and clears ok,
 * after which Take hands out nothing. Finish compares the object's members with the noted names,
 * so it must come after the last Read. Sounds are read by a nested reader on the same document,
 * whose failure is passed up to the outer one.
 */
#include "data/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// The size is checked as a double before narrowing: 1e39 is a finite double but lies beyond the
// largest float, about 3.4e38, so it is refused. On failure out keeps its value.
bool FiniteFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

} // namespace

JsonObjectReader::JsonObjectReader(const DataJson& doc_, std::string pointer_)
    : doc(doc_), pointer(std::move(pointer_)) {
    const nlohmann::json& root = doc.Root();
    nlohmann::json::json_pointer p(pointer);
    // This pointer leads into the document's own tree, so the document must outlive the reader and
    // must not be parsed again meanwhile. When it stays null, ok is false.
    if (root.contains(p) && root.at(p).is_object()) object = &root.at(p);
    else FailAt(pointer, "expected an object");
}

const nlohmann::json* JsonObjectReader::Take(std::string_view key) {
    // This also guards the dereference below, since object is null only after the constructor has
    // failed.
    if (!ok) return nullptr;
    auto it = object->find(key);
    if (it == object->end()) return nullptr;
    // The name is noted before the caller checks the type; a missing member is not noted.
    taken.emplace_back(key);
    return &*it;
}

bool JsonObjectReader::Has(std::string_view key) const { return object && object->contains(key); }

void JsonObjectReader::FailAt(const std::string& at, std::string_view reason) {
    // Only the first fault is logged; later ones may merely follow from it.
    if (!ok) return;
    ok = false;
    doc.Error(at, reason);
}

void JsonObjectReader::Fail(std::string_view key, std::string_view reason) {
    // A missing member has no line of its own, so the fault is placed at the object.
    FailAt(Has(key) ? Child(key) : pointer, reason);
}

bool JsonObjectReader::Finish() {
    if (!ok) return false;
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
    if (!j) return;
    if (!j->is_boolean()) return Fail(key, Quoted(key) + " must be true or false");
    out = j->get<bool>();
}

void JsonObjectReader::Read(std::string_view key, int& out) {
    // Starting from the current value lets a missing member pass the range check and write the
    // same number back.
    int64_t wide = out;
    Read(key, wide);
    if (!ok) return;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return Fail(key, Quoted(key) + " is out of range");
    out = static_cast<int>(wide);
}

void JsonObjectReader::Read(std::string_view key, int64_t& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    // Numbers above the signed maximum are held as unsigned and count as integers too, so without
    // this test 9223372036854775808 would come out negative.
    if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        return Fail(key, Quoted(key) + " is out of range");
    if (!j->is_number_integer()) return Fail(key, Quoted(key) + " must be a whole number");
    out = j->get<int64_t>();
}

void JsonObjectReader::Read(std::string_view key, float& out) {
    const nlohmann::json* j = Take(key);
    if (j && !FiniteFloat(*j, out)) Fail(key, Quoted(key) + " must be a number");
}

void JsonObjectReader::Read(std::string_view key, std::string& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_string()) return Fail(key, Quoted(key) + " must be a string");
    out = j->get<std::string>();
}

void JsonObjectReader::Read(std::string_view key, std::vector<std::string>& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_array()) return Fail(key, Quoted(key) + " must be an array of strings");
    // The list is gathered aside, so a bad element leaves out as it was rather than half filled.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_string())
            return FailAt(DataJson::Child(Child(key), i), Quoted(key) + " must be an array of strings");
        read.push_back((*j)[i].get<std::string>());
    }
    out = std::move(read);
}

// Vectors are arrays of two or three numbers.
template <class V> void JsonObjectReader::ReadVectors(std::string_view key, std::vector<V>& out) {
    // One body serves both vector types: the element type fixes how many numbers each inner array
    // must hold, neither more nor fewer.
    constexpr bool flat = std::is_same_v<V, engine::Vector2>;
    constexpr std::size_t count = flat ? 2 : 3;
    const std::string reason = Quoted(key) + (flat ? " must be an array of [x, y]" : " must be an array of [x, y, z]");
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_array()) return Fail(key, reason);
    std::vector<V> read;
    for (std::size_t i = 0; i < j->size(); ++i) {
        const nlohmann::json& e = (*j)[i];
        float v[3] = {0, 0, 0};
        bool good = e.is_array() && e.size() == count;
        // Stops at the first bad number; for two-number vectors the third slot is never read.
        for (std::size_t c = 0; good && c < count; ++c) good = FiniteFloat(e[c], v[c]);
        if (!good) return FailAt(DataJson::Child(Child(key), i), reason);
        if constexpr (flat) read.push_back({v[0], v[1]});
        else read.push_back({v[0], v[1], v[2]});
    }
    out = std::move(read);
}

void JsonObjectReader::Read(std::string_view key, std::vector<engine::Vector2>& out) { ReadVectors(key, out); }

void JsonObjectReader::Read(std::string_view key, std::vector<engine::Vector3>& out) { ReadVectors(key, out); }

void JsonObjectReader::CheckNotNegative(std::string_view key, float value) {
    // After a failed read the value may not come from the file, so it is not judged. A missing
    // member's preset value is checked as well.
    if (ok && value < 0) Fail(key, Quoted(key) + " must not be negative");
}

void JsonObjectReader::CheckRange(std::string_view key, int value, int low, int high) {
    if (ok && (value < low || value > high))
        Fail(key, Quoted(key) + " is " + std::to_string(value) + "; it must be " + std::to_string(low) + " to " +
                      std::to_string(high));
}

void JsonObjectReader::CheckRange(std::string_view key, float value, float low, float high) {
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (ok && !(value >= low && value <= high)) {
        char text[96];
        std::snprintf(text, sizeof text, " is %g; it must be %g to %g", value, low, high);
        Fail(key, Quoted(key) + text);
    }
}

void JsonObjectReader::Read(std::string_view key, engine::AnimationCurve& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    std::string error;
    if (!engine::AnimationCurve::FromJson(*j, out, error)) Fail(key, Quoted(key) + ": " + error);
}

namespace {

bool ReadSound(const DataJson& doc, const std::string& at, SoundDef& out) {
    // at() throws for a pointer that leads nowhere; both callers pass one for a member or element
    // they have just found.
    const nlohmann::json& j = doc.Root().at(nlohmann::json::json_pointer(at));
    if (j.is_string()) {
        // The short form resets the other fields to their defaults, so nothing of the earlier
        // sound remains.
        out = SoundDef{};
        out.sounds = j.get<std::string>();
        return true;
    }
    if (!j.is_object()) {
        doc.Error(at, "a sound must be an object or a string of sound names");
        return false;
    }
    // Fields absent from the object get SoundDef's defaults, not the values out held before; out
    // changes only after Finish succeeds.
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
    r.CheckNotNegative("delay", read.delay);
    if (!r.Finish()) return false;
    out = std::move(read);
    return true;
}

} // namespace

void JsonObjectReader::Read(std::string_view key, SoundDef& out) {
    // ReadSound has already logged its fault, so ok is cleared directly; going through Fail would
    // log a second one.
    if (Take(key) && !ReadSound(doc, Child(key), out)) ok = false;
}

void JsonObjectReader::Read(std::string_view key, std::vector<SoundDef>& out) {
    const nlohmann::json* j = Take(key);
    if (!j) return;
    if (!j->is_array()) return Fail(key, Quoted(key) + " must be an array of sounds");
    // Sized beforehand so that each sound is read straight into its slot; the first bad one ends
    // the read and out keeps its old list.
    std::vector<SoundDef> read(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!ReadSound(doc, DataJson::Child(Child(key), i), read[i])) {
            ok = false;
            return;
        }
    }
    out = std::move(read);
}
