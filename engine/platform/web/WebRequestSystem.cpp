// The browser's web requests: the page's own fetch does each transfer, with the desktop's rules
// (http and https only, the whole-transfer time-out, the body limit, the aborts). Requests may
// be sent from any thread; they start, and their answers arrive, on the main thread.
#include "engine/platform/WebRequestSystem.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/WebRequest.h"

namespace Engine {

namespace {

// Starts request `id`. Headers come as "name\nvalue\n" pairs. The answer comes back through
// trio_fetch_done; an abort through trio_fetch_abort ends it with "aborted".
EM_JS(void, trio_fetch_start,
      (int id, const char* url, const char* method, const char* body, int bodyLength, const char* headers,
       double timeoutSeconds, double maxBytes, int allowInsecureHttp),
      {
          const address = UTF8ToString(url);
          const done = (status, text, headerText, error) => {
              const bytes = text ? text : new Uint8Array(0);
              const b = _malloc(bytes.length + 1);
              HEAPU8.set(bytes, b);
              const h = allocateUTF8(headerText || "");
              const e = allocateUTF8(error || "");
              _trio_fetch_done(id, status, b, bytes.length, h, e);
              _free(b);
              _free(h);
              _free(e);
          };
          let parsed = null;
          try {
              // With no base given, the URL constructor throws on a relative address, so one is
              // refused here instead of being resolved against the page.
              parsed = new URL(address);
          } catch (err) {
              // Refusals use done, not finish, because no timer or map entry exists yet. The
              // answer is queued before trio_fetch_start returns, so the Update that started the
              // request also delivers it.
              done(0, null, "", "malformed URL: " + address);
              return;
          }
          if (parsed.protocol !== "http:" && parsed.protocol !== "https:") {
              done(0, null, "", "unsupported scheme '" + parsed.protocol.replace(":", "") +
                                    "': only http and https are allowed");
              return;
          }
          // As on the desktop: plain http only to this machine, unless the request allows it.
          const host = parsed.hostname.toLowerCase();
          const parts = host.split(".");
          const loopback = host === "localhost" || host === "[::1]" ||
                           (parts.length === 4 && parts[0] === "127" &&
                            parts.every((p) => p !== "" && [...p].every((c) => c >= "0" && c <= "9")));
          if (parsed.protocol === "http:" && !allowInsecureHttp && !loopback) {
              done(0, null, "", "plain http to '" + host + "' is not allowed: use https");
              return;
          }
          const lines = UTF8ToString(headers).split("\n");
          const sent = new Headers();
          for (let i = 0; i + 1 < lines.length; i += 2) sent.set(lines[i], lines[i + 1]);
          const controller = new AbortController();
          const state = {controller, why: ""};
          Module.trioFetches = Module.trioFetches || new Map();
          Module.trioFetches.set(id, state);
          const timer = setTimeout(() => {
              state.why = "timed out after " + timeoutSeconds + " s";
              controller.abort();
          }, timeoutSeconds * 1000);
          const init = {method: UTF8ToString(method), headers: sent, signal: controller.signal, cache: "no-store",
                        redirect: "follow", credentials: "omit"};
          if (bodyLength > 0 || init.method === "POST") init.body = HEAPU8.slice(body, body + bodyLength);
          const limitMessage = "response body exceeds the limit of " + maxBytes + " bytes";
          const finish = (status, bytes, headerText, error) => {
              clearTimeout(timer);
              Module.trioFetches.delete(id);
              done(status, bytes, headerText, error);
          };
          fetch(address, init)
              .then(async (response) => {
                  let headerText = "";
                  response.headers.forEach((value, name) => { headerText += name + "\n" + value + "\n"; });
                  const declared = Number(response.headers.get("content-length"));
                  if (declared > maxBytes) {
                      // A missing content-length reads as Number(null), which is 0, and falls
                      // through to the counted read below.
                      controller.abort();
                      finish(response.status, null, headerText, limitMessage);
                      return;
                  }
                  const chunks = [];
                  let total = 0;
                  if (response.body) {
                      // Reading chunk by chunk lets an oversized body be cut off as soon as it
                      // passes the limit, whatever length was declared.
                      const reader = response.body.getReader();
                      for (;;) {
                          const {done: end, value} = await reader.read();
                          if (end) break;
                          // These are bytes after any content decoding, so a compressed body can
                          // pass the content-length test and still fail here. With a limit of 10,
                          // chunks of 6 and 4 are accepted and one more byte is not.
                          total += value.length;
                          if (total > maxBytes) {
                              // The rejection this abort may cause comes after finish has removed
                              // the id, so the catch below does not answer a second time.
                              controller.abort();
                              finish(response.status, null, headerText, limitMessage);
                              return;
                          }
                          chunks.push(value);
                      }
                  }
                  const all = new Uint8Array(total);
                  let at = 0;
                  for (const c of chunks) {
                      all.set(c, at);
                      at += c.length;
                  }
                  finish(response.status, all, headerText, "");
              })
              .catch((err) => {
                  if (!Module.trioFetches.has(id)) return;  // finished already (the limit)
                  const why = state.why || (controller.signal.aborted ? "aborted" : "could not connect: " + err.message);
                  finish(0, null, "", why);
              });
      });

// Only signals the abort: the answer comes later, when the rejected fetch or read reaches the
// catch in trio_fetch_start. An id already finished has no entry, so repeated or late calls do
// nothing.
EM_JS(void, trio_fetch_abort, (int id), {
    const state = Module.trioFetches && Module.trioFetches.get(id);
    if (!state) return;
    state.why = "aborted";
    state.controller.abort();
});

// A fetch's outcome as the page reported it, before it is matched to its request.
struct Answer {
    int id = 0;
    WebResponse response;
};

// Answers arrive on the main thread between frames, for whichever system is current.
std::vector<Answer>& Answers() {
    // Shared by successive systems and unlocked: both the page's answers and Update's swap happen
    // on the main thread.
    static std::vector<Answer> answers;
    return answers;
}

}  // namespace

// A request goes from incoming to active to delivery, and pending counts it all the way. The mutex
// guards incoming and pending, which Submit changes from any thread; active is used without it, on
// the main thread only.
struct WebRequestSystem::Core {
    std::mutex mutex;
    std::vector<std::shared_ptr<WebRequest>> incoming;  // sent, not started yet
    std::map<int, std::shared_ptr<WebRequest>> active;  // started, by fetch id (main thread)
    int pending = 0;                                    // sent and not delivered
};

namespace {
int s_nextId = 1;  // fetch ids are never reused, so a late answer finds no request
}

WebRequestSystem::WebRequestSystem() : _core(std::make_unique<Core>()) {
    if (s_current) Log::Warning("WebRequestSystem: a second one replaces the first as current");
    s_current = this;
}

WebRequestSystem::~WebRequestSystem() {
    // Destroying a system that was already replaced must leave the newer one as current.
    if (s_current == this) s_current = nullptr;
    // The aborted fetches still answer later, into the shared list; the next system's Update finds
    // no request under those ids and skips them.
    for (auto& [id, request] : _core->active) trio_fetch_abort(id);
    if (_core->pending > 0)
        Log::Info("WebRequestSystem: dropped " + std::to_string(_core->pending) + " unfinished web request(s)");
}

WebRequestSystem* WebRequestSystem::current() {
    return s_current;
}

int WebRequestSystem::pendingCount() const {
    std::lock_guard lock(_core->mutex);
    return _core->pending;
}

// Requests sent but not yet started count too, so a new one shortens the wait before Update has
// seen it.
double WebRequestSystem::QuietFor() const {
    std::lock_guard lock(_core->mutex);
    // Answers arrive between frames; the loop looks for them as often as the desktop's does.
    return _core->pending > 0 ? 0.02 : Subsystem::QuietFor();
}

// Only queues, since the caller may be on any thread while fetches start on the main one, in
// Update.
void WebRequestSystem::Submit(std::shared_ptr<WebRequest> request) {
    std::lock_guard lock(_core->mutex);
    ++_core->pending;
    _core->incoming.push_back(std::move(request));
}

// There is no worker to wake here: the next Update picks up the queue.
void WebRequestSystem::Wake() {}

// Starts what was sent, passes on aborts, matches answers to requests, and runs callbacks last. A
// request sent from a callback lands in incoming and starts in the next Update.
void WebRequestSystem::Update() {
    std::vector<std::shared_ptr<WebRequest>> fresh;
    {
        std::lock_guard lock(_core->mutex);
        fresh.swap(_core->incoming);
    }
    std::vector<std::shared_ptr<WebRequest>> ready;
    for (auto& request : fresh) {
        // These never reach the page and are delivered in this same Update. An abort takes
        // precedence over the invalid reason and is not logged as an error.
        if (!request->_invalid.empty() || request->_abort) {
            request->_response.error = request->_abort ? "aborted" : request->_invalid;
            if (!request->_abort) Log::Error("WebRequest: refused " + request->logUrl() + ": " + request->_invalid);
            ready.push_back(std::move(request));
            continue;
        }
        std::string headers;
        // The page splits this on newlines and reads it in pairs, so names and values must not
        // contain any.
        for (const auto& [name, value] : request->_headers) headers += name + "\n" + value + "\n";
        const int id = s_nextId++;
        // This copy of the pointer keeps the request alive until its answer arrives.
        _core->active.emplace(id, request);
        // The page copies the strings and the body before this returns, so headers may be a local.
        trio_fetch_start(id, request->_url.c_str(), request->_method.c_str(), request->_body.data(),
                         static_cast<int>(request->_body.size()), headers.c_str(), request->_timeout,
                         static_cast<double>(request->_maxBodyBytes), request->_allowInsecureHttp ? 1 : 0);
    }
    // Repeated in each Update until the answer comes. The request stays in active meanwhile, and
    // nothing is erased during this loop.
    for (auto& [id, request] : _core->active)
        if (request->_abort) trio_fetch_abort(id);

    std::vector<Answer> answers;
    answers.swap(Answers());
    for (Answer& answer : answers) {
        auto it = _core->active.find(answer.id);
        // No request here owns this id, as when its system was destroyed before the answer came.
        if (it == _core->active.end()) continue;
        std::shared_ptr<WebRequest> request = std::move(it->second);
        _core->active.erase(it);
        // Tests for the opening words of the refusals written in trio_fetch_start, so the two must
        // be changed together. Time-outs and failed connections are not logged here.
        if (answer.response.error.rfind("unsupported scheme", 0) == 0 ||
            answer.response.error.rfind("malformed URL", 0) == 0 ||
            answer.response.error.rfind("plain http", 0) == 0)
            Log::Error("WebRequest: refused " + request->logUrl() + ": " + answer.response.error);
        request->_response = std::move(answer.response);
        ready.push_back(std::move(request));
    }

    for (auto& request : ready) {
        {
            // Held for the count alone: a callback may send another request, and Submit takes this
            // same mutex, which is not recursive.
            std::lock_guard lock(_core->mutex);
            --_core->pending;
        }
        WebResponse& r = request->_response;
        // Covers an abort made after the answer came, even by an earlier callback in this loop:
        // only the status survives.
        if (request->_abort) r = WebResponse{false, r.status, {}, "aborted", {}};
        request->_done = true;
        // Taken out of the request first, so whatever the callback captured, perhaps the request
        // itself, is released after this one delivery.
        WebRequest::Callback callback = std::move(request->_callback);
        request->_callback = nullptr;
        // A dead owner loses only the callback; the request is already marked done and off the
        // count.
        if (!callback || (request->_owner && !request->_owner->alive)) continue;
        Runtime::Guard("web request callback", [&] { callback(r); });
    }
}

// No thread runs in the browser build; Update does the worker's part.
void WebRequestSystem::Work() {}

}  // namespace Engine

