// Remote configuration: typed values fetched from a server, with a cache of the last good answer.
//
//     auto& rc = eng::RemoteConfig::Get();
//     rc.SetCompletionHandler(this, [this](const eng::RemoteConfig::Response& r) { Apply(r.origin); });
//     rc.Fetch();
//     bool seasonal = rc.GetBool("seasonal", false);   // cached or default value until then
//
// The address is the preference "remoteConfigUrl" when set, else the project setting of that
// name (SetAddress overrides both); empty means offline. Fetch POSTs a JSON body
// {"user": ..., "app": ..., "game": ..., "version": ..., "platform": ...}; the server answers with a
// JSON object of key to value. A good answer becomes the values (origin Remote) and is cached
// in the data folder ("remote-config.json"); any failure falls back to the cache (Cached) or to
// nothing (Default, so every getter gives its default). A damaged cache counts as none.
//
// One completion handler at a time, bound to a component: setting one replaces the previous one,
// and a handler whose component was destroyed is dropped unseen. Completion is delivered in the
// frame's first stage, never from inside Fetch. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/services/Http.h"

namespace eng {

class RemoteConfig : public System {
public:
    enum class Origin { Default, Cached, Remote };
    static const char* OriginName(Origin o);

    struct Response {
        Origin origin = Origin::Default;
        HttpResult result = HttpResult::InProgress;  // InProgress when no request was made (offline)
        long status = 0;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string error;  // why the server's values were not used; empty for Remote
    };
    using Handler = std::function<void(const Response&)>;

    static constexpr const char* kCacheFile = "remote-config.json";
    static constexpr const char* kAddressKey = "remoteConfigUrl";

    explicit RemoteConfig(World& w);
    static RemoteConfig& Get();

    // owner must be a live component; the handler is never called after it is destroyed.
    void SetCompletionHandler(Component* owner, Handler h);
    void ClearCompletionHandler();
    bool hasCompletionHandler() const;

    // Starts a fetch; one still running is dropped (its answer is never used).
    void Fetch(const json& userAttributes = json::object(), const json& appAttributes = json::object());
    bool fetching() const { return request_ != nullptr || offlinePending_; }

    // Empty: back to the preference and the project setting.
    void SetAddress(std::string url) { address_ = std::move(url); }
    std::string address() const;
    HttpOptions& requestOptions() { return options_; }

    // Where the current values came from.
    Origin origin();
    bool HasKey(const std::string& key);
    // A key of another type gives the default; GetFloat accepts any number in the float range,
    // GetInt whole ones in the int range.
    bool GetBool(const std::string& key, bool fallback = false);
    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    std::string GetString(const std::string& key, const std::string& fallback = {});
    const json& values();

    SystemOrder order() const override { return SystemOrder::RemoteConfig; }
    void preFrame() override;

private:
    void loadCache();
    void complete(Response r);
    void fallBack(Response& r);

    World& world_;
    bool cacheLoaded_ = false;
    bool hasCache_ = false;
    json cache_ = json::object();
    json values_ = json::object();
    Origin origin_ = Origin::Default;
    std::string address_;
    HttpOptions options_;
    HttpRequestPtr request_;
    bool offlinePending_ = false;
    Ref<Component> owner_;
    Handler handler_;
};

}  // namespace eng
