/*
 * Checks the client that posts to a configuration address and then answers lookups from the
 * server's values, from the copy cached on disk, or from the caller's defaults; Origin tells which
 * applies. Fetch only starts the work, and the completion arrives in a later World::Frame, where
 * the handler set by a Listener stores the Response. A local HTTP server gives the answers from
 * its own threads, so the mutex m guards what it shares with the tests. As with preferences, a new
 * world plays the next run and reads the cache when it starts.
 */
#include <gtest/gtest.h>

#include "support/LocalServer.h"
#include "ServicesFixture.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"
#include "engine/services/RemoteConfig.h"

using eng::RemoteConfig;
using Origin = eng::RemoteConfig::Origin;

// Keeps each completion in order, so a test can check both the contents and the count. The handler
// captures this and is registered with the component as its owner, which ties it to the
// component's life.
class Listener : public eng::Component {
public:
    std::vector<RemoteConfig::Response> got;
    void Listen() {
        RemoteConfig::Get().SetCompletionHandler(this, [this](const RemoteConfig::Response& r) { got.push_back(r); });
    }
};
ENG_REGISTER(Listener) { r.base<eng::Component>(); }

class RemoteConfigTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        // Runs on a server thread, hence the lock: status and answer may be replaced by serve, and
        // the last request is read by the test. The route is added before the server starts.
        server.server().Post("/config", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> l(m);
            lastRequest = q.body;
            lastType = q.get_header_value("Content-Type");
            r.status = status;
            r.set_content(answer, "application/json");
        });
        server.start();
    }
    void TearDown() override {
        // The server is declared before the members its handler uses, so they would be destroyed
        // first. Stopping it here ends the requests while those members still exist.
        server.stop();
        TempDataFolder::TearDown();
    }
    // A world whose project points the client at addr.
    void useProject(eng::World& w, const std::string& addr) {
        eng::Project p;
        p.settings["remoteConfigUrl"] = addr;
        w.SetProject(p);
    }
    // Holds for requests that arrive from now on, so call it before Fetch.
    void serve(int st, std::string body) {
        std::lock_guard<std::mutex> l(m);
        status = st;
        answer = std::move(body);
    }
    // Frames until the listener heard count completions.
    void waitFor(eng::World& w, Listener* l, size_t count = 1) {
        // Frames alone would run far faster than a real request, so each turn also sleeps a
        // millisecond. The 10000 turns leave about ten seconds or more before giving up.
        for (int i = 0; i < 10000 && l->got.size() < count; ++i) {
            w.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks for the exact count, so a completion too many fails as well as a missing one.
        ASSERT_EQ(l->got.size(), count);
    }

    LocalServer server;
    std::mutex m;
    int status = 200;
    std::string answer = R"({"seasonal": true, "newsText": "Hello", "count": 3, "ratio": 0.5})";
    std::string lastRequest, lastType;
};

TEST_F(RemoteConfigTest, WithoutAddressOrCacheTheDefaultsApply) {
    eng::World w;
    auto* l = w.CreateObject("l")->AddComponent<Listener>();
    l->Listen();
    auto& rc = RemoteConfig::Get();
    EXPECT_EQ(rc.origin(), Origin::Default);
    rc.Fetch();
    EXPECT_TRUE(l->got.empty());  // never from inside Fetch
    waitFor(w, l);
    EXPECT_EQ(l->got[0].origin, Origin::Default);
    // Falling back to defaults still reports why there was no answer.
    EXPECT_FALSE(l->got[0].error.empty());
    // Asked with both defaults, to show that the result is the caller's value and not a stored
    // one.
    EXPECT_FALSE(rc.GetBool("seasonal", false));
    EXPECT_TRUE(rc.GetBool("seasonal", true));
    EXPECT_EQ(rc.GetString("newsText", "blank"), "blank");
    EXPECT_FALSE(rc.fetching());
    // Further frames must not deliver the same completion again.
    for (int i = 0; i < 5; ++i) w.Frame(1 / 60.f);
    EXPECT_EQ(l->got.size(), 1u);
}

