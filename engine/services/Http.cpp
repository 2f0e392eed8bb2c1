/*
 * Runs HTTP requests through one libcurl multi handle without blocking the caller. A request is
 * checked, configured and added in start, moved forward by Poll, and turned from curl's code and
 * HTTP status into a result by complete. A picture takes one more leg: its bytes go to the Decoder
 * thread in a shared Decode, and a later Poll collects the pixels. The client keeps raw pointers
 * to requests in live_ and decoding_, so a request that dies, and a client that dies first, must
 * unlink themselves through detach, remove and forget.
 */
#include "engine/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace eng {
namespace {

// 64 KiB (65536 bytes) for the header lines of one answer; the count starts again at each status
// line.
constexpr std::size_t kMaxHeaderBytes = 64u << 10;

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
// Strings handed out by curl_url_get belong to libcurl's allocator, so they must go back through
// curl_free and not delete.
struct CurlFree {
    void operator()(char* p) const { curl_free(p); }
};

// Several clients may be built in one process; call_once keeps the global setup to a single run
// even then.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The sizes are compared first because std::equal with three iterators would read past a shorter
// b. The casts matter too: tolower is undefined for negative char values.
bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

// Line endings are cut only at the end, because curl delivers a header line with its CR LF: "
// text/html\r\n" becomes "text/html".
std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

// The address as traced: without any user name or password in it.
std::string shownUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return url;
    // Setting a part to null removes it, so user:pw@host/a is shown as host/a.
    curl_url_set(u.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(u.get(), CURLUPART_PASSWORD, nullptr, 0);
    char* out = nullptr;
    if (curl_url_get(u.get(), CURLUPART_URL, &out, 0) != CURLUE_OK) return url;
    // Frees curl's string on leaving the function, after the returned std::string has copied it.
    std::unique_ptr<char, CurlFree> keep(out);
    return out;
}

// Empty when the address is acceptable, else why not.
std::string checkUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
    if (!u) return "out of memory";
    // The flag lets schemes unknown to libcurl parse, so that they reach the scheme test below and
    // get its clearer message instead of "malformed address".
    CURLUcode rc = curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) return std::string("malformed address (") + curl_url_strerror(rc) + ")";
    char* scheme = nullptr;
    if (curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return "the address has no scheme";
    std::unique_ptr<char, CurlFree> keep(scheme);
    if (!iequals(scheme, "http") && !iequals(scheme, "https"))
        return std::string("the scheme '") + scheme + "' is not allowed: only http and https";
    return {};
}

}  // namespace

