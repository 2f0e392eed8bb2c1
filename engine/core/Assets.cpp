/*
 * Turns content-relative paths into disk paths, reads whole files under a byte limit and places
 * JSON errors by line and column. Assets::Load puts the result of fullPath into the request it
 * hands to a type's LoadAsset, and the codec for asset pointers finds the cache through AssetsFor.
 * Read and parse failures leave here as ContentError, which that codec turns into a failure of its
 * load context.
 */
#include "engine/core/Assets.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/World.h"

namespace eng {

std::string Assets::fullPath(const std::string& relative) const {
    // Only a leading '/' skips the root. With the root "content", "a/b.json" becomes
    // "content/a/b.json".
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_.empty() ? relative : root_ + "/" + relative;
}

Assets& AssetsFor(LoadContext& ctx) { return (ctx.world ? *ctx.world : World::current()).assets(); }

namespace {
std::string lineCol(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}
}  // namespace

json ParseJsonText(const std::string& text, const std::string& fileName) {
    try {
        return ParseJson(text, true);
    } catch (const json::parse_error& e) {
        // The parser counts bytes from 1 and lineCol from 0. The test keeps a position of 0 from
        // wrapping round to a huge unsigned offset.
        throw ContentError(fileName + ": " + lineCol(text, e.byte > 0 ? e.byte - 1 : 0) +
                           ": bad JSON: " + ParseErrorReason(e));
    }
}

std::string ReadTextFile(const std::string& fullPath, const std::string& shownName, std::size_t maxBytes,
                         const std::function<void(size_t done, size_t total)>& progress) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::status(fullPath, ec);
    // Tested before opening, since on some platforms a folder opens as a stream and fails only
    // when read.
    if (fs::is_directory(st)) throw ContentError(shownName + ": cannot read (a folder, not a file)");
    auto tooLarge = [&](const std::string& size) {
        return ContentError(shownName + ": " + size + " bytes, more than the " + std::to_string(maxBytes) +
                            " a file may have");
    };
    size_t total = 0;  // unknown for a pipe or a device
    if (fs::is_regular_file(st)) {
        std::uintmax_t size = fs::file_size(fullPath, ec);
        if (!ec && size > maxBytes) throw tooLarge(std::to_string(size));
        if (!ec) total = static_cast<size_t>(size);
    }
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot read (" + std::strerror(errno) + ")");
    // Counted while reading too: a pipe or a device has no size to check first.
    std::string text;
    char buf[1 << 16];
    // The last block is usually short: read() then fails although gcount() still holds its bytes,
    // so the second test is what keeps the end of the file.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) throw tooLarge("over " + std::to_string(maxBytes));
        if (progress) progress(text.size(), total);
    }
    if (in.bad()) throw ContentError(shownName + ": cannot read (" + std::strerror(errno) + ")");
    return text;
}

}  // namespace eng