// The page's answer to fetch `id`, on the main thread between frames. Headers come as
// "name\nvalue\n" pairs; a non-empty error means no usable response.
extern "C" EMSCRIPTEN_KEEPALIVE void trio_fetch_done(int id, int status, const char* body, int length,
                                                     const char* headers, const char* error) {
    // Everything is copied into the answer because the page frees its buffers as soon as this
    // returns.
    Engine::Answer answer;
    answer.id = id;
    Engine::WebResponse& r = answer.response;
    r.status = status;
    const std::string text = headers;
    // For "a\n1\nb\n2\n" the first pass finds newlines at 1 and 3, stores ("a", "1") and goes on
    // at 4. A pair without its closing newline is dropped.
    for (size_t at = 0; at < text.size();) {
        const size_t name = text.find('\n', at);
        if (name == std::string::npos) break;
        const size_t value = text.find('\n', name + 1);
        if (value == std::string::npos) break;
        r.headers.emplace_back(text.substr(at, name - at), text.substr(name + 1, value - name - 1));
        at = value + 1;
    }
    if (*error) {
        r.error = error;
    } else {
        // Any status outside 200 to 299 counts as failed but keeps its body, so a 404 has both the
        // server's text and the error "HTTP 404".
        r.success = status >= 200 && status < 300;
        // The explicit length keeps zero bytes inside the body.
        r.body.assign(body, static_cast<size_t>(length));
        if (!r.success) r.error = "HTTP " + std::to_string(status);
    }
    // Queued, not delivered, because a refused URL brings control here in the middle of Update's
    // start loop.
    Engine::Answers().push_back(std::move(answer));
}
