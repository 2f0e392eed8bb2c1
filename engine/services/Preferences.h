// The preferences store: small typed values (integers, floats, texts) by key, kept across runs.
//
//     auto& prefs = eng::Preferences::Get();        // the current world's store
//     prefs.SetInt("level", 3);
//     prefs.Save();                                 // writes only when something changed
//
// The store lives in "prefs.json" in the data folder. It is read once, on first use; a damaged
// file is moved aside (to "prefs.json.damaged-<seconds since 1970>"), logged, and the store starts
// empty. A float that is not finite or larger than kLargestFloat is refused, in a call and in the
// file (that key alone is dropped, with a warning). Every key has one type: GetInt of a float key
// gives the fallback. Values read back are exactly the values set.
//
// Save may be called every frame. Each write costs a disk sync (about 10 ms on the build
// machine), so the file is written at most once per save interval (0.25 s of real time by
// default): a Save inside it stays pending and goes out in the first frame after it. Pending
// changes are also written, whether or not Save was called, when the time scale drops to 0 (the
// game pauses), when the window loses focus, before a scene switch, and when the world ends.
// A kill loses at most the last interval's changes. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/World.h"

namespace eng {

class Preferences : public System {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr double kDefaultSaveInterval = 0.25;
    static constexpr float kLargestFloat = 1e9f;

    explicit Preferences(World& w);
    ~Preferences() override;
    // The store of the current world.
    static Preferences& Get();

    // Keys are looked up as they are given: a key read or set every frame costs no copy.
    bool HasKey(std::string_view key);
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, const std::string& fallback = {});
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // A key or text that is not valid UTF-8 is refused with a logged error.
    void SetString(std::string_view key, const std::string& value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the file if anything changed since the last write, or leaves the changes pending
    // inside the save interval (see above). A failed write keeps the changes pending, is retried
    // once per interval and is logged once until a write succeeds; Save returns false while
    // writes fail.
    bool Save();
    // Writes now if anything changed, whatever the interval.
    bool Flush();
    // Seconds of real time between two writes (0: every Save that has changes writes).
    void SetMinimumSaveInterval(double seconds) { minInterval_ = seconds > 0 ? seconds : 0; }

    bool dirty() const { return dirty_; }
    size_t size() {
        load();
        return values_.size();
    }

    SystemOrder order() const override { return SystemOrder::Preferences; }
    void preFrame() override;
    void sceneUnloading() override { Flush(); }

private:
    using Stored = std::variant<int, float, std::string>;
    using Store = std::map<std::string, Stored, std::less<>>;
    void load();
    void set(std::string_view key, Stored v);
    double now() const;

    World& world_;
    double minInterval_ = kDefaultSaveInterval;
    double lastWrite_ = -1;  // real time of the last write or failed attempt; < 0 before the first
    bool deferred_ = false;
    bool failing_ = false;  // the last write failed (and was logged)
    float lastTimeScale_ = 1;

    bool loaded_ = false;
    bool dirty_ = false;
    Store values_;
};

}  // namespace eng
