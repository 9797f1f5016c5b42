#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Object;
struct Liveness;

// What came back. `success` means the transfer finished with a 2xx status; otherwise `error`
// says why (an HTTP status, a time-out, a refused address, a body over the limit ...).
struct WebResponse {
    bool success = false;
    long status = 0;  // HTTP status; 0 when no response arrived
    std::string body;
    std::string error;
    // Headers of the final response (after redirects), names as the server sent them.
    std::vector<std::pair<std::string, std::string>> headers;

    // The value of a response header, the name compared without case; empty when absent.
    std::string header(const std::string& name) const;
};

// An HTTP(S) GET or POST done on the web worker thread (see WebRequestSystem). The callback runs
// on the main thread during a frame. Only https is spoken, and plain http to a loopback address
// (or anywhere once allowInsecureHttp is set); redirects are followed (at most five, never from
// https to http). A POST that a 301, 302 or 303 turns into a GET, as browsers do, fails: only a
// 2xx to the POST itself, or after a 307 or 308 that keeps its method and body, is a success.
//
//   auto request = WebRequest::Get("https://example.org/news.json");
//   request->SetRequestHeader("Accept", "application/json");
//   request->Send([](const WebResponse& r) { ... }, this);
class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Token {};

public:
    using Callback = std::function<void(const WebResponse&)>;

    static constexpr double kDefaultConnectTimeout = 10;  // seconds
    static constexpr double kDefaultTimeout = 30;         // seconds, the whole transfer
    static constexpr size_t kDefaultMaxBodyBytes = size_t{8} << 20;
    static constexpr int kMaxRedirects = 5;

    static std::shared_ptr<WebRequest> Get(std::string url);
    // Sends `body` with the header Content-Type: `contentType`.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, const std::string& contentType);
    WebRequest(Token, std::string url);
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return _url; }
    const std::string& method() const { return _method; }
    const std::string& body() const { return _body; }
    // What logs show instead of the address, for one that carries a secret (a key in the query).
    const std::string& logUrl() const { return _logUrl.empty() ? _url : _logUrl; }
    void logUrl(std::string shown) { _logUrl = std::move(shown); }

    // Settings take effect only before Send. Setting a header again replaces it.
    void SetRequestHeader(const std::string& name, const std::string& value);
    double connectTimeout() const { return _connectTimeout; }
    void connectTimeout(double seconds);
    double timeout() const { return _timeout; }
    void timeout(double seconds);
    size_t maxBodyBytes() const { return _maxBodyBytes; }
    void maxBodyBytes(size_t bytes);
    // Plain http to any address, for an operator who asked for it explicitly.
    bool allowInsecureHttp() const { return _allowInsecureHttp; }
    void allowInsecureHttp(bool allow);

    // Starts the request; `done` runs once, in a later frame. With an owner, the callback is
    // dropped if the owner has been destroyed by then. False (and logged) when there is no
    // WebRequestSystem or the request was already sent.
    bool Send(Callback done, const Object* owner = nullptr);
    // Stops the transfer; the callback still comes, with the error "aborted". Does nothing once
    // the result has been delivered.
    void Abort();

    bool isSent() const { return _sent; }
    bool isDone() const { return _done; }
    // The result once isDone(); an empty failure before that.
    const WebResponse& response() const;

private:
    friend class WebRequestSystem;

    bool Settable(const char* what) const;

    std::string _url;
    std::string _logUrl;
    std::string _method = "GET";
    std::string _body;
    std::vector<std::pair<std::string, std::string>> _headers;
    double _connectTimeout = kDefaultConnectTimeout;
    double _timeout = kDefaultTimeout;
    size_t _maxBodyBytes = kDefaultMaxBodyBytes;
    bool _allowInsecureHttp = false;
    std::string _invalid;  // why the request cannot be sent, found while it was set up

    Callback _callback;
    std::shared_ptr<Liveness> _owner;
    bool _sent = false;
    bool _done = false;
    std::atomic<bool> _abort{false};
    WebResponse _response;  // written by the worker, read on the main thread after delivery
};

}  // namespace Engine
