#include "engine/scene/JsonLines.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

// A recursive descent over the text that only tracks structure, strings and comments; the parser has
// already judged the syntax, so anything unexpected just ends the scan.
class JsonLines::Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void Value(JsonLines& node, bool keepLine) {
        SkipBlank();
        if (!keepLine) node.line = line_;
        if (AtEnd() || depth_ >= kMaxDepth) return;
        ++depth_;
        char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            while (SkipBlank(), !AtEnd() && text_[pos_] != '}') {
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (text_[pos_] != '"') break;
                int keyLine = line_;
                std::string key = Key();
                SkipBlank();
                if (AtEnd() || text_[pos_] != ':') break;
                ++pos_;
                node.members.emplace_back(std::move(key), JsonLines{});
                JsonLines& member = node.members.back().second;
                member.line = keyLine;
                Value(member, true);
            }
            if (!AtEnd()) ++pos_;
        } else if (c == '[') {
            ++pos_;
            while (SkipBlank(), !AtEnd() && text_[pos_] != ']') {
                if (text_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                node.items.emplace_back();
                std::size_t before = pos_;
                Value(node.items.back(), false);
                if (pos_ == before) break; // a stray character: the scan cannot go on
            }
            if (!AtEnd()) ++pos_;
        } else if (c == '"') {
            SkipString();
        } else {
            // true, false, null or a number: runs up to the next delimiter.
            while (!AtEnd() && !IsDelimiter(text_[pos_])) ++pos_;
        }
        --depth_;
    }

private:
    // Deeper documents are refused by no one, but a stack this deep would be a hostile file.
    static constexpr int kMaxDepth = 512;

    bool AtEnd() const { return pos_ >= text_.size(); }
    static bool IsDelimiter(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/';
    }

    void SkipBlank() {
        while (!AtEnd()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (!AtEnd() && text_[pos_] != '\n') ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                pos_ += 2;
                while (!AtEnd() && !(text_[pos_] == '*' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/')) {
                    if (text_[pos_] == '\n') ++line_;
                    ++pos_;
                }
                pos_ = std::min(pos_ + 2, text_.size());
            } else {
                return;
            }
        }
    }

    // Leaves pos_ after the closing quote. JSON strings hold no raw line breaks.
    void SkipString() {
        ++pos_;
        while (!AtEnd() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
        pos_ = std::min(pos_ + 1, text_.size());
    }

    // The decoded key; escapes are rare in keys, so only those go through the parser.
    std::string Key() {
        std::size_t start = pos_;
        SkipString();
        std::string_view token = text_.substr(start, pos_ - start);
        if (token.size() < 2) return {};
        if (token.find('\\') == std::string_view::npos) return std::string(token.substr(1, token.size() - 2));
        nlohmann::json decoded = nlohmann::json::parse(token, nullptr, false);
        return decoded.is_string() ? decoded.get<std::string>() : std::string();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

JsonLines JsonLines::Scan(std::string_view text) {
    JsonLines root;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3); // the parser skips a byte-order mark too
    Scanner(text).Value(root, false);
    return root;
}

const JsonLines* JsonLines::Member(std::string_view key) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

int JsonLines::LineOf(std::string_view key) const {
    const JsonLines* m = Member(key);
    return m ? m->line : line;
}

int JsonLines::LineOf(std::size_t index) const {
    const JsonLines* item = Item(index);
    return item ? item->line : line;
}

} // namespace engine
