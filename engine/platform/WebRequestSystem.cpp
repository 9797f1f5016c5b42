/*
 * Runs web requests on one worker thread through a libcurl multi handle and delivers the results
 * on the main thread. Submit checks a request, puts it in `incoming` and wakes the worker, which
 * turns it into a Transfer, drives it and moves it to `finished`; Update empties that list, marks
 * the requests done and runs their callbacks. A refused request goes straight to `finished`, so it
 * too is answered from Update. The mutex guards both lists and the stop flag, and a response is
 * written before its request is pushed, which makes it visible to the main thread.
 */
#include "engine/platform/WebRequestSystem.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"

namespace Engine {

namespace {

constexpr const char* kProtocols = "http,https";
constexpr const char* kSecureProtocols = "https";

// libcurl is opened with the first request instead of being linked: most runs make none, and
// loading it, with the TLS, Kerberos and LDAP libraries under it, slowed every start and took
// memory. Types and constants still come from its header.
struct CurlApi {
// The one list of libcurl functions in use. It is expanded once to declare the pointers and once
// to load them, so a new function needs only an entry here.
#define TRIO_CURL_FUNCTIONS(X)                                                                          \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(free) \
    X(slist_append) X(slist_free_all) X(url) X(url_cleanup) X(url_get) X(url_set) X(url_strerror)        \
    X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)            \
    X(multi_info_read) X(multi_poll) X(multi_wakeup)
// decltype takes the pointer type from curl's header without creating a link-time reference to the
// function.
#define TRIO_CURL_FIELD(name) decltype(&curl_##name) name = nullptr;
    TRIO_CURL_FUNCTIONS(TRIO_CURL_FIELD)
#undef TRIO_CURL_FIELD
    bool loaded = false;
};

const CurlApi& Curl() {
    // The static initializer runs once even if threads race for it, and its result is final: a
    // failed load is not retried. The library handle is never closed, which keeps the function
    // pointers valid until the process ends.
    static const CurlApi api = [] {
        CurlApi a;
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            Log::Error(std::string("WebRequestSystem: cannot open libcurl: ") + (why ? why : "not found"));
            return a;
        }
        bool all = true;
#define TRIO_CURL_LOAD(name)                                                             \
    a.name = reinterpret_cast<decltype(&curl_##name)>(dlsym(library, "curl_" #name)); \
    all = all && a.name;
        TRIO_CURL_FUNCTIONS(TRIO_CURL_LOAD)
#undef TRIO_CURL_LOAD
        if (!all) Log::Error("WebRequestSystem: the libcurl found lacks functions this game uses");
        // A partly filled table counts as not loaded, so no caller can reach a null pointer after
        // checking this flag.
        a.loaded = all;
        return a;
    }();
    return api;
}

// One request on the worker: the easy handle and what has come back so far.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* requestHeaders = nullptr;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    size_t limit = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because it still refers to the header list. By now it must have
        // left the multi handle, which `drop` sees to.
        if (easy) Curl().easy_cleanup(easy);
        if (requestHeaders) Curl().slist_free_all(requestHeaders);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The stored body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes held, a chunk of 2 fits and a chunk of 3 ends the transfer.
    if (n > t->limit - t->body.size()) {
        t->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    t->body.append(data, n);
    return n;
}

// One header line of a response. A status line starts the headers of a new response (after a
// redirect or an interim 1xx), so only the final response's headers are kept.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Curl's buffer is not null-terminated, so the line is handled by length. "Content-Type:
    // text/html \r\n" becomes the name "Content-Type" and the value "text/html".
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // After a redirect, the 302's Location header is discarded here when the next response's
        // status line arrives.
        t->headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos && t->headers.size() < 100) {
        // Only the first colon splits the line, so a value may contain more of them. The blank
        // line that ends the headers has none and is skipped, as are headers beyond the hundredth.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        t->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Returned even for ignored lines, since any other count would make curl fail the transfer.
    return n;
}

std::string LimitMessage(size_t limit) {
    return "response body exceeds the limit of " + std::to_string(limit) + " bytes";
}

