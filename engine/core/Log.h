// The engine's log: levels, a minimum level, and a copy of every line in the trace.
#pragma once

#include <sstream>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace Log {
void Write(LogLevel level, const std::string& message);
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
// Every line ever written with at least this level is counted (tests read it).
int ErrorCount();

template <class... A>
std::string Concat(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}
template <class... A> void Debug(const A&... p) { Write(LogLevel::Debug, Concat(p...)); }
template <class... A> void Info(const A&... p) { Write(LogLevel::Info, Concat(p...)); }
template <class... A> void Warn(const A&... p) { Write(LogLevel::Warning, Concat(p...)); }
template <class... A> void Error(const A&... p) { Write(LogLevel::Error, Concat(p...)); }
}  // namespace Log

}  // namespace eng
