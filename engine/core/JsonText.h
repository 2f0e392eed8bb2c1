// Every JSON text the game reads (content files, files in the data folder, answers from the
// network) goes through ParseJson: a text nested thousands of levels deep would overflow the stack
// of whatever walks it (copies, dumps, the readers), and a huge one would take all the memory.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

// Far deeper than any file the game writes or reads (a scene nests objects at most 64 deep).
constexpr int kMaxJsonDepth = 256;
constexpr std::size_t kMaxJsonBytes = std::size_t{64} << 20;

// Parses `text` (with // and /* */ comments when `comments`). A text larger than maxBytes or
// nested deeper than kMaxJsonDepth is refused like a syntax error: every failure throws
// nlohmann::json::parse_error, whose byte() is where reading stopped. `events` sees the parse as
// it goes (nlohmann's callback), for checks of the reader's own.
nlohmann::json ParseJson(std::string_view text, bool comments = false, std::size_t maxBytes = kMaxJsonBytes,
                         const nlohmann::json::parser_callback_t& events = nullptr);
// What is wrong, without the library's prefix and position ("nested more than 256 levels deep").
std::string ParseErrorReason(const nlohmann::json::parse_error& e);

}  // namespace eng
