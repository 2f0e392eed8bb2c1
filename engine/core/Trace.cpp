/*
 * Stamps records with frame, time and type and hands them to a listener, a stream or both. Open
 * and Close manage the stream, and Record does nothing while neither is set. The state is
 * file-wide, so a trace can span several worlds; without a world, frame and time are 0.
 */
#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/core/World.h"

namespace eng {
namespace {
std::unique_ptr<std::ofstream> file;
std::ostream* out = nullptr;
Trace::Listener listener;
}  // namespace

void Trace::Open(const std::string& path) {
    Close();
    if (path.empty()) return;
    if (path == "-") {
        out = &std::cout;
        return;
    }
    file = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file) {
        file.reset();
        throw std::runtime_error("cannot write the trace to " + path);
    }
    out = file.get();
}

void Trace::Close() {
    // Flush and clear out before file is freed, since out may point into it.
    if (out) out->flush();
    out = nullptr;
    file.reset();
}

bool Trace::Enabled() { return out != nullptr || static_cast<bool>(listener); }

void Trace::SetListener(Listener l) { listener = std::move(l); }

double Trace::Round(double v) { return std::round(v * 1e4) / 1e4; }

nlohmann::json Trace::Point(const glm::vec3& p) { return {Round(p.x), Round(p.y), Round(p.z)}; }

void Trace::Record(const std::string& type, nlohmann::json fields) {
    if (!Enabled()) return;
    nlohmann::json line = nlohmann::json::object();
    World* w = World::currentOrNull();
    line["frame"] = w ? w->time().frameCount : 0;
    line["t"] = w ? Round(w->time().time) : 0.0;
    line["type"] = type;
    // Copied last, so a field named frame, t or type replaces the stamp.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    if (listener) listener(line);
    if (out) {
        *out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (out == &std::cout) out->flush();
    }
}

}  // namespace eng