// 127.0.0.0/8, ::1 and localhost: traffic that never leaves the machine.
bool IsLoopbackHost(std::string host) {
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // IPv6 hosts are accepted both with the brackets they have in a URL and without.
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    if (!host.starts_with("127.")) return false;
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

// Why a URL may not be fetched, or "" when it may. Checked before any I/O. Plain http goes only
// to a loopback address unless the request allows it.
std::string RefuseReason(const std::string& url, bool allowInsecureHttp) {
    if (!Curl().loaded) return "libcurl is not available";
    CURLU* u = Curl().url();
    if (!u) return "out of memory";
    std::string reason;
    // With no flags set, curl does not guess a scheme, so "example.org/news" is reported as
    // malformed.
    if (CURLUcode rc = Curl().url_set(u, CURLUPART_URL, url.c_str(), 0); rc != CURLUE_OK) {
        reason = std::string("malformed URL: ") + Curl().url_strerror(rc);
    } else {
        char* scheme = nullptr;
        Curl().url_get(u, CURLUPART_SCHEME, &scheme, 0);
        std::string s = scheme ? scheme : "";
        // The string was allocated by curl and must go back through its own free; the copy above
        // is what the checks use.
        Curl().free(scheme);
        char* host = nullptr;
        Curl().url_get(u, CURLUPART_HOST, &host, 0);
        const std::string h = host ? host : "";
        Curl().free(host);
        if (s != "http" && s != "https")
            reason = "unsupported scheme '" + s + "': only http and https are allowed";
        else if (s == "http" && !allowInsecureHttp && !IsLoopbackHost(h))
            reason = "plain http to '" + h + "' is not allowed: use https";
    }
    Curl().url_cleanup(u);
    return reason;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Reached from Submit before the worker thread exists, so global setup cannot overlap
        // other curl calls made here.
        if (Curl().loaded) Curl().global_init(CURL_GLOBAL_DEFAULT);
    });
}

}  // namespace

struct WebRequestSystem::Core {
    std::mutex mutex;
    std::condition_variable answered;                   // a request has joined `finished`
    // Both lists share ownership, so a request survives even if the caller drops its own pointer
    // right after Send.
    std::vector<std::shared_ptr<WebRequest>> incoming;  // sent, not yet picked up by the worker
    std::vector<std::shared_ptr<WebRequest>> finished;  // response written, awaiting delivery
    int pending = 0;                                    // sent and not delivered (main thread)
    bool stopping = false;
    // Set once, under the mutex, before the worker starts, which is why the worker reads it
    // without locking. While the worker runs, other threads may only call multi_wakeup on it.
    CURLM* multi = nullptr;
    std::thread worker;       // started with the first request that goes out
    bool curlTried = false;   // main thread
};

WebRequestSystem::WebRequestSystem() : _core(std::make_unique<Core>()) {
    if (s_current) Log::Warning("WebRequestSystem: a second one replaces the first as current");
    s_current = this;
}

WebRequestSystem::~WebRequestSystem() {
    if (s_current == this) s_current = nullptr;
    {
        std::lock_guard lock(_core->mutex);
        _core->stopping = true;
    }
    // Cuts short a poll that could otherwise hold up the join for as much as a second.
    Wake();
    if (_core->worker.joinable()) _core->worker.join();
    // Must follow the join: the worker uses the multi handle until it exits, and takes its easy
    // handles out of it on the way. Requests still pending get no callback.
    if (_core->multi) Curl().multi_cleanup(_core->multi);
    if (_core->pending > 0)
        Log::Info("WebRequestSystem: dropped " + std::to_string(_core->pending) +
                  " unfinished web request(s)");
}

WebRequestSystem* WebRequestSystem::current() {
    return s_current;
}

int WebRequestSystem::pendingCount() const {
    return _core->pending;
}

bool WebRequestSystem::WaitUntilIdle(double wallSeconds) const {
    // `pending` changes only on the main thread, this one: every request it counts is either on
    // the worker or in `finished`.
    std::unique_lock lock(_core->mutex);
    // Waits for answers but does not deliver them; that is left to Update. With three pending and
    // two finished it keeps waiting until the third arrives or the time is up. Refused requests
    // are already in `finished` when this thread gets here, so they need no notification.
    return _core->answered.wait_for(lock, std::chrono::duration<double>(wallSeconds), [this] {
        return _core->finished.size() >= static_cast<size_t>(_core->pending);
    });
}

double WebRequestSystem::QuietFor() const {
    // While an answer is outstanding the quiet time is 20 ms, so a finished request need not wait
    // long for Update.
    return _core->pending > 0 ? 0.02 : Subsystem::QuietFor();
}

