/*
 * Keeps typed values in a map and mirrors them to one JSON file. Lookups and accepted changes run
 * load() first, which reads the file at most once; a change then marks the store dirty. Save
 * either writes through Flush or, inside the interval, sets deferred_ so that preFrame writes
 * later. Flush clears dirty_ only after a successful write, so a failed one leaves the changes to
 * be tried again.
 */
#include "engine/services/Preferences.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/DataFolder.h"

namespace eng {
namespace {

constexpr int kFormatVersion = 1;

// Tests by serialising: dump() with its default strict handler throws on invalid UTF-8. Flush
// dumps the store just as strictly and catches only FileError, so keys and texts have to pass this
// check before they enter values_.
bool validUtf8(std::string_view s) {
    try {
        (void)nlohmann::json(s).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The limit is inclusive and applies to both signs: 1e9 and -1e9 pass, 1.1e9 does not.
bool storable(double f) { return std::isfinite(f) && std::fabs(f) <= Preferences::kLargestFloat; }

// Throws std::runtime_error naming the place that is wrong (a key repeated in one section too:
// a plain parse keeps the last one silently).
nlohmann::json parseWithoutRepeatedKeys(const std::string& text) {
    // Works as a stack, with the innermost open object at the back. A key may therefore recur in
    // different objects, and only a repeat within the same one is an error.
    std::vector<std::set<std::string>> open;  // the keys seen in each object being read
    return ParseJson(text, false, kMaxJsonBytes, [&](int, nlohmann::json::parse_event_t e, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        if (e == E::object_start)
            open.emplace_back();
        else if (e == E::object_end)
            open.pop_back();
        else if (e == E::key && !open.back().insert(parsed.get<std::string>()).second)
            throw std::runtime_error("key '" + parsed.get<std::string>() + "' appears twice in one object");
        return true;
    });
}

// Builds the map on the side, so an exception hands the caller nothing from a half-read file. A
// wrong version, a wrong type or an int out of range rejects the whole text, while a float that
// fails storable() loses only its own entry.
std::map<std::string, std::variant<int, float, std::string>, std::less<>> parseStore(const std::string& text) {
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> out;
    nlohmann::json j = parseWithoutRepeatedKeys(text);  // throws parse_error with the byte offset
    if (!j.is_object()) throw std::runtime_error("expected an object");
    // The version has to be written as an integer: 1 is accepted, 1.0 parses as a float and is
    // refused.
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<long long>() != kFormatVersion)
        throw std::runtime_error("missing or unknown \"version\" (expected " + std::to_string(kFormatVersion) + ")");
    auto section = [&](const char* name, auto&& take) {
        if (!j.contains(name)) return;
        const nlohmann::json& s = j[name];
        if (!s.is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
        for (auto& [k, v] : s.items()) {
            // The parser's check works per object, so a key stored under both "ints" and "strings"
            // is caught here. The sections share one map, where a key can have only one type.
            if (out.count(k)) throw std::runtime_error("key '" + k + "' appears twice");
            take(k, v, std::string(name) + "." + k);
        }
    };
    section("ints", [&](const std::string& k, const nlohmann::json& v, const std::string& at) {
        if (!v.is_number_integer()) throw std::runtime_error(at + ": expected a whole number");
        long long n = v.get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw std::runtime_error(at + ": out of range");
        out[k] = static_cast<int>(n);
    });
    section("floats", [&](const std::string& k, const nlohmann::json& v, const std::string& at) {
        // Whole numbers pass too, so a hand-edited 3 is read as 3.0.
        if (!v.is_number()) throw std::runtime_error(at + ": expected a number");
        double d = v.get<double>();
        // One value out of range (hand-edited, or from an older build) costs only its own key.
        if (!storable(d)) {
            Log::Warn("preferences: ", DataFolder::PathOf(Preferences::kFileName), ": ", at, ": ", v.dump(),
                      " is out of range; the key is dropped and its default used");
            return;
        }
        out[k] = static_cast<float>(d);
    });
    section("strings", [&](const std::string& k, const nlohmann::json& v, const std::string& at) {
        if (!v.is_string()) throw std::runtime_error(at + ": expected a text");
        out[k] = v.get<std::string>();
    });
    return out;
}

}  // namespace

Preferences::Preferences(World& w) : world_(w) {}

// Flush reads the clock through world_ when there are changes, so the world's time must still be
// usable at this point.
Preferences::~Preferences() {
    // The store saves itself when the run ends, so a change without Save is not lost.
    Flush();
}

double Preferences::now() const { return world_.time().realtimeSinceStartup; }

void Preferences::preFrame() {
    float scale = world_.time().timeScale;
    // True only in the frame where the scale reaches 0, so a long pause does not cause a write in
    // each frame.
    bool pausing = scale == 0 && lastTimeScale_ != 0;
    // Updated before the dirty check: otherwise a pause that began with nothing to write would go
    // unnoticed, and the first change made during it would look like a new pause.
    lastTimeScale_ = scale;
    if (!dirty_) return;
    // Being dirty is not enough here: without a Save or a failed write, deferred_ is false and the
    // change waits for one of the other triggers. With a last write at 10.0 and a Save at 10.1,
    // the first frame at or after 10.25 writes.
    if (pausing || (deferred_ && now() - lastWrite_ >= minInterval_)) Flush();
}

Preferences& Preferences::Get() { return World::current().system<Preferences>(); }

void Preferences::load() {
    if (loaded_) return;
    // Set before the read, so a file that cannot be read is tried and logged once, not on every
    // lookup.
    loaded_ = true;
    std::optional<std::string> text;
    try {
        text = DataFolder::Read(kFileName);
    } catch (const FileError& e) {
        Log::Error("preferences: ", e.what(), "; starting with no stored values");
        return;
    }
    if (!text) return;
    try {
        values_ = parseStore(*text);
    } catch (const std::exception& e) {
        values_.clear();
        std::string where = DataFolder::PathOf(kFileName);
        try {
            long long secs =
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count();
            std::string suffix = ".damaged-" + std::to_string(secs);
            // Two damaged files within the same second would get the same name, so a counter is
            // added until the name is free: ".damaged-500", then ".damaged-500-2", then
            // ".damaged-500-3".
            for (int n = 2; DataFolder::Exists(std::string(kFileName) + suffix); ++n)
                suffix = ".damaged-" + std::to_string(secs) + "-" + std::to_string(n);
            std::string kept = DataFolder::MoveAside(kFileName, suffix);
            Log::Warn("preferences: ", where, " is damaged (", e.what(), "); kept as ", kept, ", starting empty");
        } catch (const FileError& moveError) {
            Log::Error("preferences: ", where, " is damaged (", e.what(),
                       ") and could not be moved aside: ", moveError.what());
        }
    }
}

bool Preferences::HasKey(std::string_view key) {
    load();
    return values_.count(key) != 0;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    load();
    // The map's std::less<> comparator lets find take the string_view as it is, without building a
    // std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, const std::string& fallback) {
    load();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

// The common end of the three setters. A value of another type replaces the stored one and so
// changes the key's type.
void Preferences::set(std::string_view key, Stored v) {
    load();
    // A key already stored passed the check; the same value again is no change (and costs no
    // allocation: some settings are set every frame).
    auto it = values_.find(key);
    // Variants are equal only when both type and value match: setting int 1 over float 1.0 counts
    // as a change.
    if (it != values_.end() && it->second == v) return;
    if (!validUtf8(key)) {
        Log::Error("preferences: a key that is not valid UTF-8 was refused");
        return;
    }
    if (it != values_.end())
        it->second = std::move(v);
    else
        values_.emplace(std::string(key), std::move(v));
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) { set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
    if (!storable(value)) {
        Log::Error("preferences: '", key, "' refused: ", value, " cannot be stored");
        return;
    }
    set(key, value);
}

void Preferences::SetString(std::string_view key, const std::string& value) {
    if (!validUtf8(value)) {
        Log::Error("preferences: the text for '", key, "' is not valid UTF-8 and was refused");
        return;
    }
    set(key, value);
}

void Preferences::DeleteKey(std::string_view key) {
    load();
    auto it = values_.find(key);
    // Deleting an absent key leaves the store clean, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    load();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    if (!dirty_) return true;
    // A negative lastWrite_ means nothing has been attempted yet, so the first Save with changes
    // writes at once.
    if (minInterval_ > 0 && lastWrite_ >= 0 && now() - lastWrite_ < minInterval_) {
        deferred_ = true;
        // Nothing is attempted here, so the result reports how the last attempt went.
        return !failing_;
    }
    return Flush();
}

bool Preferences::Flush() {
    if (!dirty_) return true;
    // Each section starts as an object because a default json value is null: an empty section
    // would be written as null, and parseStore would reject the file on the next run.
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(),
                   strings = nlohmann::json::object();
    // A float widens to double exactly and dump() writes enough digits to restore it, so the value
    // read back is the same float.
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            ints[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            floats[k] = static_cast<double>(*f);
        else
            strings[k] = std::get<std::string>(v);
    }
    nlohmann::json doc = {{"version", kFormatVersion}, {"ints", ints}, {"floats", floats}, {"strings", strings}};
    // Stamped before the attempt, so a failure also starts a new interval; otherwise preFrame
    // would retry in every frame.
    lastWrite_ = now();
    try {
        DataFolder::WriteAtomic(kFileName, doc.dump(1, '\t'));
    } catch (const FileError& e) {
        // Retried once per interval; a folder that stays unwritable is reported once.
        if (!failing_)
            Log::Error("preferences: not saved: ", e.what(), " (retried; reported again only after a success)");
        failing_ = true;
        // Makes preFrame retry even when this write did not come from a Save.
        deferred_ = true;
        return false;
    }
    if (failing_) Log::Info("preferences: saved again");
    failing_ = false;
    dirty_ = false;
    deferred_ = false;
    Trace::Record("prefs.write", {{"file", kFileName}, {"keys", values_.size()}});
    return true;
}

}  // namespace eng
