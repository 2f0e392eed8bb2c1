/*
 * Passes each message to the trace and to stderr and counts errors on the way; the minimum level
 * and the count are file-wide variables shared by all callers.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Trace.h"

namespace eng::Log {
namespace {
LogLevel minimum = LogLevel::Info;
int errors = 0;
const char* label(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Write(LogLevel level, const std::string& message) {
    if (level == LogLevel::Error) ++errors;
    if (Trace::Enabled()) Trace::Record("log", {{"level", label(level)}, {"message", message}});
    // The filter covers stderr alone: with the minimum at Warning, an Info line still reaches an
    // enabled trace.
    if (level < minimum) return;
    std::fprintf(stderr, "[%s] %s\n", label(level), message.c_str());
}
void SetMinimumLevel(LogLevel level) { minimum = level; }
LogLevel MinimumLevel() { return minimum; }
int ErrorCount() { return errors; }
}  // namespace eng::Log