void WebRequestSystem::Submit(std::shared_ptr<WebRequest> request) {
    // libcurl (and the TLS library under it) starts with the first request: most runs make none.
    if (!_core->curlTried) {
        // Set before the attempt, so a failed start is not repeated for later requests; they are
        // refused instead.
        _core->curlTried = true;
        InitCurlOnce();
        CURLM* multi = Curl().loaded ? Curl().multi_init() : nullptr;
        if (!multi) Log::Error("WebRequestSystem: libcurl could not start; web requests will fail");
        std::lock_guard lock(_core->mutex);
        _core->multi = multi;
    }
    // Counted before the checks because refused requests also pass through Update, which subtracts
    // one for each.
    ++_core->pending;
    std::string refused = request->_invalid.empty() ? RefuseReason(request->_url, request->_allowInsecureHttp)
                                                      : request->_invalid;
    if (refused.empty() && !_core->multi) refused = "libcurl is not available";
    if (!refused.empty()) {
        Log::Error("WebRequest: refused " + request->logUrl() + ": " + refused);
        request->_response.error = std::move(refused);
        // Queued instead of calling back at once, so the callback never runs inside the caller's
        // Send.
        std::lock_guard lock(_core->mutex);
        _core->finished.push_back(std::move(request));
        return;
    }
    {
        std::lock_guard lock(_core->mutex);
        _core->incoming.push_back(std::move(request));
    }
    // The thread starts after the multi handle is set and the request is queued, so its first pass
    // already finds work.
    if (!_core->worker.joinable()) _core->worker = std::thread([this] { Work(); });
    Wake();
}

void WebRequestSystem::Wake() {
    // Takes the mutex itself, so it must not be called with the mutex held. A wakeup sent before
    // the worker reaches its poll is not lost: the next poll returns immediately.
    std::lock_guard lock(_core->mutex);
    if (_core->multi) Curl().multi_wakeup(_core->multi);
}

void WebRequestSystem::Update() {
    std::vector<std::shared_ptr<WebRequest>> ready;
    {
        std::lock_guard lock(_core->mutex);
        // Swapping keeps the lock short and lets callbacks call Send, which needs the same mutex.
        // A request refused during a callback lands in the emptied list and is delivered by a
        // later Update.
        ready.swap(_core->finished);
    }
    for (auto& request : ready) {
        --_core->pending;
        WebResponse& r = request->_response;
        // Covers an Abort that came after the worker had finished: a complete 200 response is
        // still reported as aborted, keeping only its status.
        if (request->_abort) r = WebResponse{false, r.status, {}, "aborted", {}};
        request->_done = true;
        // Moved out so that the request no longer holds what the callback captured. A callback
        // that captures its own request would otherwise keep both alive for good.
        WebRequest::Callback callback = std::move(request->_callback);
        request->_callback = nullptr;
        // Checked just before each call, because an earlier callback in the same batch may have
        // destroyed this owner.
        if (!callback || (request->_owner && !request->_owner->alive)) continue;
        Runtime::Guard("web request callback", [&] { callback(r); });
    }
}

