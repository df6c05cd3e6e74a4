// Shared helpers of the frame tests: temporary folders, files, the environment and an installation.
#pragma once

#include <string>

// A fresh directory under the system's temporary folder, removed with everything in it.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& nameHint = "vorlund");
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);
void makeDirs(const std::string& path);

void setEnv(const std::string& name, const std::string& value);
void unsetEnv(const std::string& name);

// The build tree (VORLUND_BUILD_DIR, else the tree these tests were built in) and files the build made.
std::string buildDir();
std::string pluginPath();          // <build>/lib/VorlundMaya.so
std::string installedBootstrap();  // <build>/vorlund/maya/vlInit.mel

// VorlundMaya refuses to unload, as inside Maya, so a process loads it once. A case about the plug-in's
// first load calls this before it starts the host: when an earlier case of the run loaded the plug-in
// (the program run whole), the case runs in a fresh process (testsupport::runCaseInFreshProcess) and the
// answer is true (the caller then skips its own run).
bool ranInFreshProcessAfterLoad();

// Makes <folder>/maya/vlInit.mel with the given text, creating the folders.
void installBootstrap(const std::string& folder, const std::string& melText);
