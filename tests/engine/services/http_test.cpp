#include "engine/services/Http.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "ServicesFixture.h"
#include "support/LocalServer.h"

using eng::HttpClient;
using eng::HttpResult;

class HttpTest : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        auto& s = server.server();
        s.Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_header("X-Answer", "42");
            r.set_content("hello, wörld", "text/plain; charset=utf-8");
        });
        s.Get("/picture.png", [this](const httplib::Request&, httplib::Response& r) { r.set_content(EncodePng(3, 2, 0x11223344), "image/png"); });
        s.Get("/picture.jpg", [this](const httplib::Request&, httplib::Response& r) { r.set_content(EncodeJpeg(16, 8, 0xff0000), "image/jpeg"); });
        s.Get("/wide.png", [this](const httplib::Request&, httplib::Response& r) { r.set_content(EncodePng(4097, 1, 0), "image/png"); });
        s.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>captive portal</html>", "image/png"); });
        s.Get("/cut-picture", [this](const httplib::Request&, httplib::Response& r) {
            std::string png = EncodePng(64, 64, 0x123456ff);
            r.set_content(png.substr(0, png.size() / 2), "image/png");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
            for (int i = 0; i < 300 && !server.stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            r.set_content("late", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(eng::kMaxTextBytes + 1, 'x'), "text/plain"); });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(eng::kMaxTextBytes, 'x'), "text/plain"); });
        s.Get("/streamed-big", [](const httplib::Request&, httplib::Response& r) {
            // No length up front: the limit must hold while the bytes arrive.
            r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                if (offset > 3 * eng::kMaxTextBytes) { sink.done(); return true; }
                std::string chunk(1 << 16, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        s.Get("/many-headers", [](const httplib::Request&, httplib::Response& r) {
            for (int i = 0; i < 80; ++i) r.set_header("X-Filler-" + std::to_string(i), std::string(1000, 'h'));
            r.set_content("small body", "text/plain");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
        s.Get("/hop", [](const httplib::Request& q, httplib::Response& r) {
            int n = std::stoi(q.get_param_value("n"));
            if (n == 0) r.set_content("arrived", "text/plain");
            else r.set_redirect("/hop?n=" + std::to_string(n - 1));
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
        s.Post("/form", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> l(seenMutex);
            seenBody = q.body;
            seenType = q.get_header_value("Content-Type");
            seenFields.clear();
            for (const auto& [k, v] : q.params) seenFields.emplace_back(k, v);
            r.set_content("ok", "text/plain");
        });
        server.start();
    }
    void TearDown() override {
        server.stop();
        TempDataFolder::TearDown();
    }

    LocalServer server;
    std::mutex seenMutex;
    std::string seenBody, seenType;
    std::vector<std::pair<std::string, std::string>> seenFields;
};

TEST_F(HttpTest, GetTextGivesBodyStatusAndHeaders) {
    eng::World w;
    auto rq = HttpClient::Get().GetText(server.url("/text"));
    EXPECT_FALSE(rq->isDone());
    ASSERT_TRUE(FramesUntilDone(w, rq));
    EXPECT_EQ(rq->result(), HttpResult::Success);
    EXPECT_FALSE(rq->failed());
    EXPECT_FALSE(rq->isNetworkError());
    EXPECT_EQ(rq->status(), 200);
    EXPECT_EQ(rq->body(), "hello, wörld");
    EXPECT_EQ(rq->header("x-answer"), "42");
    EXPECT_EQ(rq->header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(rq->header("absent"), "");
    EXPECT_EQ(rq->errorText(), "");
    EXPECT_EQ(HttpClient::Get().inFlight(), 0u);

    auto traced = recordsOf("http.request");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["url"], server.url("/text"));
    EXPECT_EQ(traced[0]["method"], "GET");
    EXPECT_EQ(traced[0]["result"], "success");
    EXPECT_EQ(traced[0]["status"], 200);
}

TEST_F(HttpTest, PicturesAreDecodedToRgba) {
    eng::World w;
    auto png = HttpClient::Get().GetPicture(server.url("/picture.png"));
    auto jpg = HttpClient::Get().GetPicture(server.url("/picture.jpg"));
    ASSERT_TRUE(FramesUntilDone(w, png));
    ASSERT_TRUE(FramesUntilDone(w, jpg));
    ASSERT_EQ(png->result(), HttpResult::Success) << png->errorText();
    EXPECT_EQ(png->picture().width, 3);
    EXPECT_EQ(png->picture().height, 2);
    EXPECT_EQ(png->picture().pixels.size(), 3u * 2u * 4u);
    EXPECT_EQ(png->picture().rgba(2, 1), 0x11223344u);
    ASSERT_EQ(jpg->result(), HttpResult::Success) << jpg->errorText();
    EXPECT_EQ(jpg->picture().width, 16);
    EXPECT_EQ(jpg->picture().height, 8);
    unsigned px = jpg->picture().rgba(5, 5);
    EXPECT_GT(px >> 24, 0xf0u);             // red, give or take the compression
    EXPECT_LT((px >> 16) & 0xff, 0x10u);
    EXPECT_EQ(px & 0xff, 0xffu);            // opaque
}

// Holds the decoding thread inside the test hook until released (at the latest when it goes).
class HeldDecoder {
public:
    HeldDecoder() {
        HttpClient::SetDecodeHook([this] {
            std::unique_lock<std::mutex> l(m_);
            thread_ = std::this_thread::get_id();
            ++held_;
            wake_.wait(l, [this] { return released_; });
        });
    }
    ~HeldDecoder() {
        Release();
        HttpClient::SetDecodeHook(nullptr);
    }
    void Release() {
        std::lock_guard<std::mutex> l(m_);
        released_ = true;
        wake_.notify_all();
    }
    int held() {
        std::lock_guard<std::mutex> l(m_);
        return held_;
    }
    std::thread::id thread() {
        std::lock_guard<std::mutex> l(m_);
        return thread_;
    }

private:
    std::mutex m_;
    std::condition_variable wake_;
    bool released_ = false;
    int held_ = 0;
    std::thread::id thread_;
};

TEST_F(HttpTest, PicturesAreDecodedOffTheMainThreadWhileFramesGoOn) {
    eng::World w;
    HeldDecoder decoder;
    auto png = HttpClient::Get().GetPicture(server.url("/picture.png"));
    for (int i = 0; i < 10000 && decoder.held() == 0; ++i) {
        w.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(decoder.held(), 1) << "the picture never reached the decoder";
    EXPECT_NE(decoder.thread(), std::this_thread::get_id());
    // The frames do not wait for the picture: they go on while it is held.
    for (int i = 0; i < 5; ++i) w.Frame(1 / 60.f);
    EXPECT_FALSE(png->isDone());
    EXPECT_EQ(HttpClient::Get().inFlight(), 1u);
    EXPECT_TRUE(recordsOf("http.request").empty()) << "ended before its pixels came";
    decoder.Release();
    ASSERT_TRUE(FramesUntilDone(w, png));
    ASSERT_EQ(png->result(), HttpResult::Success) << png->errorText();
    EXPECT_EQ(png->picture().rgba(2, 1), 0x11223344u);
    EXPECT_EQ(HttpClient::Get().inFlight(), 0u);
    EXPECT_EQ(recordsOf("http.request").size(), 1u);
}

TEST_F(HttpTest, APictureDecodingWhenItsRequestOrClientGoesEndsCleanly) {
    std::shared_ptr<eng::HttpRequest> kept;
    {
        eng::World w;
        HeldDecoder decoder;
        auto dropped = HttpClient::Get().GetPicture(server.url("/picture.png"));
        kept = HttpClient::Get().GetPicture(server.url("/picture.jpg"));
        for (int i = 0; i < 10000 && decoder.held() == 0; ++i) {
            w.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(decoder.held(), 1);
        // Time for the second transfer to end too, its picture queued behind the held one (the
        // endings below hold as well while it is still on its way).
        for (int i = 0; i < 100; ++i) {
            w.Frame(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(kept->isDone());
        dropped.reset();
        EXPECT_EQ(HttpClient::Get().inFlight(), 1u);
        decoder.Release();
    }  // the client goes before any later frame hands the pixels over
    ASSERT_TRUE(kept->isDone());
    EXPECT_EQ(kept->result(), HttpResult::ConnectionError);
    EXPECT_NE(kept->errorText().find("shut down"), std::string::npos) << kept->errorText();
    EXPECT_TRUE(kept->picture().empty());
}

TEST_F(HttpTest, FailuresGiveTheirResultAndNeverCrash) {
    struct Case {
        const char* name;
        std::string url;
        bool picture;
        double timeout;
        HttpResult result;
        long status;
        const char* errorHas;
    };
    const Case cases[] = {
        {"404", server.url("/missing"), false, 10, HttpResult::ProtocolError, 404, "404"},
        {"503", server.url("/broken"), false, 10, HttpResult::ProtocolError, 503, "503"},
        {"404 picture", server.url("/missing"), true, 10, HttpResult::ProtocolError, 404, "404"},
        {"closed port", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", false, 10, HttpResult::ConnectionError, 0, ""},
        {"timeout", server.url("/slow"), false, 0.3, HttpResult::ConnectionError, 0, "timed out"},
        {"oversized", server.url("/big"), false, 10, HttpResult::DataError, 200, "larger than"},
        {"oversized headers", server.url("/many-headers"), false, 10, HttpResult::DataError, 200, "headers are larger than"},
        {"oversized stream", server.url("/streamed-big"), false, 10, HttpResult::DataError, 200, "larger than"},
        {"redirect loop", server.url("/loop"), false, 10, HttpResult::ConnectionError, 302, "redirects"},
        {"six redirects", server.url("/hop?n=6"), false, 10, HttpResult::ConnectionError, 302, "redirects"},
        {"redirect to file", server.url("/to-file"), false, 10, HttpResult::ConnectionError, 302, ""},
        {"ftp scheme", "ftp://127.0.0.1/x", false, 10, HttpResult::ConnectionError, 0, "only http and https"},
        {"file scheme", "file:///etc/passwd", false, 10, HttpResult::ConnectionError, 0, "only http and https"},
        {"no scheme", "127.0.0.1/x", false, 10, HttpResult::ConnectionError, 0, ""},
        {"malformed", "http://exa mple.com/", false, 10, HttpResult::ConnectionError, 0, "malformed"},
        {"empty", "", false, 10, HttpResult::ConnectionError, 0, ""},
        {"not a picture", server.url("/not-a-picture"), true, 10, HttpResult::DataError, 200, "not a PNG or JPEG"},
        {"cut picture", server.url("/cut-picture"), true, 10, HttpResult::DataError, 200, ""},
        {"too wide picture", server.url("/wide.png"), true, 10, HttpResult::DataError, 200, "4097 x 1"},
    };
    eng::World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::HttpOptions o;
        o.timeoutSeconds = c.timeout;
        auto rq = c.picture ? HttpClient::Get().GetPicture(c.url, o) : HttpClient::Get().GetText(c.url, o);
        ASSERT_TRUE(FramesUntilDone(w, rq));
        EXPECT_EQ(rq->result(), c.result) << rq->errorText();
        EXPECT_EQ(rq->status(), c.status);
        EXPECT_TRUE(rq->failed());
        EXPECT_FALSE(rq->errorText().empty());
        EXPECT_NE(rq->errorText().find(c.errorHas), std::string::npos) << rq->errorText();
        EXPECT_TRUE(rq->picture().empty());
        if (std::string(c.errorHas).find("larger than") != std::string::npos) {
            EXPECT_TRUE(rq->body().empty());
        }
    }
    EXPECT_EQ(HttpClient::Get().inFlight(), 0u);
    EXPECT_EQ(recordsOf("http.request").size(), std::size(cases));
}

TEST_F(HttpTest, LimitsHoldAtTheirEdgeAndCanBeChanged) {
    eng::World w;
    auto exact = HttpClient::Get().GetText(server.url("/exact"));
    auto five = HttpClient::Get().GetText(server.url("/hop?n=5"));
    eng::HttpOptions small;
    small.maxBytes = 4;
    auto capped = HttpClient::Get().GetText(server.url("/text"), small);
    ASSERT_TRUE(FramesUntilDone(w, exact));
    ASSERT_TRUE(FramesUntilDone(w, five));
    ASSERT_TRUE(FramesUntilDone(w, capped));
    EXPECT_EQ(exact->result(), HttpResult::Success) << exact->errorText();
    EXPECT_EQ(exact->body().size(), eng::kMaxTextBytes);
    EXPECT_EQ(five->result(), HttpResult::Success) << five->errorText();
    EXPECT_EQ(five->body(), "arrived");
    EXPECT_EQ(capped->result(), HttpResult::DataError);
}

TEST_F(HttpTest, FormFieldsArriveAsSent) {
    eng::World w;
    eng::HttpForm form;
    form.AddField("event", "s1").AddField("name with space", "a&b=c+d%e").AddField("utf", "año ✓").AddField("empty", "");
    auto rq = HttpClient::Get().PostForm(server.url("/form"), form);
    ASSERT_TRUE(FramesUntilDone(w, rq));
    ASSERT_EQ(rq->result(), HttpResult::Success) << rq->errorText();
    EXPECT_EQ(rq->body(), "ok");
    std::lock_guard<std::mutex> l(seenMutex);
    EXPECT_EQ(seenType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seenBody, form.Encode());
    std::vector<std::pair<std::string, std::string>> sent = form.fields(), got = seenFields;
    std::sort(sent.begin(), sent.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, sent);
    EXPECT_EQ(recordsOf("http.request").at(0)["method"], "POST");
}

TEST_F(HttpTest, FormEscaping) {
    struct Case { std::string in, out; };
    const Case cases[] = {{"abcXYZ019", "abcXYZ019"}, {"-._*", "-._*"}, {"a b", "a+b"}, {"&=+%", "%26%3D%2B%25"},
                          {"ñ", "%C3%B1"}, {std::string("\0\n", 2), "%00%0A"}, {"~/?", "%7E%2F%3F"}};
    for (const Case& c : cases) EXPECT_EQ(eng::HttpForm::Escape(c.in), c.out) << c.in;
    eng::HttpForm f;
    EXPECT_EQ(f.Encode(), "");
    f.AddField("a", "1").AddField("a", "2");
    EXPECT_EQ(f.Encode(), "a=1&a=2");
}

class WaitsForText : public eng::Component {
public:
    std::string url, got;
    int resumedFrame = -1;
    eng::Routine Fetch() {
        auto rq = eng::HttpClient::Get().GetText(url);
        co_await eng::Wait(rq);
        got = rq->result() == eng::HttpResult::Success ? rq->body() : "error: " + rq->errorText();
        resumedFrame = static_cast<int>(world().time().frameCount);
    }

private:
    void Start() override { StartRoutine(Fetch()); }
};
ENG_REGISTER(WaitsForText) { r.base<eng::Component>(); }

TEST_F(HttpTest, RoutineResumesWhenTheRequestIsDone) {
    eng::World w;
    auto* c = w.CreateObject("fetcher")->AddComponent<WaitsForText>();
    c->url = server.url("/text");
    for (int i = 0; i < 5000 && c->got.empty(); ++i) {
        w.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(c->got, "hello, wörld");
    auto traced = recordsOf("http.request");
    ASSERT_EQ(traced.size(), 1u);
    // Finished in the frame's first stage, so the routine resumes in that same frame.
    EXPECT_EQ(traced[0]["frame"], c->resumedFrame);
}

TEST_F(HttpTest, DroppedOrAbortedRequestsReleaseTheirTransfer) {
    eng::World w;
    auto& http = HttpClient::Get();
    {
        auto rq = http.GetText(server.url("/slow"));
        w.Frame(1 / 60.f);
        EXPECT_EQ(http.inFlight(), 1u);
    }
    EXPECT_EQ(http.inFlight(), 0u);
    w.Frame(1 / 60.f);

    auto rq = http.GetText(server.url("/slow"));
    w.Frame(1 / 60.f);
    rq->Abort();
    EXPECT_TRUE(rq->isDone());
    EXPECT_EQ(rq->result(), HttpResult::ConnectionError);
    EXPECT_EQ(rq->errorText(), "aborted");
    EXPECT_EQ(http.inFlight(), 0u);
    rq->Abort();
    w.Frame(1 / 60.f);
}

TEST_F(HttpTest, RequestOutlivingItsWorldEndsAborted) {
    eng::HttpRequestPtr rq;
    {
        eng::World w;
        rq = HttpClient::Get().GetText(server.url("/slow"));
        w.Frame(1 / 60.f);
    }
    EXPECT_TRUE(rq->isDone());
    EXPECT_EQ(rq->result(), HttpResult::ConnectionError);
    rq->Abort();
    rq.reset();
}

TEST_F(HttpTest, ManyRequestsInFlightAtOnce) {
    eng::World w;
    std::vector<eng::HttpRequestPtr> all;
    for (int i = 0; i < 20; ++i) all.push_back(HttpClient::Get().GetText(server.url(i % 2 ? "/text" : "/missing")));
    for (auto& rq : all) ASSERT_TRUE(FramesUntilDone(w, rq));
    for (size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->result(), i % 2 ? HttpResult::Success : HttpResult::ProtocolError);
}

TEST_F(HttpTest, BadRequestHeadersAndTimeoutsAreRefused) {
    eng::World w;
    eng::HttpOptions o;
    o.headers = {{"X-Fine", "1"}, {"X-Evil", "a\r\nInjected: yes"}};
    auto rq = HttpClient::Get().GetText(server.url("/text"), o);
    EXPECT_TRUE(rq->isDone());
    EXPECT_EQ(rq->result(), HttpResult::ConnectionError);
    EXPECT_NE(rq->errorText().find("X-Evil"), std::string::npos);

    eng::HttpOptions t;
    t.timeoutSeconds = -1;  // falls back to the default rather than "no timeout"
    auto ok = HttpClient::Get().GetText(server.url("/text"), t);
    ASSERT_TRUE(FramesUntilDone(w, ok));
    EXPECT_EQ(ok->result(), HttpResult::Success);
}

TEST_F(HttpTest, TracedAddressHidesCredentials) {
    eng::World w;
    auto rq = HttpClient::Get().GetText("http://user:secret@127.0.0.1:" + std::to_string(server.port()) + "/text");
    ASSERT_TRUE(FramesUntilDone(w, rq));
    auto traced = recordsOf("http.request");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["url"].get<std::string>().find("secret"), std::string::npos) << traced[0].dump();
}

TEST_F(HttpTest, UntrustedCertificateIsRefused) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is needed to make a test certificate";
    std::string cert = root + "/cert.pem", key = root + "/key.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                       key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("secret", "text/plain"); });
    int port = tls.bind_to_any_port("127.0.0.1");
    std::thread t([&] { tls.listen_after_bind(); });
    while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        eng::World w;
        auto rq = HttpClient::Get().GetText("https://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_TRUE(FramesUntilDone(w, rq));
        EXPECT_EQ(rq->result(), HttpResult::ConnectionError);
        EXPECT_EQ(rq->body(), "");
        EXPECT_NE(rq->errorText().find("certificate"), std::string::npos) << rq->errorText();
    }
    tls.stop();
    t.join();
}
