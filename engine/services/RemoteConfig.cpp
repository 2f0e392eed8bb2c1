/*
 * Holds a JSON object of settings taken from an HTTP answer or from the cache file of an earlier
 * one. Fetch only starts the work; preFrame notices its end, replaces the values or falls back,
 * and passes a Response to complete, which runs the handler. The getters read whichever values are
 * current and return the caller's fallback when a key is absent or its value does not fit. origin_
 * changes together with values_ and tells where they came from.
 */
#include "engine/services/RemoteConfig.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/Application.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"

namespace eng {
namespace {
constexpr int kCacheVersion = 1;
}

const char* RemoteConfig::OriginName(Origin o) {
    switch (o) {
        case Origin::Default: return "default";
        case Origin::Cached: return "cached";
        case Origin::Remote: return "remote";
    }
    return "?";
}

RemoteConfig::RemoteConfig(World& w) : world_(w) {}

RemoteConfig& RemoteConfig::Get() { return World::current().system<RemoteConfig>(); }

void RemoteConfig::SetCompletionHandler(Component* owner, Handler h) {
    if (!owner || !owner->alive()) {
        Log::Error("remote configuration: a completion handler needs a live component to belong to; ignored");
        return;
    }
    // Held as a Ref so that complete() can tell when the owner is gone and drop the handler.
    owner_ = Ref<Component>(owner);
    handler_ = std::move(h);
}

void RemoteConfig::ClearCompletionHandler() {
    owner_.reset();
    handler_ = nullptr;
}

bool RemoteConfig::hasCompletionHandler() const { return handler_ && owner_; }

// The first non-empty source wins: the address set on this object, then the stored preference,
// then the project setting. If all are empty, Fetch takes the offline path.
std::string RemoteConfig::address() const {
    if (!address_.empty()) return address_;
    std::string pref = world_.system<Preferences>().GetString(kAddressKey);
    if (!pref.empty()) return pref;
    return world_.project().setting(kAddressKey);
}

void RemoteConfig::loadCache() {
    if (cacheLoaded_) return;
    // Set first, so a missing or damaged cache is not read again on every lookup.
    cacheLoaded_ = true;
    std::optional<std::string> text;
    try {
        text = DataFolder::Read(kCacheFile);
    } catch (const FileError& e) {
        Log::Warn("remote configuration: ", e.what(), "; no cache");
        return;
    }
    if (!text) return;
    try {
        json j = ParseJson(*text);
        if (!j.is_object() || j.value("version", 0) != kCacheVersion || !j.contains("values") || !j["values"].is_object())
            throw std::runtime_error("not a cache of this version");
        cache_ = j["values"];
        hasCache_ = true;
        // cache_ stays behind as the copy that fallBack returns to.
        values_ = cache_;
        origin_ = Origin::Cached;
    } catch (const std::exception& e) {
        Log::Warn("remote configuration: the cache ", kCacheFile, " is damaged (", e.what(), "); ignored");
    }
}

// Never runs the handler itself: even with no address the outcome is delivered by a later
// preFrame, so callers see the same order in both cases. Starting again drops the earlier request,
// and only the newest one is reported.
void RemoteConfig::Fetch(const json& userAttributes, const json& appAttributes) {
    // Must come before any answer is stored: a first load after that would overwrite the remote
    // values with the cached ones.
    loadCache();
    request_.reset();
    offlinePending_ = false;
    std::string url = address();
    if (url.empty()) {
        offlinePending_ = true;
        return;
    }
    json body = {{"user", userAttributes.is_null() ? json::object() : userAttributes},
                 {"app", appAttributes.is_null() ? json::object() : appAttributes},
                 {"game", world_.project().gameId},
                 {"version", Application::Version()},
                 {"platform", Application::Platform()}};
    // Attributes come from the caller and may hold invalid UTF-8; replace keeps dump() from
    // throwing on it.
    request_ = world_.system<HttpClient>().Post(url, body.dump(-1, ' ', false, json::error_handler_t::replace),
                                                 "application/json", options_);
}

// A good answer also becomes the cache, so when a later fetch fails the same values stay in use,
// but their origin turns from remote to cached.
void RemoteConfig::fallBack(Response& r) {
    values_ = hasCache_ ? cache_ : json::object();
    origin_ = hasCache_ ? Origin::Cached : Origin::Default;
    r.origin = origin_;
}

void RemoteConfig::preFrame() {
    if (offlinePending_) {
        // Cleared before complete(), because the handler may call Fetch and set it again.
        offlinePending_ = false;
        Response r;
        r.error = "offline: no remote configuration address";
        fallBack(r);
        complete(std::move(r));
        return;
    }
    if (!request_ || !request_->isDone()) return;
    // Taken out of the member before the handler runs, so a Fetch made by the handler can store
    // its own request there.
    HttpRequestPtr rq = std::move(request_);
    request_.reset();
    Response r;
    r.result = rq->result();
    r.status = rq->status();
    r.body = rq->body();
    r.headers = rq->headers();
    if (rq->result() != HttpResult::Success) {
        r.error = rq->errorText();
        fallBack(r);
    } else {
        json answer;
        try {
            answer = ParseJson(rq->body());
        } catch (const json::parse_error& e) {
            r.error = rq->url() + ": the answer is not valid JSON (" + e.what() + ")";
        }
        if (r.error.empty() && !answer.is_object()) r.error = rq->url() + ": the answer is not a JSON object";
        if (!r.error.empty()) {
            // The transfer itself succeeded, so the result is overwritten to show that the content
            // was unusable; status, body and headers stay those of the answer.
            r.result = HttpResult::DataError;
            fallBack(r);
        } else {
            values_ = answer;
            cache_ = answer;
            hasCache_ = true;
            origin_ = Origin::Remote;
            r.origin = Origin::Remote;
            try {
                // The values in memory are already replaced, so a failed write affects only what a
                // later run finds.
                DataFolder::WriteAtomic(kCacheFile, json{{"version", kCacheVersion}, {"values", answer}}.dump(1, '\t', false, json::error_handler_t::replace));
            } catch (const FileError& e) {
                Log::Warn("remote configuration: not cached: ", e.what());
            }
        }
    }
    complete(std::move(r));
}

void RemoteConfig::complete(Response r) {
    if (!r.error.empty()) Log::Info("remote configuration: ", r.error, "; using ", OriginName(r.origin), " values");
    Trace::Record("remote_config.fetched", {{"origin", OriginName(r.origin)}, {"status", r.status}});
    // With no handler the fetch still counts: values and origin were settled before this call.
    if (!handler_) return;
    if (!owner_) {
        // The owner is gone: the handler may capture it, so it must never run.
        ClearCompletionHandler();
        return;
    }
    Handler h = handler_;  // the handler may replace itself
    // Stops a handler's exception from passing out through preFrame.
    try {
        h(r);
    } catch (const std::exception& e) {
        Log::Error("remote configuration: the completion handler failed: ", e.what());
    }
}

RemoteConfig::Origin RemoteConfig::origin() {
    loadCache();
    return origin_;
}

// The reference is to the live object, whose content a later fetch can replace; copy what has to
// outlast that.
const json& RemoteConfig::values() {
    loadCache();
    return values_;
}

bool RemoteConfig::HasKey(const std::string& key) { return values().contains(key); }

bool RemoteConfig::GetBool(const std::string& key, bool fallback) {
    const json& v = values();
    auto it = v.find(key);
    // There is no conversion: the number 1 and the text "true" both give the fallback.
    return it != v.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Takes a number only if it is whole and fits an int: 3 and 3.0 give 3, while 3.5 and 3000000000
// give the fallback.
int RemoteConfig::GetInt(const std::string& key, int fallback) {
    const json& v = values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return fallback;
    // Tested first because is_number_integer is true for unsigned values as well, and reading a
    // very large one as long long could turn it negative.
    if (it->is_number_unsigned()) {
        auto n = it->get<unsigned long long>();
        return n > static_cast<unsigned long long>(std::numeric_limits<int>::max()) ? fallback : static_cast<int>(n);
    }
    if (it->is_number_integer()) {
        long long n = it->get<long long>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(n);
    }
    double d = it->get<double>();
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(d);
}

float RemoteConfig::GetFloat(const std::string& key, float fallback) {
    const json& v = values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number()) return fallback;
    double d = it->get<double>();
    // Beyond the float range the conversion would give infinity (or be undefined).
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& fallback) {
    const json& v = values();
    auto it = v.find(key);
    // Numbers are not turned into text: a stored 5 gives the fallback.
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace eng
