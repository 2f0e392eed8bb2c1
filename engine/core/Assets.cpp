#include "engine/core/Assets.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"

namespace eng {

std::string Assets::fullPath(const std::string& relative) const {
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_.empty() ? relative : root_ + "/" + relative;
}

Assets& AssetsFor(LoadContext& ctx) { return (ctx.world ? *ctx.world : World::current()).assets(); }

std::string ReadTextFile(const std::string& fullPath, const std::string& shownName) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot read (" + std::strerror(errno) + ")");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace eng
