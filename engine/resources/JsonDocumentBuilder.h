#pragma once
// Builds a JSON document from the parser's events, through the library's public SAX interface, and keeps
// the first error with its byte offset instead of throwing: a number too large for a double ("1e309") would
// otherwise be thrown without any position.
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonDocumentBuilder final : public nlohmann::json::json_sax_t {
public:
    // The document goes into root; it is whole only when the parse ended without an error.
    explicit JsonDocumentBuilder(nlohmann::json& root) : root_(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(nlohmann::json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    bool key(string_t& name) override;
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t byte, const std::string& token, const nlohmann::json::exception& ex) override;

    // Records an error the parser threw instead of reporting, unless one was reported already.
    void Fail(std::size_t byte, const std::string& what);
    bool Failed() const { return !reason.empty(); }

    std::size_t errorByte = 0; // characters read when the error struck, the offending one included
    std::string reason;        // empty while nothing went wrong

private:
    // Places a value where the parser is: the root, the end of the open array, or the member just named.
    nlohmann::json* Place(nlohmann::json&& value);
    bool Put(nlohmann::json&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(nlohmann::json&& container) {
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    nlohmann::json& root_;
    std::vector<nlohmann::json*> open_; // the containers being filled, outermost first
    nlohmann::json* member_ = nullptr;  // the member of the innermost object whose value comes next
};

} // namespace engine