TEST_F(RemoteConfigTest, ServerAnswerIsUsedCachedAndUsedOfflineNextRun) {
    {
        eng::World w;
        useProject(w, server.url("/config"));
        auto* l = w.CreateObject("l")->AddComponent<Listener>();
        l->Listen();
        // The first object is sent under "user" and the second under "app", next to the version
        // and platform the client adds itself.
        RemoteConfig::Get().Fetch({{"player", "p1"}}, {{"build", 7}});
        waitFor(w, l);
        const auto& r = l->got[0];
        EXPECT_EQ(r.origin, Origin::Remote);
        EXPECT_EQ(r.result, eng::HttpResult::Success);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, answer);
        EXPECT_TRUE(r.error.empty());
        auto& rc = RemoteConfig::Get();
        EXPECT_EQ(rc.origin(), Origin::Remote);
        EXPECT_TRUE(rc.GetBool("seasonal"));
        EXPECT_EQ(rc.GetString("newsText"), "Hello");
        EXPECT_TRUE(eng::DataFolder::Exists("remote-config.json"));
        // The server thread wrote lastRequest and lastType under this mutex.
        std::lock_guard<std::mutex> g(m);
        auto sent = nlohmann::json::parse(lastRequest);
        EXPECT_EQ(lastType, "application/json");
        EXPECT_EQ(sent["user"]["player"], "p1");
        EXPECT_EQ(sent["app"]["build"], 7);
        EXPECT_EQ(sent["version"], "0.1.0");
        EXPECT_EQ(sent["platform"], "Linux");
        auto traced = recordsOf("remote_config.fetched");
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0]["origin"], "remote");
    }
    // TearDown stops the server once more, so stop has to accept a second call.
    server.stop();
    struct Case { const char* name; std::string address; };
    // One case has no address to try, the other has an address where the connection fails. Both
    // must end at the cache written by the first run.
    const Case offline[] = {{"no address", ""}, {"server gone", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config"}};
    for (const Case& c : offline) {
        SCOPED_TRACE(c.name);
        eng::World w;
        useProject(w, c.address);
        auto& rc = RemoteConfig::Get();
        // The cache applies from the start, before any fetch completes.
        EXPECT_EQ(rc.origin(), Origin::Cached);
        EXPECT_TRUE(rc.GetBool("seasonal"));
        auto* l = w.CreateObject("l")->AddComponent<Listener>();
        l->Listen();
        rc.Fetch();
        waitFor(w, l);
        EXPECT_EQ(l->got[0].origin, Origin::Cached);
        EXPECT_EQ(rc.GetString("newsText"), "Hello");
        EXPECT_EQ(rc.GetInt("count"), 3);
    }
}

TEST_F(RemoteConfigTest, UnusableAnswersFallBackToCacheOrDefaults) {
    struct Case { const char* name; int status; std::string body; eng::HttpResult result; };
    // The first body is usable JSON, but status 500 rules it out: its false must not replace the
    // cached true. The others arrive with status 200 and fail on their content, so they count as
    // DataError.
    const Case cases[] = {
        {"server error", 500, R"({"seasonal": false})", eng::HttpResult::ProtocolError},
        {"not json", 200, "<html>captive portal</html>", eng::HttpResult::DataError},
        {"not an object", 200, "[1, 2, 3]", eng::HttpResult::DataError},
        {"deeply nested", 200, std::string(100000, '[') + std::string(100000, ']'), eng::HttpResult::DataError},
        // About 200 KB: an object, so nothing but the depth limit refuses it.
        {"deeply nested inside an object", 200, "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         eng::HttpResult::DataError},
    };
    for (bool withCache : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withCache ? " with cache" : " without cache"));
            // Clears what the round before left, so that withCache alone decides whether there is
            // a cache. It is written before the world starts, when it is read.
            eng::DataFolder::Remove("remote-config.json");
            if (withCache)
                eng::DataFolder::WriteAtomic("remote-config.json", R"({"version": 1, "values": {"seasonal": true}})");
            serve(c.status, c.body);
            eng::World w;
            useProject(w, server.url("/config"));
            auto* l = w.CreateObject("l")->AddComponent<Listener>();
            l->Listen();
            RemoteConfig::Get().Fetch();
            waitFor(w, l);
            EXPECT_EQ(l->got[0].origin, withCache ? Origin::Cached : Origin::Default);
            EXPECT_EQ(l->got[0].result, c.result);
            EXPECT_FALSE(l->got[0].error.empty());
            // The cache holds true and the getter's own default is false, so the value equals
            // withCache in both rounds.
            EXPECT_EQ(RemoteConfig::Get().GetBool("seasonal"), withCache);
            // A bad answer never replaces the cache.
            EXPECT_EQ(eng::DataFolder::Exists("remote-config.json"), withCache);
        }
    }
}

