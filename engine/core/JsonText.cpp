#include "engine/core/JsonText.h"

#include <string>

namespace eng {

namespace {

// The offset of the first bracket that opens level maxDepth + 1, or npos. Texts and comments are
// skipped as the parser reads them; wherever the text stops being JSON the parser fails first
// anyway, so only what it would accept needs counting right.
std::size_t tooDeepAt(std::string_view t, bool comments, int maxDepth) {
    int depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '"') {
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
        } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '/') {
            i = t.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (comments && c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
            i = t.find("*/", i + 2);
            if (i == std::string_view::npos) break;
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string ParseErrorReason(const nlohmann::json::parse_error& e) {
    std::string msg = e.what();
    size_t p = msg.find("parse error");
    if (p != std::string::npos && (p = msg.find(": ", p)) != std::string::npos) msg = msg.substr(p + 2);
    return msg;
}

nlohmann::json ParseJson(std::string_view text, bool comments, std::size_t maxBytes,
                         const nlohmann::json::parser_callback_t& events) {
    using json = nlohmann::json;
    if (text.size() > maxBytes)
        throw json::parse_error::create(101, maxBytes + 1,
                                        "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                                            std::to_string(maxBytes) + " allowed",
                                        nullptr);
    if (std::size_t at = tooDeepAt(text, comments, kMaxJsonDepth); at != std::string_view::npos)
        throw json::parse_error::create(101, at + 1,
                                        "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep", nullptr);
    try {
        return json::parse(text, events, true, comments);
    } catch (const json::out_of_range& e) {
        // A number too large for a double ("1e3000") is reported by the library as out of range,
        // not as bad text: it is bad text here, placed at the number.
        if (e.id != 406) throw;
        std::string msg = e.what();
        if (std::size_t p = msg.find("] "); p != std::string::npos) msg = msg.substr(p + 2);
        std::size_t at = 0;
        if (std::size_t q = msg.find('\''); q != std::string::npos) {
            std::size_t end = msg.find('\'', q + 1);
            std::size_t found = text.find(msg.substr(q + 1, end == std::string::npos ? end : end - q - 1));
            if (found != std::string_view::npos) at = found;
        }
        throw json::parse_error::create(101, at + 1, msg, nullptr);
    }
}

}  // namespace eng
