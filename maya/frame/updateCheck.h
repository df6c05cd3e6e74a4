// The update check against the maker's server: the HTTP client, version parsing and vL_checkUpdate.
#pragma once

#include <maya/MPxCommand.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// One HTTP GET with a time-out per attempt and one fallback port.
struct HttpClient {
    std::string host;
    std::string userAgent;
    int32_t port = 80;
    int32_t alternatePort = 0;  // 0 or less: no second attempt
    uint32_t timeout = 0;       // milliseconds, for the send and for each read

    // True when a whole response body was read into `body`.
    bool get(const std::string& path, std::string& body) const;

  private:
    bool attempt(int32_t attemptPort, const std::string& path, std::string& body) const;
};

// A thread procedure: sends the request whose handle `parameter` points to; exit code 0 on success.
DWORD WINAPI httpSendThreadProc(LPVOID parameter);

struct zemVersion {
    uint32_t part[4] = {0, 0, 0, 0};  // major, minor, release, build

    bool isNone() const { return !part[0] && !part[1] && !part[2] && !part[3]; }
    std::string text() const;  // "1.5.1.3"
};

void splitString(const std::string& text, char delimiter, std::vector<std::string>& pieces);
// Four parts separated by "."; anything else is 0.0.0.0.
zemVersion parseVersion(const std::string& text);
bool isNewerVersion(const zemVersion& candidate, const zemVersion& reference);

enum zemUpdateResult { kUpToDate = 0, kNewerVersion = 1, kNoAnswer = 2 };
// Asks the update host; on kUpToDate and kNewerVersion `newest` holds the server's answer.
int checkLatestVersion(const std::string& product, const std::string& running, std::string& newest);

// vL_checkUpdate: quiet without arguments, verbose with any.
class vL_checkUpdateCmd : public MPxCommand {
  public:
    MStatus doIt(const MArgList& args) override;
    static void* creator();
};