TEST_F(RemoteConfigTest, DamagedCacheCountsAsNone) {
    // Some of these are valid JSON of the wrong shape: an array at the top, version 2, or an array
    // as values. The three raw bytes need an explicit length because the first is zero.
    const std::string damaged[] = {
        "{\"version\": 1, \"values\": {",
        "[]",
        "{\"version\": 2, \"values\": {}}",
        "{\"version\": 1, \"values\": [true]}",
        std::string("\0\1\2", 3),
        "{\"version\": 1, \"values\": {\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}}"};
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.substr(0, 80));
        eng::DataFolder::WriteAtomic("remote-config.json", bytes);
        eng::World w;
        auto* l = w.CreateObject("l")->AddComponent<Listener>();
        l->Listen();
        // Checked before Fetch, as the cache is judged when the world starts.
        EXPECT_EQ(RemoteConfig::Get().origin(), Origin::Default);
        // No address is set here, so the fetch completes without a server.
        RemoteConfig::Get().Fetch();
        waitFor(w, l);
        EXPECT_EQ(l->got[0].origin, Origin::Default);
    }
}

TEST_F(RemoteConfigTest, SettingAHandlerReplacesThePreviousOne) {
    eng::World w;
    auto* first = w.CreateObject("a")->AddComponent<Listener>();
    auto* second = w.CreateObject("b")->AddComponent<Listener>();
    first->Listen();
    second->Listen();
    RemoteConfig::Get().Fetch();
    waitFor(w, second);
    EXPECT_TRUE(first->got.empty());
    // A fetch without a handler still runs to its end. It just reports to nobody, so second keeps
    // its single completion.
    RemoteConfig::Get().ClearCompletionHandler();
    RemoteConfig::Get().Fetch();
    for (int i = 0; i < 3; ++i) w.Frame(1 / 60.f);
    EXPECT_EQ(second->got.size(), 1u);
    EXPECT_FALSE(RemoteConfig::Get().hasCompletionHandler());
}

