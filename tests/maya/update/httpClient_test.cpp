// HttpClient::get and checkLatestVersion against loopback servers: whole bodies across reads, the
// fallback to the alternate port after a refused or silent first port, and the three outcomes.
#include "frame/updateCheck.h"

#include "loopback_http_server.h"

#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Connects by address, so these tests need no host mapping, unlike the checkLatestVersion tests
// further down. Tests with a single server pass 0 as alternatePort, which leaves get no second
// port to fall back on.
HttpClient loopbackClient(int port, int alternatePort) {
    HttpClient client;
    client.host = "127.0.0.1";
    client.userAgent = "zem_maya-1.5.1.3";
    client.port = port;
    client.alternatePort = alternatePort;
    client.timeout = 800;
    return client;
}

TEST(update_HttpClient, LongBodyArrivesWholeAcrossReads) {
    std::string body;
    // The condition tests the body's own size, so the loop ends at exactly 3000 characters, the
    // last one 'j' (2999 % 26 is 9). The running alphabet makes a lost or repeated piece show up
    // in the comparison, which one repeated letter would hide.
    for (int i = 0; body.size() < 3000; ++i) body += static_cast<char>('a' + i % 26);
    // The reply carries no Content-Length, so only the end of the connection tells the client that
    // the body is complete.
    LoopbackHttpServer server("HTTP/1.0 200 OK\r\n\r\n" + body);
    // The old text must be gone afterwards: get replaces the caller's string and does not append
    // to it.
    std::string got = "stale";
    ASSERT_TRUE(loopbackClient(server.port(), 0).get("/version_check/zem_maya", got));
    EXPECT_EQ(got, body);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].substr(0, server.requests()[0].find("\r\n")),
              "GET /version_check/zem_maya HTTP/1.1");
}

TEST(update_HttpClient, SecondPortAnswersWhenTheFirstIsRefusedOrSilent) {
    LoopbackHttpServer answering(LoopbackHttpServer::ok("1.5.2.0"));
    LoopbackHttpServer silent("", LoopbackHttpServer::Mode::Silent);
    for (int first : {int(LoopbackHttpServer::closedPort()), int(silent.port())}) {
        std::string got;
        EXPECT_TRUE(loopbackClient(first, answering.port()).get("/p", got)) << first;
        EXPECT_EQ(got, "1.5.2.0");
    }
    // One request in the second pass only: a port that timed out is not asked again before the
    // alternate. The answering server has two, one for each pass.
    EXPECT_EQ(silent.requests().size(), 1u);
    EXPECT_EQ(answering.requests().size(), 2u);

    std::string got;
    // Silence is a failure both when there is no alternate port and when the silent server is
    // itself the alternate after a refusal.
    EXPECT_FALSE(loopbackClient(silent.port(), 0).get("/p", got));
    EXPECT_FALSE(loopbackClient(LoopbackHttpServer::closedPort(), silent.port()).get("/p", got));
}

TEST(update_HttpClient, BodyBeyondAnyVersionIsNoAnswer) {
    // The status line is good and the body is all digits, so the 204800 characters alone make get
    // fail.
    LoopbackHttpServer flood("HTTP/1.0 200 OK\r\n\r\n" + std::string(200 * 1024, '9'));
    std::string got;
    EXPECT_FALSE(loopbackClient(flood.port(), 0).get("/p", got));
}

// checkLatestVersion asks the build's host on ports 80 and 7676; the driver points them at the servers.
class update_CheckLatestVersion : public ::testing::Test {
  protected:
    void SetUp() override { win32sim::mapHost(VORLUND_WEB_HOST, "127.0.0.1"); }
    // The mappings belong to the driver, not to the fixture, so they would otherwise stay in force
    // for the tests that follow.
    void TearDown() override { win32sim::clearNetworkMappings(); }
    void serveOn(unsigned short port80, unsigned short port7676) {
        win32sim::mapPort(80, port80);
        win32sim::mapPort(7676, port7676);
    }
};

TEST_F(update_CheckLatestVersion, ComparesTheAnswerWithTheRunningVersion) {
    struct Case {
        std::string body;
        int result;
    } cases[] = {
        {"1.5.2.0", 1}, {"1.5.1.3", 0},   {"1.5.1.2", 0},
        {"1.5.1", 0},   {"1.5.1.3.1", 0}, {"<h1>Not here</h1>", 0},
    };
    for (const Case& c : cases) {
        // A new server for each case keeps the request count below at one. Port 80 is refused, so
        // each answer also comes by way of 7676.
        LoopbackHttpServer server(LoopbackHttpServer::ok(c.body));
        serveOn(LoopbackHttpServer::closedPort(), server.port());
        std::string newest;
        EXPECT_EQ(checkLatestVersion("zem_maya", "1.5.1.3", newest), c.result) << c.body;
        // The caller gets the server's text as it came, even when it is no version at all and the
        // result is 0, so it has to be parsed before it is shown or used.
        EXPECT_EQ(newest, c.body);
        ASSERT_EQ(server.requests().size(), 1u);
        EXPECT_NE(server.requests()[0].find("GET /version_check/zem_maya HTTP/1.1\r\n"), std::string::npos);
        EXPECT_NE(server.requests()[0].find("\r\nUser-Agent: zem_maya-1.5.1.3"), std::string::npos);
    }
    // A running version that does not parse is never older than anything.
    LoopbackHttpServer server(LoopbackHttpServer::ok("2.0.0.0"));
    serveOn(server.port(), LoopbackHttpServer::closedPort());
    std::string newest;
    EXPECT_EQ(checkLatestVersion("zem_maya", "1.5", newest), 0);
}

TEST_F(update_CheckLatestVersion, NoServerOrASilentOneIsNoAnswer) {
    LoopbackHttpServer silent("", LoopbackHttpServer::Mode::Silent);
    for (unsigned short port80 : {LoopbackHttpServer::closedPort(), silent.port()}) {
        serveOn(port80, LoopbackHttpServer::closedPort());
        // On result 2 the caller's string keeps its value, so newest means something only after 0
        // or 1.
        std::string newest = "untouched";
        EXPECT_EQ(checkLatestVersion("zem_maya", "1.5.1.3", newest), 2);
        EXPECT_EQ(newest, "untouched");
    }
}

}  // namespace
