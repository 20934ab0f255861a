#pragma once
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace test {

// Runs a cpp-httplib server, its routes already set, on 127.0.0.1 with an ephemeral port on
// its own thread, until destroyed.
class ServerThread {
public:
    explicit ServerThread(httplib::Server& server) : server_(server) {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() is a no-op until the listen loop runs, so wait for it (bounded).
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServerThread() {
        server_.stop();
        thread_.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    bool running() const { return port_ > 0 && server_.is_running(); }
    int port() const { return port_; }

private:
    httplib::Server& server_;
    int port_ = -1;
    std::thread thread_;
};

// What the server saw of the last request to /echo.
struct Received {
    std::string method;
    std::string body;
    std::string contentType;
    std::string header;  // the "X-Song" header
};

// A loopback server with a few fixed routes:
//   GET  /json        200 application/json {"song":"Tuần 1","bpm":120}
//   POST /echo        200, echoes the body and records the request (see received())
//   GET  /missing     404 "no such song"
//   GET  /slow        answers only when the fixture ends (or after 10 s)
//   GET  /big         3 MB in paced 64 KB pieces, with its length announced
//   GET  /bad-gzip    claims gzip but sends bytes that are not
class LoopbackServer {
public:
    static constexpr std::size_t bigSize = 3 * 1024 * 1024;

    LoopbackServer() {
        server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"song":"Tuần 1","bpm":120})", "application/json");
        });
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                received_ = {req.method, req.body, req.get_header_value("Content-Type"),
                             req.get_header_value("X-Song")};
            }
            res.set_content(req.body, "text/plain");
        };
        server_.Post("/echo", echo);
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such song", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return closing_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(bigSize, "application/octet-stream",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // Paced so the download spans many frames.
                                         std::this_thread::sleep_for(std::chrono::milliseconds(2));
                                         const std::string piece(std::min<std::size_t>(length, 64 * 1024),
                                                                 static_cast<char>('a' + offset % 26));
                                         return sink.write(piece.data(), piece.size());
                                     });
        });
        server_.Get("/bad-gzip", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content("this is not gzip at all", "application/octet-stream");
        });
        thread_.emplace(server_);
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        released_.notify_all();
        thread_.reset();
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool running() const { return thread_->running(); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(thread_->port()) + path;
    }

    Received received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    httplib::Server server_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    Received received_;
    std::optional<ServerThread> thread_;
};

// A socket on 127.0.0.1 that takes one request and keeps its raw bytes, for what the
// server above cannot show: cpp-httplib drops the body of a GET unread.
class RawRequestCatcher {
public:
    RawRequestCatcher() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~RawRequestCatcher() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    RawRequestCatcher(const RawRequestCatcher&) = delete;
    RawRequestCatcher& operator=(const RawRequestCatcher&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string request() const {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    // Waits (bounded, and ending with the fixture) until the socket is readable.
    bool readable(int fd) const {
        for (int i = 0; i < 100 && !stop_; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) return true;
        }
        return false;
    }

    void serveOne() {
        if (!readable(listener_)) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        std::string bytes;
        char buffer[4096];
        while (!complete(bytes) && readable(fd)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex_);
            request_ = bytes;
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    // Headers read and as many body bytes as Content-Length announced.
    static bool complete(const std::string& bytes) {
        const auto end = bytes.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const auto field = bytes.find("Content-Length: ");
        const std::size_t body = field < end ? std::strtoul(bytes.c_str() + field + 16, nullptr, 10) : 0;
        return bytes.size() >= end + 4 + body;
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string request_;
};

// A loopback address where nothing listens: a port bound and released again.
inline std::string closedPortUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/nothing";
}

} // namespace test
