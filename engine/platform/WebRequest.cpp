/*
 * Holds the main-thread side of a web request: building it, checking its settings, sending it and
 * reading its answer. Get and Post create the object, setters adjust it until Send freezes it, and
 * Send hands a shared reference to the current WebRequestSystem, which fills in the response and
 * marks it done. A bad header is remembered in `_invalid` and makes the request fail after Send
 * instead of throwing here.
 */
#include "engine/platform/WebRequest.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/WebRequestSystem.h"

namespace Engine {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A header name is an HTTP token; a value may not break the line it is sent on.
bool ValidHeader(const std::string& name, const std::string& value) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) ||
              std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos))
            return false;
    // CR and LF fall in the refused range, tab is allowed, and bytes from 0x80 up pass.
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
    return true;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(Token{}, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
    auto request = std::make_shared<WebRequest>(Token{}, std::move(url));
    request->_method = "POST";
    request->_body = std::move(body);
    request->SetRequestHeader("Content-Type", contentType);
    return request;
}

WebRequest::WebRequest(Token, std::string url) : _url(std::move(url)) {}

std::string WebResponse::header(const std::string& name) const {
    // With repeated headers, the first one received wins.
    for (const auto& [n, v] : headers)
        if (SameName(n, name)) return v;
    return {};
}

bool WebRequest::Settable(const char* what) const {
    // The worker reads the settings without a lock, so they must not change once the request is
    // sent.
    if (!_sent) return true;
    Log::Warning(std::string("WebRequest: ") + what + " changed after Send is ignored (" + logUrl() + ")");
    return false;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (!Settable("a header")) return;
    if (!ValidHeader(name, value)) {
        // Refusing the whole request beats sending it without a header the caller relies on.
        _invalid = "invalid request header '" + name + "'";
        Log::Error("WebRequest: " + _invalid + " for " + logUrl());
        return;
    }
    for (auto& [n, v] : _headers)
        if (SameName(n, name)) {
            // The header keeps its place and first spelling: setting "accept" after "Accept"
            // changes only the value.
            v = value;
            return;
        }
    _headers.emplace_back(name, value);
}

void WebRequest::allowInsecureHttp(bool allow) {
    if (Settable("the insecure http switch")) _allowInsecureHttp = allow;
}

void WebRequest::connectTimeout(double seconds) {
    if (!Settable("the connect timeout")) return;
    // Written as a negated comparison so that NaN is refused too; infinity would not fit the later
    // conversion to milliseconds.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("WebRequest: ignoring connect timeout " + std::to_string(seconds) + " s for " + logUrl());
        return;
    }
    _connectTimeout = seconds;
}

void WebRequest::timeout(double seconds) {
    if (!Settable("the timeout")) return;
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        Log::Warning("WebRequest: ignoring timeout " + std::to_string(seconds) + " s for " + logUrl());
        return;
    }
    _timeout = seconds;
}

void WebRequest::maxBodyBytes(size_t bytes) {
    if (Settable("the body limit")) _maxBodyBytes = bytes;
}

bool WebRequest::Send(Callback done, const Object* owner) {
    if (_sent) {
        Log::Warning("WebRequest: already sent: " + logUrl());
        return false;
    }
    WebRequestSystem* system = WebRequestSystem::current();
    // This return comes before `_sent` is set, so the same request can be sent again once a system
    // exists.
    if (!system) {
        Log::Error("WebRequest: no WebRequestSystem is running; not sending " + logUrl());
        return false;
    }
    _sent = true;
    _callback = std::move(done);
    if (owner) _owner = owner->liveness();
    system->Submit(shared_from_this());
    return true;
}

void WebRequest::Abort() {
    // The exchange lets only the first call wake the worker. Calling this before Send is allowed:
    // the request then ends as aborted without a transfer.
    if (_done || _abort.exchange(true)) return;
    if (WebRequestSystem* system = WebRequestSystem::current()) system->Wake();
}

const WebResponse& WebRequest::response() const {
    // Until delivery the worker may still be writing `_response`, so callers get this shared empty
    // one.
    static const WebResponse none;
    return _done ? _response : none;
}

}  // namespace Engine
