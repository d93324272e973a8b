/*
 * Grows the document in place as the parser reports values, keeping a stack of the containers
 * still open. Pointers on that stack stay good because an array gains no element while one of its
 * children is still open.
 */
#include "engine/resources/JsonDocumentBuilder.h"

namespace engine {

namespace {
// "syntax error ..." from nlohmann's message, without its "[json.exception...]" prefix and position.
std::string ParseReason(const std::string& what) {
    std::string reason = what;
    if (reason.starts_with("[json.exception.")) {
        std::size_t close = reason.find("] ");
        if (close != std::string::npos) reason.erase(0, close + 2);
    }
    std::size_t column = reason.find("column ");
    if (column == std::string::npos) return reason;
    std::size_t colon = reason.find(": ", column);
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}
} // namespace

// The returned address is where the value now lives, which Open pushes so that later values land
// inside it.
nlohmann::json* JsonDocumentBuilder::Place(nlohmann::json&& value) {
    if (open_.empty()) {
        root_ = std::move(value);
        return &root_;
    }
    nlohmann::json& container = *open_.back();
    if (container.is_array()) {
        container.push_back(std::move(value));
        return &container.back();
    }
    *member_ = std::move(value);
    return member_;
}

bool JsonDocumentBuilder::key(string_t& name) {
    // A repeated name keeps its last value, as the library's own builder does.
    member_ = &(*open_.back())[name];
    return true;
}

bool JsonDocumentBuilder::parse_error(std::size_t byte, const std::string&, const nlohmann::json::exception& ex) {
    Fail(byte, ex.what());
    return false;
}

void JsonDocumentBuilder::Fail(std::size_t byte, const std::string& what) {
    // The first error wins, since a later one may only follow from it.
    if (!reason.empty()) return;
    errorByte = byte;
    reason = ParseReason(what);
}

} // namespace engine
