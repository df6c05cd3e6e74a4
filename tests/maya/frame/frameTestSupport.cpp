// Helpers of the frame tests.
#include "frameTestSupport.h"

#include <gtest/gtest.h>
#include <mayasim/host.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchDir::ScratchDir(const std::string& nameHint) {
    std::string pattern = (fs::temp_directory_path() / (nameHint + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void makeDirs(const std::string& path) {
    fs::create_directories(path);
}

void setEnv(const std::string& name, const std::string& value) {
    setenv(name.c_str(), value.c_str(), 1);
}

void unsetEnv(const std::string& name) {
    unsetenv(name.c_str());
}

std::string buildDir() {
    const char* dir = std::getenv("VORLUND_BUILD_DIR");
    return dir ? dir : VORLUND_TEST_BUILD_DIR;
}

std::string pluginPath() {
    return buildDir() + "/lib/VorlundMaya.so";
}

std::string installedBootstrap() {
    return buildDir() + "/vorlund/maya/vlInit.mel";
}

void installBootstrap(const std::string& folder, const std::string& melText) {
    makeDirs(folder + "/maya");
    writeFile(folder + "/maya/vlInit.mel", melText);
}

bool ranInFreshProcessAfterLoad() {
    if (!mayasim::isPluginLoaded("VorlundMaya")) return false;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "cannot start a process for " << info->name() << ": " << std::strerror(errno);
        return true;
    }
    if (child == 0) {
        execl("/proc/self/exe", "/proc/self/exe", filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << info->name() << " failed in a process of its own (its output is above)";
    return true;
}
