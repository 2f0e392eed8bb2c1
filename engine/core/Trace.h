// The run's trace: one JSON object per line with the frame, the game time and a type.
// Record types are listed in docs/trace.md; keep them stable, tests read them.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace eng {

class Trace {
public:
    // Writes to a file, or to standard output for "-". Empty path: off.
    static void Open(const std::string& path);
    static void Close();
    static bool Enabled();
    // Adds "frame", "t" and "type" to the fields and writes one line.
    static void Record(const std::string& type, nlohmann::json fields = nlohmann::json::object());
    // Numbers as records write them: 4 decimals.
    static double Round(double v);
    static nlohmann::json Point(const glm::vec3& p);
    // Tests listen to records without a file.
    using Listener = std::function<void(const nlohmann::json&)>;
    static void SetListener(Listener l);
};

}  // namespace eng
