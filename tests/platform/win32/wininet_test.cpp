// WinINet GET requests against a loopback server: the framings of an answer, malformed answers, refused
// and silent servers, the driver's host and port mapping, and closing a handle under a pending send.
#include "loopback_http_server.h"

#include <win32sim/driver.h>
#include <wininet.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The three handles of one GET, closed together.
struct Get {
    // Open to the tests, so that one can close the request itself. It must then set the member to
    // null, or the destructor closes the same handle again.
    HINTERNET session = nullptr, connection = nullptr, request = nullptr;

    // No handle is checked here, so a failed open shows only later, as an error from send(). The
    // timeout is in milliseconds and counts for sending and receiving alike.
    Get(const char* host, INTERNET_PORT port, DWORD timeout = 2000,
        const char* path = "/version_check/zem_maya") {
        session = InternetOpenA("zem_maya-1.5.1.3", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
        connection = InternetConnectA(session, host, port, "anonymous", nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        request = HttpOpenRequestA(connection, "GET", path, nullptr, nullptr, nullptr,
                                   INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI, 0);
        InternetSetOptionA(request, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
        InternetSetOptionA(request, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
    }
    ~Get() {
        // Closed from the inside out: the request belongs to the connection, and the connection to
        // the session.
        InternetCloseHandle(request);
        InternetCloseHandle(connection);
        InternetCloseHandle(session);
    }

    // The last error is kept per thread, so it is read here, on the thread that made the failing
    // call. A caller that runs send() on another thread gets the right code through the return
    // value.
    DWORD send() { return HttpSendRequestA(request, nullptr, 0, nullptr, 0) ? 0 : GetLastError(); }
    // Reads the body in pieces of `step` bytes; the error of the failing read, or 0.
    DWORD readAll(std::string& body, DWORD step = 1024) {
        std::string buffer(step, '\0');
        // Only a successful read of 0 bytes ends the body; a read shorter than `step` just goes
        // round again. Pieces read before a failure stay in `body`.
        for (;;) {
            DWORD got = 0;
            if (!InternetReadFile(request, &buffer[0], step, &got)) return GetLastError();
            if (got == 0) return 0;
            body.append(buffer, 0, got);
        }
    }
};

// Counting numbers make a lost, repeated or swapped piece visible, which a run of one letter would
// not. The text ends with "1221," at exactly 5000 bytes, so even the larger read step needs
// several reads.
std::string longBody() {
    std::string body;
    for (int i = 0; body.size() < 5000; ++i) body += std::to_string(i) + ",";
    return body;
}

// Builds a chunked answer with `piece` bytes in each chunk and the rest in the last one. `piece`
// must not be 0, or the loop would never advance. The first chunk carries an extension and the end
// a trailer, and neither may show up in the body a reader gets.
std::string chunked(const std::string& body, size_t piece) {
    std::string text = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += piece) {
        std::string part = body.substr(at, piece);
        char size[16];
        // Chunk sizes are hexadecimal: a piece of 1000 bytes is announced as "3e8".
        snprintf(size, sizeof size, "%zx", part.size());
        text += std::string(size) + (at == 0 ? ";name=value" : "") + "\r\n" + part + "\r\n";
    }
    return text + "0\r\nX-Trailer: yes\r\n\r\n";
}

TEST(win32sim_wininet, BodiesArriveWholeInEveryFraming) {
    const std::string body = longBody();
    // The HTTP/1.0 answer gives no length and ends its lines with a bare line feed, so only the
    // closing of the connection ends its body. A 204 answer has no body by definition, so the
    // bytes after its headers must not be delivered.
    struct Case {
        const char* name;
        std::string answer, expected;
    } cases[] = {
        {"content length", LoopbackHttpServer::ok("1.5.2.0"), "1.5.2.0"},
        {"long, content length", LoopbackHttpServer::ok(body), body},
        {"long, chunked", chunked(body, 1000), body},
        {"until close, HTTP/1.0", "HTTP/1.0 200 OK\nServer: x\n\n" + body, body},
        {"error page is still a body", "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found",
         "not found"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\nignored", ""},
        {"interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + LoopbackHttpServer::ok("1.0.0.0"),
         "1.0.0.0"},
        {"bytes after the length are dropped", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", "abc"},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.answer);
        // A step of 1024 is larger than a 1000-byte chunk. A step of 7 does not divide 1000, so
        // its reads do not line up with the chunk ends either.
        for (DWORD step : {1024u, 7u}) {
            Get get("127.0.0.1", server.port());
            ASSERT_EQ(get.send(), 0u) << c.name;
            std::string got;
            EXPECT_EQ(get.readAll(got, step), 0u) << c.name;
            EXPECT_EQ(got, c.expected) << c.name << ", step " << step;
        }
    }
}

TEST(win32sim_wininet, MalformedAnswersAreErrors) {
    // Faults in the status line or headers must come out of the send, faults in the body only out
    // of a read. A body that stops early counts as an aborted connection, a broken chunk frame as
    // an invalid response. The huge chunk size has 18 hex digits, 72 bits, more than a 64-bit size
    // holds.
    struct Case {
        const char* name;
        std::string answer;
        DWORD sendError, readError;  // sendError 0: the send succeeds and the read fails
    } cases[] = {
        {"nothing", "", ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"not HTTP", "1.5.2.0\r\n", ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"bad status", "HTTP/1.1 2x0 OK\r\n\r\n", ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"headers cut off", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", ERROR_HTTP_INVALID_SERVER_RESPONSE,
         0},
        {"header without colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: 3x\r\n\r\nabc", ERROR_HTTP_INVALID_SERVER_RESPONSE,
         0},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd",
         ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"endless header", "HTTP/1.1 200 OK\r\nX: " + std::string(100000, 'a'),
         ERROR_HTTP_INVALID_SERVER_RESPONSE, 0},
        {"body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", 0,
         ERROR_INTERNET_CONNECTION_ABORTED},
        {"bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", 0,
         ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {"huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n", 0,
         ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {"chunk overruns", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", 0,
         ERROR_HTTP_INVALID_SERVER_RESPONSE},
        {"chunks cut off", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nab", 0,
         ERROR_INTERNET_CONNECTION_ABORTED},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.answer);
        Get get("127.0.0.1", server.port());
        DWORD sendError = get.send();
        EXPECT_EQ(sendError, c.sendError) << c.name;
        // After a failed send there is no body to read, so `readError` has no meaning in those
        // cases.
        if (sendError) continue;
        std::string body;
        EXPECT_EQ(get.readAll(body), c.readError) << c.name;
    }
}

TEST(win32sim_wininet, UnreachableAndSilentServersFail) {
    {
        Get get("127.0.0.1", LoopbackHttpServer::closedPort());
        EXPECT_EQ(get.send(), DWORD(ERROR_INTERNET_CANNOT_CONNECT));
        char buffer[8];
        // Starts at a value other than 0, so the check below shows that the failing read itself
        // sets the count to 0.
        DWORD got = 99;
        EXPECT_FALSE(InternetReadFile(get.request, buffer, sizeof buffer, &got));
        EXPECT_EQ(got, 0u);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_STATE));
    }
    {
        Get get("www.vorlund.example", 80);  // a reserved name, never looked up
        EXPECT_EQ(get.send(), DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED));
    }
    {
        LoopbackHttpServer silent("", LoopbackHttpServer::Mode::Silent);
        // The server takes the request but never answers, so the short timeout ends the wait and
        // keeps the test quick.
        Get get("127.0.0.1", silent.port(), 100);
        EXPECT_EQ(get.send(), DWORD(ERROR_INTERNET_TIMEOUT));
    }
}

TEST(win32sim_wininet, MappedHostAndPortReachTheLoopbackServer) {
    LoopbackHttpServer server(LoopbackHttpServer::ok("1.5.1.3"));
    win32sim::mapHost("www.vorlund.example", "127.0.0.1");
    // Both mappings are needed: the request names port 7676, while the server listens on a port of
    // its own.
    win32sim::mapPort(7676, server.port());
    {
        Get get("www.vorlund.example", 7676);
        ASSERT_EQ(get.send(), 0u);
        std::string body;
        EXPECT_EQ(get.readAll(body), 0u);
        EXPECT_EQ(body, "1.5.1.3");
    }
    // An assertion, because the next check reads the first element.
    ASSERT_EQ(server.requests().size(), 1u);
    // The mapping changes only where the connection goes. The Host header keeps the name and port
    // that were asked for, and the agent is the one given to InternetOpenA.
    EXPECT_EQ(server.requests()[0],
              "GET /version_check/zem_maya HTTP/1.1\r\nHost: www.vorlund.example:7676\r\n"
              "User-Agent: zem_maya-1.5.1.3\r\nConnection: close");

    // The mappings belong to the driver, not to a handle, so they last until cleared here. The
    // same name must then fail to resolve again.
    win32sim::clearNetworkMappings();
    Get get("www.vorlund.example", 7676);
    EXPECT_EQ(get.send(), DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED));
}

TEST(win32sim_wininet, ClosingTheRequestAbortsAPendingSend) {
    LoopbackHttpServer silent("", LoopbackHttpServer::Mode::Silent);
    // The timeout is far longer than the test needs, so the send ends through the close below and
    // not with a timeout error.
    Get get("127.0.0.1", silent.port(), 15000);
    DWORD error = 0;
    std::thread sender([&] { error = get.send(); });
    while (silent.requests().empty()) std::this_thread::yield();  // the send is now waiting for an answer
    EXPECT_TRUE(InternetCloseHandle(get.request));
    // The sender thread writes `error` and uses `get`, so both may be touched here only after the
    // join.
    sender.join();
    EXPECT_EQ(error, DWORD(ERROR_INTERNET_OPERATION_CANCELLED));
    // Already closed above; null keeps the destructor from closing it a second time.
    get.request = nullptr;
}

TEST(win32sim_wininet, RequestTextThatWouldSplitTheRequestIsRefused) {
    HINTERNET session = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET connection =
        InternetConnectA(session, "127.0.0.1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    // A space would end the path early in the request line, and a line break would add a header of
    // its own. Both are refused when the request is opened, before anything is sent, so the test
    // needs no server.
    EXPECT_EQ(HttpOpenRequestA(connection, "GET", "/a b", nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(HttpOpenRequestA(connection, "GET", "/a\r\nX: y", nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INVALID_URL));
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
}

TEST(win32sim_wininet, HandlesOfTheWrongKindAreRefused) {
    HINTERNET session = InternetOpenA("agent", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    // The session is a live handle of the wrong kind, which gives a different error from a null or
    // closed handle, as the checks further down show.
    EXPECT_EQ(HttpOpenRequestA(session, "GET", "/", nullptr, nullptr, nullptr, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    EXPECT_FALSE(HttpSendRequestA(session, nullptr, 0, nullptr, 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
    EXPECT_EQ(InternetConnectA(nullptr, "host", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    DWORD timeout = 800;
    // The size says 2 bytes where the timeout is a 4-byte DWORD, so the option is refused for its
    // length.
    EXPECT_FALSE(InternetSetOptionA(session, INTERNET_OPTION_SEND_TIMEOUT, &timeout, 2));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_BAD_OPTION_LENGTH));
    EXPECT_TRUE(InternetCloseHandle(session));
    // The first close ended the handle, so a second one must fail and not count as done.
    EXPECT_FALSE(InternetCloseHandle(session));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

}  // namespace
