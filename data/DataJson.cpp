#include "data/DataJson.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {

// Feeds the parser one character at a time and leaves the position of the last one read where the SAX
// handler can see it: nlohmann's SAX events carry no positions of their own.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* p_, const char** position_) : p(p_), position(position_) {}
    reference operator*() const { return *p; }
    TrackingIterator& operator++() {
        ++p;
        *position = p;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const TrackingIterator& o) const { return p == o.p; }

private:
    const char* p;
    const char** position;
};

// Maps the JSON pointer of every value (and of every object member, at its key) to its line.
class LineRecorder : public nlohmann::json_sax<nlohmann::json> {
public:
    LineRecorder(std::string_view text_, std::unordered_map<std::string, int>& lines_)
        : position(text_.data()), text(text_), lines(lines_) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                lineStarts.push_back(i + 1);
    }

    const char* position;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        frames.push_back({false, ValuePath(), 0, {}});
        return true;
    }
    bool key(string_t& name) override {
        Frame& f = frames.back();
        f.key = DataJson::Child(f.path, name);
        lines.emplace(f.key, CurrentLine());
        return true;
    }
    bool end_object() override {
        frames.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        frames.push_back({true, ValuePath(), 0, {}});
        return true;
    }
    bool end_array() override {
        frames.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        bool isArray;
        std::string path;
        std::size_t index;
        std::string key; // pointer of the member whose value comes next
    };

    // The pointer of the value that starts now, recorded at its line unless its key already was.
    std::string ValuePath() {
        if (frames.empty()) {
            lines.emplace("", CurrentLine());
            return "";
        }
        Frame& f = frames.back();
        if (!f.isArray)
            return f.key;
        std::string path = DataJson::Child(f.path, f.index++);
        lines.emplace(path, CurrentLine());
        return path;
    }
    bool Value() {
        ValuePath();
        return true;
    }

    // The line of the last character of the token just read; a number's look-ahead may already have read
    // past the end of its line, hence the step back over white space.
    int CurrentLine() const {
        std::size_t at = static_cast<std::size_t>(position - text.data());
        while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\t' || text[at - 1] == '\r' || text[at - 1] == '\n'))
            --at;
        if (at > 0)
            --at;
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), at);
        return static_cast<int>(it - lineStarts.begin()) + 1;
    }

    std::string_view text;
    std::unordered_map<std::string, int>& lines;
    std::vector<std::size_t> lineStarts{0};
    std::vector<Frame> frames;
};

// The line of a parse error's byte position (1-based, the last character read).
int LineOfByte(std::string_view text, std::size_t byte) {
    std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1;
}

} // namespace

bool DataJson::Parse(std::string_view text, std::string_view fileName_) {
    fileName = std::string(fileName_);
    lines.clear();
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 3, column 5: reason".
        std::string what = e.what();
        std::size_t column = what.find("column ");
        std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        engine::Log::Error(fileName + ":" + std::to_string(LineOfByte(text, e.byte)) + ": " + reason);
        return false;
    }
    LineRecorder recorder(text, lines);
    const char** position = &recorder.position;
    nlohmann::json::sax_parse(TrackingIterator(text.data(), position),
                              TrackingIterator(text.data() + text.size(), position), &recorder,
                              nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true);
    root = std::move(parsed);
    return true;
}

int DataJson::LineOf(const std::string& pointer) const {
    auto it = lines.find(pointer);
    return it == lines.end() ? 1 : it->second;
}

void DataJson::Error(const std::string& pointer, std::string_view reason) const {
    engine::Log::Error(fileName + ":" + std::to_string(LineOf(pointer)) + ": " + std::string(reason));
}

std::string DataJson::Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string DataJson::Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}