TEST_F(RemoteConfigTest, HandlerOfADestroyedComponentIsNeverCalled) {
    eng::World w;
    useProject(w, server.url("/config"));
    auto* l = w.CreateObject("l")->AddComponent<Listener>();
    bool called = false;
    // Uses a local flag instead of Listen, because the component's own list is gone once it is
    // destroyed.
    RemoteConfig::Get().SetCompletionHandler(l, [&called](const RemoteConfig::Response&) { called = true; });
    RemoteConfig::Get().Fetch();
    // The owner is destroyed while the request may still be on its way.
    w.Destroy(l->object());
    w.Frame(1 / 60.f);
    // With no handler left to report the end, the loop watches fetching() instead, for at most
    // 3000 turns of a millisecond or more.
    for (int i = 0; i < 3000 && RemoteConfig::Get().fetching(); ++i) {
        w.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(RemoteConfig::Get().fetching());
    EXPECT_FALSE(called);
    EXPECT_FALSE(RemoteConfig::Get().hasCompletionHandler());
    EXPECT_EQ(RemoteConfig::Get().origin(), Origin::Remote);  // the values still apply
}

TEST_F(RemoteConfigTest, HandlerMayReplaceItselfAndFetchAgain) {
    eng::World w;
    useProject(w, server.url("/config"));
    auto* l = w.CreateObject("l")->AddComponent<Listener>();
    int calls = 0;
    // Listen replaces this very handler while it is running, and Fetch starts again before the
    // first completion has returned. The second completion must go to the new handler, so calls
    // stays 1 and the listener gets one response.
    RemoteConfig::Get().SetCompletionHandler(l, [&](const RemoteConfig::Response&) {
        ++calls;
        l->Listen();
        RemoteConfig::Get().Fetch();
    });
    RemoteConfig::Get().Fetch();
    waitFor(w, l);
    EXPECT_EQ(calls, 1);
}

TEST_F(RemoteConfigTest, AddressComesFromSetAddressThenPreferenceThenProject) {
    eng::World w;
    useProject(w, "http://127.0.0.1:1/project");
    auto& rc = RemoteConfig::Get();
    EXPECT_EQ(rc.address(), "http://127.0.0.1:1/project");
    // The preference takes the place of the project's address without a new world or a call to the
    // client.
    eng::Preferences::Get().SetString("remoteConfigUrl", server.url("/config"));
    EXPECT_EQ(rc.address(), server.url("/config"));
    rc.SetAddress("http://127.0.0.1:2/explicit");
    EXPECT_EQ(rc.address(), "http://127.0.0.1:2/explicit");
    // An empty address removes the explicit one, and the preference applies again. Of the three
    // addresses it is the one the local server answers, so an origin of Remote proves it was used.
    rc.SetAddress({});
    auto* l = w.CreateObject("l")->AddComponent<Listener>();
    l->Listen();
    rc.Fetch();
    waitFor(w, l);
    EXPECT_EQ(l->got[0].origin, Origin::Remote);
}

TEST_F(RemoteConfigTest, TypedGettersGiveDefaultsForOtherTypes) {
    eng::DataFolder::WriteAtomic("remote-config.json", R"({"version": 1, "values": {
        "flag": true, "whole": 7, "wholeFloat": 2.0, "half": 2.5, "text": "hi", "numText": "5",
        "huge": 99999999999, "unsignedHuge": 18446744073709551615, "nothing": null, "list": [1],
        "beyondFloat": 1e300, "beyondFloatBelow": -3.5e38, "largestFloat": 3.4028234e38}})");
    eng::World w;
    auto& rc = RemoteConfig::Get();
    struct Case { const char* key; bool b; int i; float f; const char* s; };
    // Columns after the key are the results for the defaults false, -1, -1.f and "d". 2.0 has no
    // fraction and reads as the int 2, but 2.5 does not. 99999999999 is too big for an int yet
    // usable as a rounded float. 1e300 and -3.5e38 exceed the float maximum of about 3.4e38, so
    // they give the default and not infinity.
    const Case cases[] = {
        {"flag", true, -1, -1.f, "d"},
        {"whole", false, 7, 7.f, "d"},
        {"wholeFloat", false, 2, 2.f, "d"},
        {"half", false, -1, 2.5f, "d"},
        {"text", false, -1, -1.f, "hi"},
        {"numText", false, -1, -1.f, "5"},
        {"huge", false, -1, 99999999999.f, "d"},
        {"unsignedHuge", false, -1, 18446744073709551615.f, "d"},
        {"nothing", false, -1, -1.f, "d"},
        {"list", false, -1, -1.f, "d"},
        {"absent", false, -1, -1.f, "d"},
        {"beyondFloat", false, -1, -1.f, "d"},
        {"beyondFloatBelow", false, -1, -1.f, "d"},
        {"largestFloat", false, -1, 3.4028234e38f, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(rc.GetBool(c.key, false), c.b);
        EXPECT_EQ(rc.GetInt(c.key, -1), c.i);
        EXPECT_EQ(rc.GetFloat(c.key, -1.f), c.f);
        EXPECT_EQ(rc.GetString(c.key, "d"), c.s);
    }
    // A null counts as present, although the getters all give their defaults for it.
    EXPECT_TRUE(rc.HasKey("nothing"));
    EXPECT_FALSE(rc.HasKey("absent"));
}
