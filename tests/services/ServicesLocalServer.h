#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ServicesTests {

// What a local server saw of one request.
struct Seen {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    httplib::Headers headers;

    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

// A cpp-httplib server on 127.0.0.1 and an ephemeral port, on its own thread. Handlers run on
// server threads: what they share with the test goes through `mutex`.
class LocalServer {
public:
    LocalServer() {
        // A proxy from the environment would send the requests elsewhere.
        for (const char* var : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(var);
    }
    ~LocalServer() { Stop(); }

    void Start() {
        // One request per connection: idle keep-alive connections would hold the server's threads.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, and the teardown would wait forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server.is_running());
    }
    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    void Record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        Seen seen{req.method, req.path, {}, req.body, req.headers};
        for (const auto& [k, v] : req.params) seen.query += (seen.query.empty() ? "" : "&") + k + "=" + v;
        requests.push_back(std::move(seen));
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return requests.size();
    }

    httplib::Server server;
    int port = 0;
    std::mutex mutex;
    std::vector<Seen> requests;

private:
    std::thread thread;
};

// An address nothing listens on: a port bound and released again.
inline std::string ClosedUrl(const std::string& path = "") {
    int port = 0;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
        port = ntohs(addr.sin_port);
    if (fd >= 0) ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

}  // namespace ServicesTests
