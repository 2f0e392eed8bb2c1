// The preferences store: small typed values (integers, floats, texts) by key, kept across runs.
//
//     auto& prefs = eng::Preferences::Get();        // the current world's store
//     prefs.SetInt("level", 3);
//     prefs.Save();                                 // writes only when something changed
//
// The store lives in "prefs.json" in the data folder. It is read once, on first use; a damaged
// file is moved aside (to "prefs.json.damaged-<seconds since 1970>"), logged, and the store starts
// empty. Every key has one type: GetInt of a float key gives the default. Save may be called
// every frame: it writes nothing unless a value changed since the last write, and the store also
// saves itself when the world ends. Each write costs a disk sync (about 10 ms on the build
// machine), so a value that changes every frame can be coalesced with SetMinimumSaveInterval.
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/core/World.h"

namespace eng {

class Preferences : public System {
public:
    static constexpr const char* kFileName = "prefs.json";

    explicit Preferences(World& w);
    ~Preferences() override;
    // The store of the current world.
    static Preferences& Get();

    bool HasKey(const std::string& key);
    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    std::string GetString(const std::string& key, const std::string& fallback = {});
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // A key or text that is not valid UTF-8 is refused with a logged error.
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the file if anything changed since the last write. A failed write is logged and
    // keeps the changes pending; returns false then.
    bool Save();
    // Writes now if anything changed, whatever the interval.
    bool Flush();
    // Seconds of unscaled time between two writes (0, the default: every Save that has changes
    // writes). A Save inside the interval leaves the changes pending; they are written by the
    // first frame after it, or when the world ends.
    void SetMinimumSaveInterval(double seconds) { minInterval_ = seconds > 0 ? seconds : 0; }

    bool dirty() const { return dirty_; }
    size_t size() { load(); return values_.size(); }

    SystemOrder order() const override { return SystemOrder::Preferences; }
    void preFrame() override;

private:
    using Stored = std::variant<int, float, std::string>;
    void load();
    void set(const std::string& key, Stored v);
    double now() const;

    World& world_;
    double minInterval_ = 0;
    double lastWrite_ = -1;  // unscaled time of the last write; < 0 before the first
    bool deferred_ = false;

    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::string, Stored> values_;
};

}  // namespace eng
