// Helpers of the frame tests.
#include "frameTestSupport.h"

#include <fresh_process.h>
#include <mayasim/host.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Gives the frame tests scratch folders, whole-file reads and writes, environment changes and
// paths into the build tree. The path helpers start from buildDir, so one environment variable
// moves them together, and installBootstrap builds on makeDirs and writeFile. A ScratchDir owns
// its folder until destruction; mkdtemp fills in the six X characters of the pattern.
ScratchDir::ScratchDir(const std::string& nameHint) {
    std::string pattern = (fs::temp_directory_path() / (nameHint + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error_code, remove_all reports a failed removal there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A missing file and an empty one both give an empty string.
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
    return mayasim::isPluginLoaded("VorlundMaya") && testsupport::runCaseInFreshProcess();
}
