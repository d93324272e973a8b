/*
 * Builds a mailto link from the component's address, subject and body and hands it to the system's
 * URL opener. Each part is percent-encoded separately before joining, so characters inside a part
 * can't be taken for the link's own separators.
 */
#include "services/SendEmail.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/TypeRegistry.h"

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
// What a mail link lets an address keep besides the unreserved characters.
bool AddressDelimiter(unsigned char c) {
    return c == '!' || c == '$' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' ||
           c == ':' || c == '@';
}

// Every byte that keep refuses becomes %XX; with lineBreaks, a bare "\n" becomes %0D%0A.
template <typename Keep> std::string PercentEncode(std::string_view text, Keep keep, bool lineBreaks) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so bytes above 127 give a valid index into kHex after the shift.
        const auto c = static_cast<unsigned char>(text[i]);
        // In "\r\n" the "\n" skips this branch and becomes %0A after the %0D already written, so
        // the pair isn't doubled.
        if (lineBreaks && c == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += "%0D%0A";
        } else if (keep(c)) {
            out += static_cast<char>(c);
        } else {
            // High half first: a space, 0x20, becomes %20. A multi-byte UTF-8 character gives one
            // group per byte.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}
} // namespace

void SendEmail::RegisterType() {
    engine::TypeRegistry::Register<SendEmail>("SendEmail")
        .Field("emailAddress", &SendEmail::emailAddress)
        .Field("subject", &SendEmail::subject)
        .Field("body", &SendEmail::body)
        .Method("SendEmailExternal", &SendEmail::SendEmailExternal);
}

std::string SendEmail::MyEscapeURL(std::string_view url) { return PercentEncode(url, Unreserved, true); }

std::string SendEmail::EscapeAddress(std::string_view address) {
    // "@" stays readable, while "?" and "&" are encoded and can't end the address early.
    return PercentEncode(
        address, [](unsigned char c) { return Unreserved(c) || AddressDelimiter(c); }, false);
}

std::string SendEmail::MailtoLink() const {
    return "mailto:" + EscapeAddress(emailAddress) + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void SendEmail::SendEmailExternal() { engine::UrlOpener::Open(MailtoLink()); }
