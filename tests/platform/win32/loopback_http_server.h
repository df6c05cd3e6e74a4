// A tiny HTTP server on 127.0.0.1 for tests: answers every connection with one fixed text, or holds it open
// without a word. It runs on its own thread, stops when destroyed and gives up by itself after a while.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The constructor binds and listens before it starts the thread, so a client can connect as soon
// as port() is known, even if run() has not reached its first accept. run() takes one connection
// at a time: readRequest() collects the header text, which goes into requests_ under the mutex,
// and the client is then answered and closed, or kept open in silent mode. A test may call
// requests() while the server still runs. The destructor sets stop_ and joins the thread before it
// closes the listener, so run() never polls a closed descriptor.
class LoopbackHttpServer {
  public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(std::string answer, Mode mode = Mode::Answer)
        : answer_(std::move(answer)), mode_(mode) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        // On failure port() stays 0 and no thread starts; the destructor still closes a socket
        // that was opened.
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listener_, 8) != 0)
            return;
        // Port 0 in the bind let the system pick a free port, and only getsockname tells which
        // one.
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    unsigned short port() const { return port_; }
    // The request texts received, up to their blank line, in order.
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    static std::string ok(const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    // A port on which nothing listens: bound once, then released.
    static unsigned short closedPort() {
        int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(0);
        bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        close(s);
        return ntohs(address.sin_port);
    }

  private:
    static sockaddr_in loopback(unsigned short port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<int> held;
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd fd = {listener_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stop_ and the deadline again when nobody
            // connects.
            if (poll(&fd, 1, 20) <= 0) continue;
            int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request = readRequest(client);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            if (mode_ == Mode::Silent) {
                // Closing the socket would show the client an end of stream, so it stays open
                // until the loop ends.
                held.push_back(client);
                continue;
            }
            for (size_t done = 0; done < answer_.size();) {
                // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client
                // that hung up into an error return instead of a SIGPIPE that would end the test
                // program.
                ssize_t n = send(client, answer_.data() + done, answer_.size() - done, MSG_NOSIGNAL);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            close(client);
        }
        for (int client : held) close(client);
    }

    std::string readRequest(int client) {
        std::string text;
        char buffer[1024];
        while (text.find("\r\n\r\n") == std::string::npos && text.size() < 16384) {
            pollfd fd = {client, POLLIN, 0};
            if (poll(&fd, 1, 2000) <= 0) break;
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            text.append(buffer, static_cast<size_t>(n));
        }
        // Without a blank line find gives npos, and substr then returns all that arrived.
        return text.substr(0, text.find("\r\n\r\n"));
    }

    std::string answer_;
    Mode mode_;
    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};
