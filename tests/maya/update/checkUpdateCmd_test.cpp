// vL_checkUpdate in the real VorlundMaya.so: which dialog a quiet and a verbose check show for each
// server answer, the update page opened only on "download", and nothing of the answer reaching MEL.
#include "frameTestSupport.h"
#include "loopback_http_server.h"

#include <mayasim/host.h>
#include <mel/interpreter.h>
#include <win32sim/driver.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kUpToDate =
    "confirmDialog -ma \"center\" -m \"ZEM is up to date.\" -t \"ZEM Update\" -b \"Close\"";
const std::string kNoAnswer =
    "confirmDialog -ma \"center\" -m \"Could not retrieve version information\" -t \"ZEM Update\" -b "
    "\"Close\"";
const std::string kOpenPage = std::string("system(\"Load http://") + VORLUND_WEB_HOST + "/update_ZEM\")";

std::string promptFor(const std::string& version) {
    return "layoutDialog -t \"ZEM " + version + " is available\" -ui \"vL_updatePrompt\"";
}

class update_CheckUpdateCmd : public ::testing::Test {
  protected:
    void SetUp() override {
        installBootstrap(install.path(), readFile(installedBootstrap()));
        setEnv("VORLUND_BASE_PATH", install.path());
        mayasim::HostOptions options;
        options.prefsDir = prefs.path();
        ASSERT_TRUE(mayasim::startHost(options));
        started = true;
        mayasim::setOutput([this](const std::string& line) { output.push_back(line); });
        ASSERT_TRUE(mayasim::loadPlugin(pluginPath()));

        // The dialogs and the shell answer as the test says and record how they were asked.
        auto record = [this](const char* answer) {
            return [this, answer](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
                dialogs.push_back(call.text);
                result = mel::Value::ofString(answer);
                return true;
            };
        };
        mayasim::interpreter().registerCommand("confirmDialog", record("Close"));
        mayasim::interpreter().registerCommand(
            "layoutDialog", [this](mel::Interpreter&, const mel::Call& call, mel::Value& result) {
                dialogs.push_back(call.text);
                result = mel::Value::ofString(dialogAnswer);
                return true;
            });
        mayasim::interpreter().registerCommand("system", record(""));

        // Start-up queued a quiet check; with the build's host unreachable it shows nothing.
        mayasim::pumpIdle();
        EXPECT_TRUE(dialogs.empty());
        mayasim::clearLogs();
        win32sim::mapHost(VORLUND_WEB_HOST, "127.0.0.1");
    }
    void TearDown() override {
        win32sim::clearNetworkMappings();
        if (HasFailure())
            for (const auto& line : output) std::cerr << "script editor: " << line << "\n";
        if (started) mayasim::stopHost();
    }

    // The server answers on port 80 with `body`; nothing listens on 7676.
    void serve(const std::string& body) {
        server = std::make_unique<LoopbackHttpServer>(LoopbackHttpServer::ok(body));
        win32sim::mapPort(80, server->port());
        win32sim::mapPort(7676, LoopbackHttpServer::closedPort());
    }
    // Runs the command and the idle work it queued; the dialogs and shell commands it asked for.
    std::vector<std::string> run(const std::string& command) {
        dialogs.clear();
        EXPECT_TRUE(mayasim::executeUserCommand(command)) << command;
        mayasim::pumpIdle();
        return dialogs;
    }

    ScratchDir prefs{"prefs"}, install{"install"};
    std::vector<std::string> output, dialogs;
    std::string dialogAnswer = "download";
    std::unique_ptr<LoopbackHttpServer> server;
    bool started = false;
};

using Calls = std::vector<std::string>;

TEST_F(update_CheckUpdateCmd, CurrentVersionAnswersOnlyWhenVerbose) {
    for (const char* body : {"1.5.1.3", "1.5.1", "1.5.1.3.1", "<html>Not found</html>"}) {
        serve(body);
        EXPECT_EQ(run("vL_checkUpdate -p"), Calls{kUpToDate}) << body;
        EXPECT_EQ(run("vL_checkUpdate"), Calls{}) << body;
    }
}

TEST_F(update_CheckUpdateCmd, NewerVersionOffersTheUpdatePage) {
    serve("1.5.2.0");
    EXPECT_EQ(run("vL_checkUpdate -p"), (Calls{promptFor("1.5.2.0"), kOpenPage}));
    // The maker's server knows the product by this one name; asked under another it offers nothing.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].rfind("GET /version_check/zem_maya HTTP/1.1\r\n", 0), 0u)
        << server->requests()[0];
    EXPECT_NE(server->requests()[0].find("\r\nUser-Agent: zem_maya-1.5.1.3"), std::string::npos)
        << server->requests()[0];
    const auto& exec = mayasim::execLog();
    ASSERT_FALSE(exec.empty());
    EXPECT_FALSE(exec.back().display);
    EXPECT_TRUE(exec.back().idle);

    dialogAnswer = "later";
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{promptFor("1.5.2.0")});
    dialogAnswer = "";
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{promptFor("1.5.2.0")});
}

TEST_F(update_CheckUpdateCmd, QuietCheckPromptsOnlyWhenUpdatePromptIsOn) {
    serve("1.10.0.0");
    EXPECT_EQ(run("vL_checkUpdate"), (Calls{promptFor("1.10.0.0"), kOpenPage}));
    ASSERT_TRUE(mayasim::executeUserCommand("zemOpt -e updatePrompt 0"));
    EXPECT_EQ(run("vL_checkUpdate"), Calls{});
    EXPECT_EQ(run("vL_checkUpdate -p"), (Calls{promptFor("1.10.0.0"), kOpenPage}));
}

TEST_F(update_CheckUpdateCmd, OnlyTheParsedNumbersOfTheAnswerReachMel) {
    serve("2.0.0.0\"; system(\"touch pwned\"); print(\"");
    dialogAnswer = "later";
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{promptFor("2.0.0.0")});
}

TEST_F(update_CheckUpdateCmd, NoAnswerIsShownOnlyWhenVerbose) {
    LoopbackHttpServer silent("", LoopbackHttpServer::Mode::Silent);
    win32sim::mapPort(80, LoopbackHttpServer::closedPort());
    win32sim::mapPort(7676, LoopbackHttpServer::closedPort());
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{kNoAnswer});
    EXPECT_EQ(run("vL_checkUpdate"), Calls{});

    // A server that takes the request and never answers costs one time-out per port.
    win32sim::mapPort(80, silent.port());
    win32sim::mapPort(7676, silent.port());
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{kNoAnswer});
    EXPECT_EQ(silent.requests().size(), 2u);

    // When port 80 hangs, the answer on 7676 is used.
    serve("1.5.2.0");
    win32sim::mapPort(80, silent.port());
    win32sim::mapPort(7676, server->port());
    dialogAnswer = "later";
    EXPECT_EQ(run("vL_checkUpdate -p"), Calls{promptFor("1.5.2.0")});
}

}  // namespace