void WebRequestSystem::Work() {
    std::vector<std::unique_ptr<Transfer>> active;
    const std::string agent = "TrioTiles/" + Application::version();

    auto finish = [&](Transfer& t, WebResponse response) {
        // Written before the lock is taken; the push under the mutex then publishes it. From that
        // point the request belongs to the main thread and the Transfer's pointer is empty.
        t.request->_response = std::move(response);
        std::lock_guard lock(_core->mutex);
        _core->finished.push_back(std::move(t.request));
        _core->answered.notify_all();
    };
    auto drop = [&](size_t i) {
        // The handle has to leave the multi handle before the erase destroys the Transfer and
        // cleans it up.
        Curl().multi_remove_handle(_core->multi, active[i]->easy);
        active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
    };
    auto start = [&](std::shared_ptr<WebRequest> request) {
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        const WebRequest& r = *t->request;
        t->limit = r._maxBodyBytes;
        // An early return here or below needs no `drop`: the handle is not yet in the multi
        // handle, and the local Transfer frees itself.
        if (r._abort) return finish(*t, {false, 0, {}, "aborted", {}});
        t->easy = Curl().easy_init();
        if (!t->easy) return finish(*t, {false, 0, {}, "out of memory", {}});
        for (const auto& [name, value] : r._headers) {
            // Curl sends an empty header only when it is written as "Name;", whereas "Name:" would
            // remove the header.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            curl_slist* next = Curl().slist_append(t->requestHeaders, line.c_str());
            // A failed append leaves the old list intact and still owned by the Transfer, so it is
            // overwritten only after this check.
            if (!next) return finish(*t, {false, 0, {}, "out of memory", {}});
            t->requestHeaders = next;
        }
        CURL* e = t->easy;
        Curl().easy_setopt(e, CURLOPT_URL, r._url.c_str());
        if (r._method == "POST") {
            Curl().easy_setopt(e, CURLOPT_POST, 1L);
            // Curl does not copy the body, so the request held by the Transfer must stay alive
            // while it is sent. The explicit size below lets the body contain zero bytes.
            Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r._body.data());
            Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r._body.size()));
        } else {
            Curl().easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
        // An https request is never redirected to plain http, where anyone on the path reads it.
        const bool secure = r._url.size() >= 8 && std::equal(r._url.begin(), r._url.begin() + 8, "https://",
                                                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                           secure && !r._allowInsecureHttp ? kSecureProtocols : kProtocols);
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(WebRequest::kMaxRedirects));
        // Seconds become whole milliseconds, rounded to nearest: 2.5 gives 2500.
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r._connectTimeout * 1000 + 0.5));
        Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r._timeout * 1000 + 0.5));
        // Stops a response early when its announced length is over the limit; WriteBody catches
        // the ones that announce none.
        Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r._maxBodyBytes));
        // Keeps curl from using signals for its timeouts, which would affect the whole process
        // from this thread.
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
        Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->requestHeaders);
        Curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, ReadHeader);
        Curl().easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        Curl().easy_setopt(e, CURLOPT_PRIVATE, t.get());
        if (Curl().multi_add_handle(_core->multi, e) != CURLM_OK)
            return finish(*t, {false, 0, {}, "could not start", {}});
        active.push_back(std::move(t));
    };
    auto complete = [&](Transfer& t, CURLcode code) {
        long status = 0;
        Curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        WebResponse r;
        r.status = status;
        r.headers = std::move(t.headers);
        char* method = nullptr;
        Curl().easy_getinfo(t.easy, CURLINFO_EFFECTIVE_METHOD, &method);
        // For a GET this holds across redirects, and for a POST after a 307 or 308. If curl
        // reports no method, it counts as kept.
        const bool methodKept = !method || t.request->_method == method;
        if (code == CURLE_OK && !methodKept) {
            // A 301, 302 or 303 turned the POST into a GET: its body never reached anyone.
            r.error = "the " + t.request->_method + " was redirected and went on as a " + std::string(method) +
                      " without its body";
        } else if (code == CURLE_OK) {
            r.success = status >= 200 && status < 300;
            // The body is kept for error statuses too, so a 404 arrives with success false, the
            // error "HTTP 404" and the server's page.
            r.body = std::move(t.body);
            if (!r.success) r.error = "HTTP " + std::to_string(status);
        } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = LimitMessage(t.limit);
        } else {
            r.error = t.error[0] ? std::string(Curl().easy_strerror(code)) + ": " + t.error
                                 : Curl().easy_strerror(code);
        }
        finish(t, std::move(r));
    };

    for (;;) {
        std::vector<std::shared_ptr<WebRequest>> fresh;
        {
            std::lock_guard lock(_core->mutex);
            // Checked once per pass; requests still in `incoming` are then left unstarted.
            if (_core->stopping) break;
            fresh.swap(_core->incoming);
        }
        for (auto& request : fresh) start(std::move(request));
        // Runs backwards because `drop` shifts the later elements down: after dropping index 1 of
        // 3, the old index 2 has been visited already and 0 is next.
        for (size_t i = active.size(); i-- > 0;) {
            if (!active[i]->request->_abort) continue;
            finish(*active[i], {false, 0, {}, "aborted", {}});
            drop(i);
        }

        int running = 0;
        Curl().multi_perform(_core->multi, &running);
        int queued = 0;
        while (CURLMsg* msg = Curl().multi_info_read(_core->multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(),
                                   [&](auto& t) { return t->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            // The result code is passed by value before `drop`, since the message is no longer
            // valid once its handle has been removed.
            complete(**it, msg->data.result);
            drop(static_cast<size_t>(it - active.begin()));
        }
        // Sleeps until a socket is ready, a curl timer is due, Wake is called or a second has
        // passed.
        Curl().multi_poll(_core->multi, nullptr, 0, 1000, nullptr);
    }
    // On shutdown the remaining transfers are cut off without a response, leaving the multi handle
    // empty for the destructor to clean up.
    for (size_t i = active.size(); i-- > 0;) drop(i);
}

}  // namespace Engine