const char* HttpResultName(HttpResult r) {
    switch (r) {
        case HttpResult::InProgress: return "in_progress";
        case HttpResult::Success: return "success";
        case HttpResult::ConnectionError: return "connection_error";
        case HttpResult::ProtocolError: return "protocol_error";
        case HttpResult::DataError: return "data_error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// ---- forms ------------------------------------------------------------------------------------

HttpForm& HttpForm::AddField(const std::string& name, const std::string& value) {
    fields_.emplace_back(name, value);
    return *this;
}

// Works on bytes, so a UTF-8 character becomes several escapes: "a b&é" gives "a+b%26%C3%A9". A
// literal '+' becomes %2B, otherwise it would be read back as a space. The loop variable must stay
// unsigned: c >> 4 of a negative char would index outside hex.
std::string HttpForm::Escape(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') out += static_cast<char>(c);
        else if (c == ' ') out += '+';
        else { out += '%'; out += hex[c >> 4]; out += hex[c & 15]; }
    }
    return out;
}

// ("a","1") and ("b","x y") give "a=1&b=x+y"; no fields give an empty string. Testing out for the
// separator works even after a pair of empty strings, since that still wrote "=".
std::string HttpForm::Encode() const {
    std::string out;
    for (const auto& [k, v] : fields_) {
        if (!out.empty()) out += '&';
        out += Escape(k);
        out += '=';
        out += Escape(v);
    }
    return out;
}

// ---- handles ----------------------------------------------------------------------------------

struct HttpClient::Multi {
    // Null when libcurl fails to make it; start then refuses every request, so live_ stays empty.
    CURLM* m = curl_multi_init();
    ~Multi() { if (m) curl_multi_cleanup(m); }
};

// A picture on its way through the decoding thread: only bytes go in and pixels come out, so
// nothing there touches the world.
struct HttpRequest::Decode {
    // The main thread fills these before the push. From then until done is set, the decoding
    // thread owns everything here except cancelled. It is held by shared_ptr so that it survives a
    // request dropped in the middle of decoding.
    std::string bytes, source;
    int maxSide = 0;
    Picture picture;
    std::string error;
    std::atomic<bool> cancelled{false};  // its request is gone: not worth decoding
    // Stored with release after picture and error are written and read with acquire in Poll, so
    // seeing true guarantees that both are visible.
    std::atomic<bool> done{false};
};

namespace {
// Guards decodeHook(), which is set by one thread and read by the decoding thread.
std::mutex& hookMutex() {
    static std::mutex m;
    return m;
}
std::function<void()>& decodeHook() {
    static std::function<void()> h;
    return h;
}
}  // namespace

// One thread for every picture of the client, started with the first; it finishes the picture
// in hand (and no other) when the client goes.
struct HttpClient::Decoder {
    // Guards queue and stop. The thread member is not covered: only push and the destructor touch
    // it.
    std::mutex m;
    std::condition_variable wake;
    std::deque<std::shared_ptr<HttpRequest::Decode>> queue;
    bool stop = false;
    std::thread thread;

    void push(std::shared_ptr<HttpRequest::Decode> d) {
        {
            std::lock_guard<std::mutex> l(m);
            queue.push_back(std::move(d));
        }
        if (!thread.joinable()) thread = std::thread([this] { run(); });
        wake.notify_one();
    }
    void run() {
        for (;;) {
            std::shared_ptr<HttpRequest::Decode> d;
            {
                std::unique_lock<std::mutex> l(m);
                // The predicate is tested under m, so a push or stop that came before the wait is
                // not missed and a spurious wake does nothing.
                wake.wait(l, [&] { return stop || !queue.empty(); });
                // Stop wins over a non-empty queue: pictures still waiting are dropped undecoded.
                if (stop) return;
                d = std::move(queue.front());
                queue.pop_front();
            }
            // Checked only here; a request dropped during DecodeImage lets the work finish, and
            // the result is freed with the last shared_ptr.
            if (d->cancelled) continue;
            std::function<void()> hook;
            {
                // The hook is copied under the lock and called outside it, so a hook that blocks
                // does not also block SetDecodeHook.
                std::lock_guard<std::mutex> l(hookMutex());
                hook = decodeHook();
            }
            if (hook) hook();
            try {
                d->picture = DecodeImage(d->bytes, d->source, d->maxSide);
            } catch (const ImageError& e) {
                // A non-empty error is what tells endDecoded to end the request as DataError.
                d->error = e.what();
            }
            // Releases the encoded bytes now rather than when the request is collected; clear()
            // could keep the memory allocated.
            d->bytes = std::string();
            d->done.store(true, std::memory_order_release);
        }
    }
    ~Decoder() {
        {
            // stop is set under m so that it cannot slip in between the worker's test of the
            // predicate and its going to sleep, which would make the join below wait forever.
            std::lock_guard<std::mutex> l(m);
            stop = true;
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
};

// Shared by all clients and used from the next picture taken off the queue; an empty function
// turns it off.
void HttpClient::SetDecodeHook(std::function<void()> hook) {
    std::lock_guard<std::mutex> l(hookMutex());
    decodeHook() = std::move(hook);
}

struct HttpRequest::Curl {
    CURL* easy = curl_easy_init();
    // curl keeps pointers to this list and to errorBuffer instead of copying them, so both must
    // outlive the easy handle's use. That is why the destructor cleans up the handle first and
    // frees the list after it.
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    ~Curl() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// ---- requests ---------------------------------------------------------------------------------

HttpRequest::HttpRequest(HttpClient* client, std::string method, std::string url, HttpBodyKind kind, const HttpOptions& o)
    : client_(client), curl_(std::make_unique<Curl>()), method_(std::move(method)), url_(std::move(url)), kind_(kind), options_(o) {
    // A caller's maxBytes replaces the default in either direction; with 0, pictures get 16 MiB,
    // text and bytes 8 MiB.
    limit_ = o.maxBytes ? o.maxBytes : (kind == HttpBodyKind::Picture ? kMaxPictureBytes : kMaxTextBytes);
}

HttpRequest::~HttpRequest() { detach(); }

// Takes the request out of whichever client list holds it. client_ is null once the client has
// been destroyed, and then there is nothing left to unlink.
void HttpRequest::detach() {
    if (inMulti_ && client_) client_->remove(this);
    inMulti_ = false;
    if (decode_ && client_) client_->forget(this);
}

void HttpRequest::Abort() {
    if (isDone()) return;
    // Unlinking comes first, so that no later Poll can complete a request that has already ended.
    detach();
    end(HttpResult::ConnectionError, "aborted");
}

std::string HttpRequest::header(std::string_view name) const {
    for (auto it = headers_.rbegin(); it != headers_.rend(); ++it)
        if (iequals(it->first, name)) return it->second;
    return {};
}

std::size_t HttpRequest::onBody(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    std::size_t bytes = size * n;
    // Tested before appending, so body_ never exceeds limit_. With a limit of 100 and 90 bytes
    // held, a chunk of 10 is taken and one of 11 is refused whole. The flag tells complete why
    // curl reports a write error.
    if (r->body_.size() + bytes > r->limit_) {
        r->tooLarge_ = true;
        return 0;  // makes curl stop with a write error
    }
    r->body_.append(data, bytes);
    return bytes;
}

// curl calls this once per complete header line, status line and closing blank line included; data
// is not NUL-terminated.
std::size_t HttpRequest::onHeader(char* data, std::size_t size, std::size_t n, void* self) {
    auto* r = static_cast<HttpRequest*>(self);
    std::size_t bytes = size * n;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim status): only the last one counts.
        r->headers_.clear();
        r->headerBytes_ = 0;
        return bytes;
    }
    r->headerBytes_ += bytes;
    if (r->headerBytes_ > kMaxHeaderBytes) {
        r->headersTooLarge_ = true;
        return 0;
    }
    auto colon = line.find(':');
    // Splits at the first colon, so a value such as "10:30" keeps its own. The blank line has no
    // colon and is skipped.
    if (colon != std::string_view::npos) r->headers_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    return bytes;
}

// The one way a request ends, whether in start, Poll, Abort or the client's destructor. result_ is
// set first so that it is already final when finish or fail is called.
void HttpRequest::end(HttpResult r, std::string why) {
    result_ = r;
    if (r == HttpResult::Success) {
        setProgress(1);
        finish();
    } else {
        fail(why.empty() ? std::string(HttpResultName(r)) : std::move(why));
    }
    Trace::Record("http.request", {{"url", shownUrl(url_)}, {"method", method_}, {"result", HttpResultName(r)}, {"status", status_}});
}

// Called by Poll after the request has left the multi handle. The order of the tests decides which
// result wins when several apply.
void HttpRequest::complete(int code) {
    auto rc = static_cast<CURLcode>(code);
    curl_easy_getinfo(curl_->easy, CURLINFO_RESPONSE_CODE, &status_);
    // The buffer holds curl's specific message when there is one; the generic text for the code is
    // the fallback.
    std::string detail = curl_->errorBuffer[0] ? curl_->errorBuffer : curl_easy_strerror(rc);
    std::string where = shownUrl(url_) + ": ";
    // Tested before the size limits, so an oversized 404 page is still reported as status 404.
    // With CURLE_OK the error page stays in body_ for the caller.
    if (status_ >= 400 && (rc == CURLE_OK || rc == CURLE_WRITE_ERROR)) {
        if (rc == CURLE_WRITE_ERROR) body_.clear();  // cut short: not worth keeping
        end(HttpResult::ProtocolError, where + "HTTP status " + std::to_string(status_));
        return;
    }
    if (rc == CURLE_WRITE_ERROR && headersTooLarge_) {
        body_.clear();
        end(HttpResult::DataError, where + "the answer's headers are larger than the limit of " + std::to_string(kMaxHeaderBytes) + " bytes");
        return;
    }
    if (rc == CURLE_WRITE_ERROR && tooLarge_) {
        body_.clear();
        end(HttpResult::DataError, where + "the answer is larger than the limit of " + std::to_string(limit_) + " bytes");
        return;
    }
    // curl stopped because the announced length was over the limit; onBody catches answers that
    // announce none.
    if (rc == CURLE_FILESIZE_EXCEEDED) {
        end(HttpResult::DataError, where + "the answer is larger than the limit of " + std::to_string(limit_) + " bytes");
        return;
    }
    if (rc == CURLE_OPERATION_TIMEDOUT) {
        end(HttpResult::ConnectionError, where + "timed out after " + Log::Concat(options_.timeoutSeconds) + " s");
        return;
    }
    if (rc == CURLE_TOO_MANY_REDIRECTS) {
        end(HttpResult::ConnectionError, where + "more than " + std::to_string(kMaxRedirects) + " redirects");
        return;
    }
    if (rc != CURLE_OK) {
        end(HttpResult::ConnectionError, where + detail);
        return;
    }
    // What remains here is an answer such as a 304, which is neither an error status nor usable
    // content.
    if (status_ < 200 || status_ >= 300) {
        end(HttpResult::ProtocolError, where + "unexpected HTTP status " + std::to_string(status_));
        return;
    }
    if (kind_ == HttpBodyKind::Picture) {
        decode_ = std::make_shared<Decode>();
        decode_->bytes = std::move(body_);
        body_ = std::string();
        decode_->source = shownUrl(url_);
        decode_->maxSide = options_.maxPictureSide;
        client_->decode(this);  // ends in a later Poll, with the pixels
        return;
    }
    end(HttpResult::Success, {});
}

void HttpRequest::endDecoded() {
    // Moving decode_ out marks the decoding as over before the request ends, so detach will not
    // call forget for it.
    std::shared_ptr<Decode> d = std::move(decode_);
    if (!d->error.empty()) {
        end(HttpResult::DataError, d->error);
        return;
    }
    picture_ = std::move(d->picture);
    end(HttpResult::Success, {});
}

// ---- the client -------------------------------------------------------------------------------

HttpClient::HttpClient(World& w) {
    // Must precede the first curl_multi_init, which happens in Multi on the next line.
    globalInit();
    multi_ = std::make_unique<Multi>();
    userAgent_ = w.project().gameId + "/" GAME_VERSION;
}

HttpClient::~HttpClient() {
    // Requests may outlive the client (a caller still holds one): they end as aborted.
    std::vector<HttpRequest*> live = live_;
    // Walks a copy, because remove erases from live_.
    for (HttpRequest* r : live) {
        remove(r);
        r->inMulti_ = false;
        // Keeps a later Abort or destructor of the request from reaching into the destroyed
        // client.
        r->client_ = nullptr;
        if (!r->isDone()) r->end(HttpResult::ConnectionError, "the HTTP client was shut down");
    }
    std::vector<HttpRequest*> decoding = decoding_;
    for (HttpRequest* r : decoding) {
        forget(r);
        r->client_ = nullptr;
        r->end(HttpResult::ConnectionError, "the HTTP client was shut down");
    }
}

// The list holds the request itself for Poll, while the queue shares only its Decode, so the
// thread never sees the request.
void HttpClient::decode(HttpRequest* r) {
    if (!decoder_) decoder_ = std::make_unique<Decoder>();
    decoding_.push_back(r);
    decoder_->push(r->decode_);
}

void HttpClient::forget(HttpRequest* r) {
    // The flag must be set before the pointer is dropped; the decoder may hold its own reference
    // and reads the flag there.
    if (r->decode_) r->decode_->cancelled = true;
    r->decode_.reset();
    decoding_.erase(std::remove(decoding_.begin(), decoding_.end(), r), decoding_.end());
}

HttpClient& HttpClient::Get() { return World::current().system<HttpClient>(); }

// The easy handle must leave the multi handle before it is cleaned up, so this runs before curl_
// is destroyed. Erasing a request that is not listed does nothing.
void HttpClient::remove(HttpRequest* r) {
    if (multi_->m && r->curl_->easy) curl_multi_remove_handle(multi_->m, r->curl_->easy);
    live_.erase(std::remove(live_.begin(), live_.end(), r), live_.end());
    r->inMulti_ = false;
}

// Failures detected here are not thrown: the request comes back already ended with
// ConnectionError, and it never enters live_.
HttpRequestPtr HttpClient::start(std::string method, const std::string& url, HttpBodyKind kind, const HttpOptions& o,
                                 const std::string* postBody, const std::string& contentType) {
    HttpRequestPtr rq(new HttpRequest(this, std::move(method), url, kind, o));
    if (std::string why = checkUrl(url); !why.empty()) {
        rq->end(HttpResult::ConnectionError, shownUrl(url) + ": " + why);
        return rq;
    }
    double timeout = o.timeoutSeconds;
    // Written as !(timeout > 0) so that NaN is caught as well; isfinite rejects infinity.
    if (!(timeout > 0) || !std::isfinite(timeout)) {
        Log::Warn("http: timeout ", timeout, " s for ", shownUrl(url), " is not a positive time; using ", kDefaultHttpTimeout, " s");
        timeout = kDefaultHttpTimeout;
    }
    // Stored back so that the timeout message in complete names the time really used.
    rq->options_.timeoutSeconds = timeout;
    HttpRequest::Curl& c = *rq->curl_;
    if (!c.easy || !multi_->m) {
        rq->end(HttpResult::ConnectionError, shownUrl(url) + ": libcurl could not make a handle");
        return rq;
    }
    auto addHeader = [&](const std::string& line) { c.headers = curl_slist_append(c.headers, line.c_str()); };
    for (const auto& [name, value] : o.headers) {
        // A line break in a name or value would start another header line, and a colon in the name
        // would move the point where name and value split.
        bool bad = name.empty() || name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos;
        if (bad) {
            rq->end(HttpResult::ConnectionError, shownUrl(url) + ": the request header '" + name + "' is malformed");
            return rq;
        }
        addHeader(name + ": " + value);
    }
    CURL* e = c.easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not suit a process with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Rounded up because curl reads 0 as no timeout: 0.0004 s is 0.4 ms, which becomes 1 instead
    // of 0.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(timeout * 1000)));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(rq->limit_));
    curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, c.errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, static_cast<void*>(rq.get()));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &HttpRequest::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, static_cast<void*>(rq.get()));
    // Lets Poll get from a finished easy handle back to its request.
    curl_easy_setopt(e, CURLOPT_PRIVATE, static_cast<void*>(rq.get()));
    if (postBody) {
        addHeader("Content-Type: " + contentType);
        addHeader("Expect:");  // no wait for "100 Continue" on larger bodies
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; a body
        // containing NULs is then sent whole. The copy is needed because the caller's body is gone
        // once start returns.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, postBody->c_str());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // Set only after the last addHeader, when the list is complete.
    if (c.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, c.headers);
    if (CURLMcode mc = curl_multi_add_handle(multi_->m, e); mc != CURLM_OK) {
        rq->end(HttpResult::ConnectionError, shownUrl(url) + ": " + curl_multi_strerror(mc));
        return rq;
    }
    // Set only once the add has succeeded, so detach never removes a handle that was not added.
    // The transfer first advances in the next Poll.
    rq->inMulti_ = true;
    live_.push_back(rq.get());
    return rq;
}

HttpRequestPtr HttpClient::GetText(const std::string& url, const HttpOptions& o) {
    return start("GET", url, HttpBodyKind::Text, o, nullptr, {});
}
HttpRequestPtr HttpClient::GetBytes(const std::string& url, const HttpOptions& o) {
    return start("GET", url, HttpBodyKind::Bytes, o, nullptr, {});
}
HttpRequestPtr HttpClient::GetPicture(const std::string& url, const HttpOptions& o) {
    return start("GET", url, HttpBodyKind::Picture, o, nullptr, {});
}
HttpRequestPtr HttpClient::PostForm(const std::string& url, const HttpForm& form, const HttpOptions& o) {
    std::string body = form.Encode();
    return start("POST", url, HttpBodyKind::Text, o, &body, "application/x-www-form-urlencoded");
}
HttpRequestPtr HttpClient::Post(const std::string& url, std::string body, const std::string& contentType, const HttpOptions& o) {
    return start("POST", url, HttpBodyKind::Text, o, &body, contentType);
}

void HttpClient::Poll() {
    // Runs before the transfers, so a picture whose download finishes in this call is collected by
    // a later Poll at the earliest. Finished ones are gathered first because the second loop
    // erases from decoding_.
    if (!decoding_.empty()) {
        std::vector<HttpRequest*> decoded;
        for (HttpRequest* r : decoding_)
            if (r->decode_->done.load(std::memory_order_acquire)) decoded.push_back(r);
        for (HttpRequest* r : decoded) {
            decoding_.erase(std::remove(decoding_.begin(), decoding_.end(), r), decoding_.end());
            r->endDecoded();
        }
    }
    if (live_.empty()) return;
    int running = 0;
    // Does what can be done without waiting and runs onBody and onHeader on this thread.
    // Completion is read from the message queue below, not from the running count.
    curl_multi_perform(multi_->m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_->m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* r = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
        // Copied before remove, because msg is no longer valid once its handle has left the multi
        // handle.
        CURLcode rc = msg->data.result;
        if (!r) continue;
        // Must come before complete, which may move the request on to decoding_; otherwise
        // inFlight would count it twice.
        remove(r);
        r->complete(rc);
    }
}

}  // namespace eng
