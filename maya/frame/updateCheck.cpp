// vL_checkUpdate: asks the maker's server for the newest version and offers the update page. The request
// runs on the UI thread; only the send is moved to a short-lived thread so that a silent server costs at
// most the time-out, after which closing the handles makes the pending send give up.
#include "updateCheck.h"

#include "zemOptionRows.h"
#include "zemOptionTable.h"

#include <maya/MGlobal.h>
#include <wininet.h>

#include <algorithm>
#include <sstream>

namespace {

const char kProduct[] = "zem_maya";
const char kRunningVersion[] = "1.5.1.3";
const char kUpdatePage[] = "http://" VORLUND_WEB_HOST "/update_ZEM";
const uint32_t kTimeoutMs = 800;
// A version is a few bytes; a server that keeps sending is not answering the question.
const size_t kMaxBodyBytes = 64 * 1024;

void closeAll(HINTERNET session, HINTERNET connection, HINTERNET request) {
    InternetCloseHandle(session);
    InternetCloseHandle(connection);
    InternetCloseHandle(request);
}

// The usual decimal reading: leading blanks skipped, digits up to the first other character. Values too
// large for 32 bits stay at the largest one rather than wrap into a small, older-looking number.
uint32_t decimalPrefix(const std::string& text) {
    size_t i = text.find_first_not_of(" \t\n\v\f\r");
    uint64_t value = 0;
    for (; i != std::string::npos && i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), 0xFFFFFFFFu);
    return static_cast<uint32_t>(value);
}

}  // namespace

DWORD WINAPI httpSendThreadProc(LPVOID parameter) {
    HINTERNET request = *static_cast<HINTERNET*>(parameter);
    return HttpSendRequestA(request, nullptr, 0, nullptr, 0) ? 0 : 1;
}

bool HttpClient::get(const std::string& path, std::string& body) const {
    if (attempt(port, path, body)) return true;
    return alternatePort > 0 && attempt(alternatePort, path, body);
}

bool HttpClient::attempt(int32_t attemptPort, const std::string& path, std::string& body) const {
    HINTERNET session = InternetOpenA(userAgent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!session) return false;
    HINTERNET connection = InternetConnectA(session, host.c_str(), static_cast<INTERNET_PORT>(attemptPort),
                                            "anonymous", nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    if (!connection) {
        InternetCloseHandle(session);
        return false;
    }
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                        INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_RESYNCHRONIZE | INTERNET_FLAG_NO_UI;
    HINTERNET request =
        HttpOpenRequestA(connection, "GET", path.c_str(), nullptr, nullptr, nullptr, flags, 0);
    if (!request) {
        closeAll(session, connection, nullptr);
        return false;
    }
    DWORD limit = timeout;
    if (!InternetSetOptionA(request, INTERNET_OPTION_RECEIVE_TIMEOUT, &limit, sizeof limit) ||
        !InternetSetOptionA(request, INTERNET_OPTION_SEND_TIMEOUT, &limit, sizeof limit)) {
        closeAll(session, connection, request);
        return false;
    }

    HANDLE sender = CreateThread(nullptr, 0, httpSendThreadProc, &request, 0, nullptr);
    if (!sender) {
        closeAll(session, connection, request);
        return false;
    }
    if (WaitForSingleObject(sender, timeout) != WAIT_OBJECT_0) {
        // The thread reads `request` until it ends, so the variable must outlive the wait.
        closeAll(session, connection, request);
        WaitForSingleObject(sender, INFINITE);
        CloseHandle(sender);
        return false;
    }
    DWORD exitCode = 1;
    BOOL haveCode = GetExitCodeThread(sender, &exitCode);
    CloseHandle(sender);
    if (!haveCode || exitCode != 0) {
        closeAll(session, connection, request);
        return false;
    }

    body.clear();
    char buffer[1024];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request, buffer, sizeof buffer, &got) || body.size() + got > kMaxBodyBytes) {
            closeAll(session, connection, request);
            return false;
        }
        if (got == 0) break;
        body.append(buffer, got);
    }
    closeAll(session, connection, request);
    return true;
}

std::string zemVersion::text() const {
    std::ostringstream out;
    out << part[0] << '.' << part[1] << '.' << part[2] << '.' << part[3];
    return out.str();
}

void splitString(const std::string& text, char delimiter, std::vector<std::string>& pieces) {
    pieces.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(delimiter, start);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

zemVersion parseVersion(const std::string& text) {
    std::vector<std::string> pieces;
    splitString(text, '.', pieces);
    zemVersion version;
    if (pieces.size() != 4) return version;
    for (int i = 0; i < 4; ++i) version.part[i] = decimalPrefix(pieces[i]);
    return version;
}

bool isNewerVersion(const zemVersion& candidate, const zemVersion& reference) {
    if (candidate.isNone() || reference.isNone()) return false;
    for (int i = 0; i < 4; ++i)
        if (candidate.part[i] != reference.part[i]) return candidate.part[i] > reference.part[i];
    return false;
}

int checkLatestVersion(const std::string& product, const std::string& running, std::string& newest) {
    const std::string path = "/version_check/" + product;
    HttpClient client;
    client.host = VORLUND_WEB_HOST;
    client.userAgent = product + "-" + running;
    client.port = 80;
    client.alternatePort = 7676;
    client.timeout = kTimeoutMs;

    std::string body;
    if (!client.get(path, body)) return kNoAnswer;
    newest = body;
    return isNewerVersion(parseVersion(body), parseVersion(running)) ? kNewerVersion : kUpToDate;
}

MStatus vL_checkUpdateCmd::doIt(const MArgList& args) {
    const bool verbose = args.length() > 0;
    std::string newest;
    switch (checkLatestVersion(kProduct, kRunningVersion, newest)) {
        case kNewerVersion: {
            if (!verbose && gOptionTable[zemOptionSlot::updatePrompt].intValue == 0) break;
            // The title shows the version as the numbers it parsed to, so nothing else the server sent
            // ever reaches MEL.
            const std::string title = "ZEM " + parseVersion(newest).text() + " is available";
            MString answer;
            MGlobal::executeCommand(("layoutDialog -t \"" + title + "\" -ui \"vL_updatePrompt\"").c_str(),
                                    answer, false, false);
            if (answer == "download")
                MGlobal::executeCommandOnIdle((std::string("system(\"Load ") + kUpdatePage + "\")").c_str(),
                                              false);
            break;
        }
        case kNoAnswer:
            if (verbose)
                MGlobal::executeCommand(
                    "confirmDialog -ma \"center\" -m \"Could not retrieve version information\" "
                    "-t \"ZEM Update\" -b \"Close\"");
            break;
        default:
            if (verbose)
                MGlobal::executeCommand(
                    "confirmDialog -ma \"center\" -m \"ZEM is up to date.\" -t \"ZEM Update\" -b \"Close\"");
            break;
    }
    return MS::kSuccess;
}

void* vL_checkUpdateCmd::creator() {
    return new vL_checkUpdateCmd;
}
