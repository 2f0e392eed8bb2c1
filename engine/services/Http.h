// HTTP requests over libcurl's multi interface, advanced once per frame on the main thread.
//
//     auto rq = eng::HttpClient::Get().GetText(url);
//     co_await eng::Wait(rq);                      // inside a routine
//     if (rq->result() == eng::HttpResult::Success) use(rq->body());
//
// Nothing runs on another thread that touches game state: transfers advance in the client's
// preFrame (stage 1 of the frame), so a request finishes during a frame and a routine waiting on
// it resumes later in that same frame. Dropping the last handle to a request aborts it and frees
// its curl handle at once. Pictures alone are decoded on a thread of the client's own (a
// 4096 x 4096 PNG takes a fifth of a second): the bytes go there, the pixels come back, and the
// request ends in the first preFrame after that.
//
// Limits: http and https only (also for redirects), certificates checked, at most 5 redirects,
// a timeout (10 s unless set), bodies of at most 8 MiB (16 MiB for pictures) counted while they
// arrive, pictures up to 4096 x 4096. Anything over a limit ends the request with an error result.
// Cost: one curl_multi_perform per frame, a few microseconds with nothing in flight.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/services/Picture.h"

namespace eng {

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,  // no usable answer: refused, unreachable, timed out, TLS, redirects, scheme
    ProtocolError,    // the server answered with an error status (4xx, 5xx) or an unexpected one
    DataError,        // the answer came but cannot be used: too large, not a picture
};
const char* HttpResultName(HttpResult r);

enum class HttpBodyKind { Text, Bytes, Picture };

constexpr std::size_t kMaxTextBytes = 8u << 20;
constexpr std::size_t kMaxPictureBytes = 16u << 20;
constexpr double kDefaultHttpTimeout = 10.0;
constexpr long kMaxRedirects = 5;

struct HttpOptions {
    double timeoutSeconds = kDefaultHttpTimeout;  // whole request, > 0
    std::size_t maxBytes = 0;                     // 0: the limit of the body kind
    int maxPictureSide = kMaxImageSide;
    std::vector<std::pair<std::string, std::string>> headers;  // extra request headers
};

// Fields of an application/x-www-form-urlencoded body, in the order added.
class HttpForm {
public:
    HttpForm& AddField(const std::string& name, const std::string& value);
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    std::string Encode() const;
    // Percent-encoding of one name or value (space as '+').
    static std::string Escape(std::string_view s);

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

class HttpClient;

class HttpRequest : public AsyncOperation {
public:
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    HttpResult result() const { return result_; }
    // A failure to get any answer (the "network error" of the game's scripts).
    bool isNetworkError() const { return result_ == HttpResult::ConnectionError; }
    // The final HTTP status; 0 when no answer came.
    long status() const { return status_; }
    // The answer's bytes (also for errors with a body); empty for a decoded picture.
    const std::string& body() const { return body_; }
    // The decoded picture of a picture request that succeeded.
    const Picture& picture() const { return picture_; }
    // Headers of the final answer, names as sent.
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    // The last header of that name (any case); empty when absent.
    std::string header(std::string_view name) const;
    // Why it failed; empty on success.
    const std::string& errorText() const { return error(); }
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    HttpBodyKind kind() const { return kind_; }

    // Stops the transfer now: ConnectionError "aborted". Nothing happens once done.
    void Abort();

private:
    friend class HttpClient;
    struct Curl;
    HttpRequest(HttpClient* client, std::string method, std::string url, HttpBodyKind kind, const HttpOptions& o);
    void complete(int curlCode);
    void endDecoded();
    void end(HttpResult r, std::string why);
    void detach();
    static std::size_t onBody(char* data, std::size_t size, std::size_t n, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* self);

    struct Decode;
    HttpClient* client_;
    std::unique_ptr<Curl> curl_;
    std::shared_ptr<Decode> decode_;  // while the picture is being decoded
    std::string method_, url_;
    HttpBodyKind kind_;
    HttpOptions options_;
    std::size_t limit_ = 0;
    HttpResult result_ = HttpResult::InProgress;
    long status_ = 0;
    std::string body_;
    Picture picture_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::size_t headerBytes_ = 0;
    bool tooLarge_ = false;
    bool headersTooLarge_ = false;
    bool inMulti_ = false;
};
using HttpRequestPtr = std::shared_ptr<HttpRequest>;

class HttpClient : public System {
public:
    explicit HttpClient(World& w);
    ~HttpClient() override;
    // The client of the current world.
    static HttpClient& Get();

    HttpRequestPtr GetText(const std::string& url, const HttpOptions& o = {});
    HttpRequestPtr GetBytes(const std::string& url, const HttpOptions& o = {});
    HttpRequestPtr GetPicture(const std::string& url, const HttpOptions& o = {});
    HttpRequestPtr PostForm(const std::string& url, const HttpForm& form, const HttpOptions& o = {});
    // A POST of any body (the remote configuration sends JSON); the answer is text.
    HttpRequestPtr Post(const std::string& url, std::string body, const std::string& contentType,
                        const HttpOptions& o = {});

    // Advances every transfer without waiting and finishes those that are done. The frame calls
    // it; tests may call it between frames.
    void Poll();
    // Requests not done yet: transfers and pictures being decoded.
    std::size_t inFlight() const { return live_.size() + decoding_.size(); }

    // Test hook: runs on the decoding thread before each picture is decoded.
    static void SetDecodeHook(std::function<void()> hook);

    SystemOrder order() const override { return SystemOrder::Http; }
    void preFrame() override { Poll(); }

private:
    friend class HttpRequest;
    HttpRequestPtr start(std::string method, const std::string& url, HttpBodyKind kind, const HttpOptions& o,
                         const std::string* postBody, const std::string& contentType);
    void remove(HttpRequest* r);
    void decode(HttpRequest* r);
    void forget(HttpRequest* r);

    struct Multi;
    struct Decoder;
    std::unique_ptr<Multi> multi_;
    std::vector<HttpRequest*> live_;  // requests in the multi handle; each removes itself when freed
    std::vector<HttpRequest*> decoding_;  // requests whose picture is on the decoding thread
    std::unique_ptr<Decoder> decoder_;    // made with the first picture
    std::string userAgent_;
};

}  // namespace eng
