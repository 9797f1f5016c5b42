/*
 * Exercises web requests end to end against an HTTP server that the fixture runs on a thread of
 * its own. A test builds a request, sends it and steps the engine; the outcome reaches the
 * callback during one of those steps, on the test's thread. Server handlers run on other threads,
 * so what they share with a test is atomic or guarded by a mutex. The hit counter tells whether a
 * request reached the server at all, and the captured log shows what was reported. Teardown order
 * matters, since a handler may still be waiting when a test ends.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestSystem.h"
#include "engine/testing/Testing.h"

using namespace Engine;
using WallClock = std::chrono::steady_clock;

namespace {

// A local server on 127.0.0.1 with the routes the cases need, and an engine with a web system.
// Nothing here ever talks to another address.
class Web : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment would send the requests elsewhere.
        for (const char* var :
             {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(var);
        // Messages may come from other threads, hence the lock. Info lines are dropped, so
        // Logged() finds only the other levels. The sink captures the fixture, so it must be
        // replaced before the fixture goes away.
        previousSink = Log::SetSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(logMutex);
            if (level != LogLevel::Info) log.emplace_back(message);
        });

        // Sends the token header back as the body, which lets a test see exactly which value went
        // over the wire.
        server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.get_header_value("X-Trio-Token"), "text/plain");
        });
        server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        // Counts down one redirect at a time: /redirect/2 leads to /redirect/1, then to
        // /redirect/0, which answers "arrived". The number in the path is therefore the number of
        // redirects to follow.
        server.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
                return;
            }
            res.status = 302;
            res.set_header("Location", "/redirect/" + std::to_string(left - 1));
        });
        server.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 302;
            // The path is read when a request arrives, so it does not matter that SetUp fills in
            // secretFile after registering this route.
            res.set_header("Location", "file://" + secretFile.string());
        });
        server.Get(R"(/bytes/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // No Content-Length: the limit has to hold while the body streams in.
        server.Get(R"(/chunked/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // The provider is called repeatedly after this handler has returned, so the remaining
            // count lives on the heap and is shared with it. A total of 4096 goes out as four
            // pieces of 1000 and one of 96.
            auto total = std::make_shared<size_t>(std::stoul(req.matches[1]));
            res.set_chunked_content_provider(
                "application/octet-stream", [total](size_t, httplib::DataSink& sink) {
                    std::string piece(std::min<size_t>(*total, 1000), 'y');
                    *total -= piece.size();
                    // An empty piece is not written, so a total of 0 goes straight to done(). A
                    // failed write means the client has gone, and false ends the stream.
                    if (!piece.empty() && !sink.write(piece.data(), piece.size())) return false;
                    if (*total == 0) sink.done();
                    return true;
                });
        });
        server.Post("/post", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_header("ETag", "\"tag-1\"");
            // The method is part of the body, so a test can tell that a POST arrived as a POST.
            res.set_content(req.method + " " + req.body, "text/plain");
        });
        // A POST answered with a redirect of the code in the path, to a place that takes anything.
        server.Post(R"(/moved/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", "/landing");
        });
        // Answers 204, a success status, to a GET that has lost the POST's body. A client that
        // judged by status alone would take this for a delivered POST.
        server.Get("/landing", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.status = 204;
            (void)req;
        });
        server.Post("/landing", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            res.set_content(req.method + " " + req.body, "text/plain");
        });
        // Carries an ETag that the final answer at /redirect/0 lacks, so a header left over from
        // the redirect can be detected.
        server.Get("/tagged-redirect", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 302;
            res.set_header("ETag", "\"from-the-redirect\"");
            res.set_header("Location", "/redirect/0");
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees a hit knows its request is in flight
            // and still unanswered.
            ++hits;
            std::unique_lock lock(slowMutex);
            // Holds the answer back for up to 10 seconds, or until TearDown sets `released`.
            slowCv.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            res.set_content("late", "text/plain");
        });

        // One request per connection: idle keep-alive connections would hold the server's threads.
        server.set_keep_alive_max_count(1);
        // Binding before the thread starts makes the port known here, and letting the system
        // choose it avoids clashes with other processes.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, and TearDown would wait forever.
        auto deadline = WallClock::now() + std::chrono::seconds(10);
        while (!server.is_running() && WallClock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running());

        // The process id keeps test processes that run side by side from sharing or deleting each
        // other's file.
        secretFile =
            std::filesystem::temp_directory_path() / ("trio_web_" + std::to_string(getpid()) + ".txt");
        std::ofstream(secretFile) << "local secret";

        engine = std::make_unique<Testing>();
        web = engine->runtime().AddSubsystem<WebRequestSystem>();
    }

    // The engine goes first so that no request is still being worked on. The slow handlers are
    // then released, because the server thread could not be joined promptly while one still waits.
    // The log sink is restored last, so messages logged during shutdown still find the fixture's
    // log alive.
    void TearDown() override {
        // Does nothing if a test has already reset the engine or SetUp stopped before creating it.
        engine.reset();
        {
            // Set under the mutex so that a handler between testing `released` and going to sleep
            // cannot miss the notification.
            std::lock_guard lock(slowMutex);
            released = true;
        }
        slowCv.notify_all();
        server.stop();
        // The thread was never started if SetUp failed at the bind.
        if (serverThread.joinable()) serverThread.join();
        std::filesystem::remove(secretFile);
        Log::SetSink(previousSink);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Steps frames until `done` holds, for at most `seconds` of wall time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 10) {
        auto deadline = WallClock::now() + std::chrono::duration<double>(seconds);
        while (WallClock::now() < deadline) {
            // The step comes before the test of `done`, since callbacks run inside a step. The
            // short sleep afterwards gives the network and server threads time to progress.
            engine->Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Sends and steps until the callback has run; none if it did not within the bound.
    std::optional<WebResponse> Fetch(const std::shared_ptr<WebRequest>& request) {
        std::optional<WebResponse> got;
        // A refused Send and a callback that never came both yield an empty result, so callers
        // assert on it before reading a field.
        if (!request->Send([&](const WebResponse& r) { got = r; })) return std::nullopt;
        if (!StepUntil([&] { return got.has_value(); })) return std::nullopt;
        return got;
    }

    bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Written by the server's threads and read by the test, hence atomic.
    std::atomic<int> hits{0};
    std::mutex slowMutex;
    std::condition_variable slowCv;
    // Guarded by slowMutex.
    bool released = false;
    std::filesystem::path secretFile;

    std::mutex logMutex;
    std::vector<std::string> log;
    // The sink that was active before SetUp, put back by TearDown.
    Log::Sink previousSink;

    std::unique_ptr<Testing> engine;
    // Belongs to the engine made in SetUp; it is not updated when a test resets or replaces that
    // engine.
    WebRequestSystem* web = nullptr;
};

TEST_F(Web, SuccessSendsHeadersAndDeliversOnTheMainThreadDuringAFrame) {
    auto request = WebRequest::Get(Url("/echo"));
    request->SetRequestHeader("X-Trio-Token", "abc123");
    std::optional<WebResponse> got;
    std::thread::id callbackThread;
    ASSERT_TRUE(request->Send([&](const WebResponse& r) {
        got = r;
        callbackThread = std::this_thread::get_id();
    }));
    // No step has run since Send, so even a finished request must not have called back yet.
    EXPECT_FALSE(got) << "the callback must wait for a frame";
    EXPECT_EQ(web->pendingCount(), 1);

    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(got->success);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "abc123");
    EXPECT_EQ(got->error, "");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->response().body, "abc123");
    // A request counts as pending until its result has been delivered, not just until the transfer
    // ends.
    EXPECT_EQ(web->pendingCount(), 0);
}

// The two names differ only in case, so the echo shows that the second call replaces the first.
TEST_F(Web, HeaderSetTwiceSendsTheLastValue) {
    auto request = WebRequest::Get(Url("/echo"));
    request->SetRequestHeader("X-Trio-Token", "first");
    request->SetRequestHeader("x-trio-token", "second");
    auto r = Fetch(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "second");
}

struct StatusCase {
    const char* name;
    const char* path;
    bool success;
    long status;
    const char* body;   // expected body, or null to skip
    const char* error;  // part of the error, "" for none
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

// Web already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WebStatus : public Web, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(WebStatus, OnlyA2xxEndIsASuccess) {
    const StatusCase& c = GetParam();
    auto r = Fetch(WebRequest::Get(Url(c.path)));
    ASSERT_TRUE(r) << "no result in time";
    EXPECT_EQ(r->success, c.success);
    EXPECT_EQ(r->status, c.status);
    if (c.body) {
        EXPECT_EQ(r->body, c.body);
    }
    // An empty expected text means there must be no error at all. It needs its own branch because
    // searching for "" would match any message.
    if (*c.error) {
        EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    } else {
        EXPECT_EQ(r->error, "");
    }
}

// Five redirects are the most that are followed. /redirect/5 reaches /redirect/0 with its fifth,
// while /redirect/6 has only got to /redirect/1 by then, whose 302 becomes the final status. A 204
// has no body in HTTP, so that case expects none although the route sets one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebStatus,
    ::testing::Values(StatusCase{"NoContent", "/status/204", true, 204, "", ""},
                      StatusCase{"NotFoundKeepsTheBody", "/status/404", false, 404, "status body",
                                 "HTTP 404"},
                      StatusCase{"ServerError", "/status/500", false, 500, "status body", "HTTP 500"},
                      StatusCase{"FiveRedirectsAreFollowed", "/redirect/5", true, 200, "arrived", ""},
                      StatusCase{"SixRedirectsAreTooMany", "/redirect/6", false, 302, "", "redirect"},
                      StatusCase{"RedirectToAFileIsRefused", "/to-file", false, 302, "", "file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Web, RedirectToAFileNeverReadsIt) {
    auto r = Fetch(WebRequest::Get(Url("/to-file")));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    EXPECT_EQ(r->body.find("local secret"), std::string::npos);
}

TEST_F(Web, SlowServerHitsTheTotalTimeout) {
    auto request = WebRequest::Get(Url("/slow"));
    // Far below the 10 seconds the server would wait, so only the client's own timeout can end the
    // request within the 5 seconds allowed below.
    request->timeout(0.3);
    auto start = WallClock::now();
    auto r = Fetch(request);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    // The first letter is left out so that both "Timeout" and "timeout" match.
    EXPECT_NE(r->error.find("imeout"), std::string::npos) << r->error;
    EXPECT_EQ(r->body, "");
    EXPECT_LT(WallClock::now() - start, std::chrono::seconds(5)) << "the timeout did not cut the wait short";
}

TEST_F(Web, RefusedConnectionFails) {
    // A bound socket that never listens: connecting to it is refused, and the port stays ours.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed, so the port is 0 and bind() picks a free one; getsockname() then reads back which it
    // was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    auto r = Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
    // Closed only after the fetch, or another process could take the port and answer.
    close(fd);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    // Status 0 means that no HTTP response was received.
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error.find("onnect"), std::string::npos) << r->error;
}

struct SizeCase {
    const char* name;
    const char* route;  // "/bytes/" (with a length) or "/chunked/" (streamed)
    size_t size;
    size_t limit;  // 0: the default
    bool success;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class WebBodyLimit : public Web, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WebBodyLimit, BodiesOverTheLimitFailWithoutTheBody) {
    const SizeCase& c = GetParam();
    auto request = WebRequest::Get(Url(c.route + std::to_string(c.size)));
    // A limit of 0 leaves the setter uncalled, so the default itself is tested; `limit` then holds
    // whichever value the error message must name.
    if (c.limit) request->maxBodyBytes(c.limit);
    const size_t limit = c.limit ? c.limit : WebRequest::kDefaultMaxBodyBytes;
    auto r = Fetch(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->success, c.success) << r->error;
    if (c.success) {
        EXPECT_EQ(r->body.size(), c.size);
    } else {
        // Bytes received before the limit was passed must not be handed out as a partial body.
        EXPECT_EQ(r->body, "");
        EXPECT_EQ(r->error, "response body exceeds the limit of " + std::to_string(limit) + " bytes");
    }
}

// The limit is inclusive: 1024 bytes pass a limit of 1024, whether the length is announced or not.
// The last two cases fix the default at 8 << 20 = 8388608 bytes, with 8388609 refused.
INSTANTIATE_TEST_SUITE_P(Cases, WebBodyLimit,
                         ::testing::Values(SizeCase{"KnownLengthOver", "/bytes/", 4096, 1024, false},
                                           SizeCase{"StreamedOver", "/chunked/", 4096, 1024, false},
                                           SizeCase{"KnownLengthAtTheLimit", "/bytes/", 1024, 1024, true},
                                           SizeCase{"StreamedAtTheLimit", "/chunked/", 1024, 1024, true},
                                           SizeCase{"DefaultLimitHoldsEightMiB", "/chunked/", size_t{8} << 20,
                                                    0, true},
                                           SizeCase{"DefaultLimitRefusesOneByteMore", "/chunked/",
                                                    (size_t{8} << 20) + 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class WebRefusedUrl : public Web, public ::testing::WithParamInterface<std::string> {};

TEST_P(WebRefusedUrl, IsRefusedBeforeAnyIo) {
    std::string url = GetParam();
    // The parameters are fixed before any server runs, so PORT and the bare word "file" are
    // placeholders, filled in here with the port and path that SetUp produced.
    size_t at = url.find("PORT");
    if (at != std::string::npos) url.replace(at, 4, std::to_string(port));
    if (url == "file") url = "file://" + secretFile.string();

    auto r = Fetch(WebRequest::Get(url));
    ASSERT_TRUE(r) << "a refused request still gets its callback";
    EXPECT_FALSE(r->success);
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->body, "");
    EXPECT_FALSE(r->error.empty());
    EXPECT_TRUE(Logged("refused")) << "the refusal is logged";
    // The URLs that carry the server's port could have reached it, so zero hits shows that nothing
    // was sent there.
    EXPECT_EQ(hits, 0);
}

// The list includes a host name that merely begins with the loopback digits, which a prefix
// comparison would let through, and URLs with no scheme, no host or no text at all.
INSTANTIATE_TEST_SUITE_P(Cases, WebRefusedUrl,
                         ::testing::Values("file", "ftp://127.0.0.1:PORT/echo",
                                           "gopher://127.0.0.1:PORT/echo", "dict://127.0.0.1:PORT/",
                                           "127.0.0.1:PORT/echo", "", "http://",
                                           // Plain http leaves the machine only when allowed.
                                           "http://example.org/echo", "http://10.0.0.1:PORT/echo",
                                           "http://127.0.0.1.example.org:PORT/echo",
                                           "http://[::ffff:127.0.0.1]:PORT/echo"));

TEST_F(Web, PlainHttpGoesOnlyToALoopbackAddressUnlessAllowed) {
    for (const std::string host : {"127.0.0.1", "localhost", "LOCALHOST"}) {
        SCOPED_TRACE(host);
        auto got = Fetch(WebRequest::Get("http://" + host + ":" + std::to_string(port) + "/echo"));
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->success) << got->error;
    }
    // The same server through an address that is no loopback name: refused, then allowed.
    const std::string mapped = "http://[::ffff:127.0.0.1]:" + std::to_string(port) + "/echo";
    auto refused = Fetch(WebRequest::Get(mapped));
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->error.find("plain http"), std::string::npos) << refused->error;
    auto allowed = WebRequest::Get(mapped);
    allowed->allowInsecureHttp(true);
    auto got = Fetch(allowed);
    ASSERT_TRUE(got);
    // Only the reason is checked, not success, so the result does not depend on whether this
    // machine can reach the server through the mapped address.
    EXPECT_EQ(got->error.find("plain http"), std::string::npos) << got->error;
}

TEST_F(Web, APostSucceedsOnlyWhereItsBodyArrived) {
    struct Case {
        int code;
        bool success;
    };
    // For 301, 302 and 303 clients commonly repeat a POST as a GET without its body, while 307 and
    // 308 require the same method and body. Only the latter two can therefore produce "POST batch"
    // at the landing route.
    const Case cases[] = {{301, false}, {302, false}, {303, false}, {307, true}, {308, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto got = Fetch(WebRequest::Post(Url("/moved/" + std::to_string(c.code)), "batch", "text/plain"));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->success, c.success) << got->error;
        if (c.success) {
            EXPECT_EQ(got->body, "POST batch");
        } else {
            EXPECT_NE(got->error.find("redirected"), std::string::npos) << got->error;
        }
    }
}

TEST_F(Web, FileUrlSaysWhichSchemeWasRefused) {
    auto r = Fetch(WebRequest::Get("file://" + secretFile.string()));
    ASSERT_TRUE(r);
    EXPECT_NE(r->error.find("unsupported scheme 'file'"), std::string::npos) << r->error;
}

TEST_F(Web, HeaderThatWouldBreakTheLineRefusesTheRequest) {
    auto request = WebRequest::Get(Url("/echo"));
    // The line break inside the value would start a second header line. The whole request is
    // refused rather than the value trimmed, and zero hits shows it never left.
    request->SetRequestHeader("X-Trio-Token", "abc\r\nX-Injected: 1");
    auto r = Fetch(request);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    EXPECT_NE(r->error.find("invalid request header"), std::string::npos) << r->error;
    EXPECT_EQ(hits, 0);
}

TEST_F(Web, AbortEndsAnInFlightRequestAtOnce) {
    auto request = WebRequest::Get(Url("/slow"));
    std::optional<WebResponse> got;
    ASSERT_TRUE(request->Send([&](const WebResponse& r) { got = r; }));
    // Waiting for the hit makes sure the abort meets a transfer in progress, not one that has yet
    // to start.
    ASSERT_TRUE(StepUntil([&] { return hits > 0; })) << "the request never reached the server";
    auto start = WallClock::now();
    request->Abort();
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }, 5));
    // The server would hold its answer for 10 seconds, so a finish within 2 can only come from the
    // abort.
    EXPECT_LT(WallClock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(got->success);
    EXPECT_EQ(got->error, "aborted");
}

TEST_F(Web, AbortBeforeDeliveryWinsOverAFinishedResult) {
    auto request = WebRequest::Get(Url("/echo"));
    std::optional<WebResponse> got;
    ASSERT_TRUE(request->Send([&](const WebResponse& r) { got = r; }));
    // No step runs between Send and Abort, so nothing can have been delivered. Whether or not the
    // transfer has already finished by now, the callback must report the abort.
    request->Abort();
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->success);
    EXPECT_EQ(got->error, "aborted");
}

TEST_F(Web, ShutdownJoinsTheWorkerAndDropsUnfinishedCallbacks) {
    auto request = WebRequest::Get(Url("/slow"));
    bool called = false;
    ASSERT_TRUE(request->Send([&](const WebResponse&) { called = true; }));
    ASSERT_TRUE(StepUntil([&] { return hits > 0; }));

    auto start = WallClock::now();
    // Destroys the engine while the server is still holding its answer. The request object
    // outlives it and stays not done, since its result was never delivered.
    engine.reset();
    EXPECT_LT(WallClock::now() - start, std::chrono::seconds(2)) << "shutdown waited for the server";
    EXPECT_FALSE(called);
    EXPECT_FALSE(request->isDone());
    request->Abort();  // the system is gone: nothing to wake, nothing to touch
}

TEST_F(Web, CallbackOfADestroyedOwnerIsDropped) {
    GameObject* owner = GameObject::Create("owner");
    bool called = false;
    auto request = WebRequest::Get(Url("/echo"));
    // Passing the owner ties the callback to that object's life.
    ASSERT_TRUE(request->Send([&](const WebResponse&) { called = true; }, owner));
    Object::Destroy(owner);
    // The callback will not run, so isDone() is the only signal to wait for. The request itself
    // still completes and keeps its successful response.
    ASSERT_TRUE(StepUntil([&] { return request->isDone(); }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(request->response().success);
}

TEST_F(Web, SendingTwiceOrWithoutASystemIsRefused) {
    auto request = WebRequest::Get(Url("/echo"));
    // An empty callback is accepted; the second Send fails because the request has already been
    // sent.
    ASSERT_TRUE(request->Send({}));
    EXPECT_FALSE(request->Send({}));

    // Reset first, because a plain assignment would construct the new engine while the old one
    // still exists. The new one gets no WebRequestSystem, which is what the last Send needs.
    engine.reset();
    engine = std::make_unique<Testing>();
    EXPECT_FALSE(WebRequest::Get(Url("/echo"))->Send({}));
    EXPECT_TRUE(Logged("no WebRequestSystem"));
}

TEST_F(Web, SettingsAfterSendAreIgnored) {
    auto request = WebRequest::Get(Url("/echo"));
    request->SetRequestHeader("X-Trio-Token", "kept");
    std::optional<WebResponse> got;
    ASSERT_TRUE(request->Send([&](const WebResponse& r) { got = r; }));
    request->SetRequestHeader("X-Trio-Token", "late");
    // If it took effect, this limit would fail the request, since the body "kept" has 4 bytes. The
    // getter at the end shows that the stored value did not change either.
    request->maxBodyBytes(1);
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->success);
    EXPECT_EQ(got->body, "kept");
    EXPECT_EQ(request->maxBodyBytes(), WebRequest::kDefaultMaxBodyBytes);
}

TEST_F(Web, ManyRequestsAtOnceAllArrive) {
    // Sized once and never grown, so each callback can write its own slot whatever order the
    // answers come in.
    std::vector<std::optional<WebResponse>> got(20);
    for (size_t i = 0; i < got.size(); ++i) {
        // The test's pointer goes out of scope with each round, so a request has to stay alive
        // without it until it is delivered.
        auto request = WebRequest::Get(Url("/echo"));
        request->SetRequestHeader("X-Trio-Token", std::to_string(i));
        ASSERT_TRUE(request->Send([&got, i](const WebResponse& r) { got[i] = r; }));
    }
    ASSERT_TRUE(StepUntil([&] { return web->pendingCount() == 0; }));
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_TRUE(got[i]) << i;
        EXPECT_EQ(got[i]->body, std::to_string(i));
    }
}

}  // namespace

namespace {

TEST_F(Web, PostSendsItsBodyAndTheResponseHeadersComeBack) {
    auto got = Fetch(WebRequest::Post(Url("/post"), R"({"a": 1})", "application/json"));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->success) << got->error;
    EXPECT_EQ(got->body, R"(POST {"a": 1})");
    EXPECT_EQ(got->header("x-seen-type"), "application/json") << "names compare without case";
    EXPECT_EQ(got->header("ETag"), "\"tag-1\"");
    // A header that is absent reads as an empty string.
    EXPECT_EQ(got->header("X-Absent"), "");

    // Only the final response's headers count after a redirect.
    got = Fetch(WebRequest::Get(Url("/tagged-redirect")));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, "arrived");
    EXPECT_EQ(got->header("ETag"), "");
}

TEST_F(Web, ALogAddressStandsInForOneCarryingACredential) {
    // The scheme is unsupported, so the request is refused and logged without any traffic. The log
    // must show the address given to logUrl() and no part of the query.
    auto request = WebRequest::Get("gopher://127.0.0.1/?api_secret=hush");
    request->logUrl("gopher://127.0.0.1/");
    auto got = Fetch(request);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->success);
    EXPECT_TRUE(Logged("gopher://127.0.0.1/"));
    EXPECT_FALSE(Logged("hush"));
}

}  // namespace
