// Windows profile (.ini) files on the real file system: sections in square brackets, "key=value" lines.
// Reads never fail (a missing file, section or key gives the default); a write creates what is missing
// and replaces a key's value in place, keeping the order of everything else.
#include "observers.h"
#include "strings.h"

#include <win32sim/driver.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace {

using namespace win32sim::detail;

// Reads and edits profile files as lists of lines, parsed afresh from disk at each call, with no
// cache between calls. A read scans for the section and then the key. A write loads all lines,
// finds the section's range, changes the list and rewrites the whole file, then adds to the log
// that the driver reads or observes. Section and key names are compared trimmed and in lower case.
// No lock covers a read and rewrite together.
RecordLog<win32sim::ProfileWrite>& writeLog() {
    static auto* log = new RecordLog<win32sim::ProfileWrite>;
    return *log;
}

// The argument must not be null; both callers check that first. A drive prefix stays: "C:\a\b.ini"
// becomes "C:/a/b.ini".
std::string linuxPath(const char* windowsPath) {
    std::string path = windowsPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

std::string trim(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r");
    // Without this return, blank text would pass npos to substr, which throws.
    if (start == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// A file that cannot be opened gives an empty list, which readers treat as no match and the writer
// as a new file. The carriage return is dropped here because the writer adds its own.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool isSection(const std::string& line, std::string* name) {
    std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    // The caller may pass null to test the line alone. "[ Paths ]" gives "Paths".
    if (name) *name = trim(t.substr(1, t.size() - 2));
    return true;
}

// Splits "key=value"; false for lines without an equals sign.
bool keyValue(const std::string& line, std::string& key, std::string& value) {
    // The split is at the first equals sign, so "a=b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

}  // namespace

extern "C" {

DWORD WINAPI GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                      LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    std::string result = orEmpty(lpDefault);
    if (lpAppName && lpKeyName && lpFileName) {
        bool inSection = false;
        for (const std::string& line : readLines(linuxPath(lpFileName))) {
            std::string name, key, value;
            if (isSection(line, &name)) {
                inSection = toLower(name) == toLower(lpAppName);
            } else if (inSection && keyValue(line, key, value) && toLower(key) == toLower(lpKeyName)) {
                // The first match wins. A line "key=" replaces the default with an empty string,
                // since the key does exist.
                result = value;
                break;
            }
        }
    }
    if (!lpReturnedString || nSize == 0) return 0;
    return static_cast<DWORD>(copyTruncated(result, lpReturnedString, nSize));
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                       LPCSTR lpFileName) {
    if (!lpAppName || !lpFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = linuxPath(lpFileName);
    std::vector<std::string> lines = readLines(path);
    // The line count stands for "not found" in sectionStart and for "up to the end of the file" in
    // sectionEnd. For the lines [A], x=1, [B], y=2, section A gets 0 and 2, and section B gets 2
    // and 4.
    size_t sectionStart = lines.size(), sectionEnd = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name;
        if (!isSection(lines[i], &name)) continue;
        if (sectionStart != lines.size()) {
            sectionEnd = i;
            break;
        }
        if (toLower(name) == toLower(lpAppName)) sectionStart = i;
    }
    if (sectionStart == lines.size()) {
        // A null key deletes a section that is not there: nothing to do.
        if (!lpKeyName) return TRUE;
        lines.push_back(std::string("[") + lpAppName + "]");
        // The list has just grown, so both bounds are set again: with 3 lines before, they become
        // 3 and 4.
        sectionStart = lines.size() - 1;
        sectionEnd = lines.size();
    }
    if (!lpKeyName) {
        // Removes the header together with its lines, up to but not including the next header.
        lines.erase(lines.begin() + static_cast<long>(sectionStart),
                    lines.begin() + static_cast<long>(sectionEnd));
    } else {
        // The search stays below sectionEnd, so that value can mean "key not found".
        size_t found = sectionEnd;
        for (size_t i = sectionStart + 1; i < sectionEnd; ++i) {
            std::string key, value;
            if (keyValue(lines[i], key, value) && toLower(key) == toLower(lpKeyName)) {
                found = i;
                break;
            }
        }
        std::string entry = std::string(lpKeyName) + "=" + orEmpty(lpString);
        if (found != sectionEnd) {
            // A null string deletes the key's line, while an empty string keeps it as "key=".
            if (lpString)
                lines[found] = entry;
            else
                lines.erase(lines.begin() + static_cast<long>(found));
        } else if (lpString) {
            // After the section's last key, before any blank lines that separate it from the next.
            size_t at = sectionEnd;
            while (at > sectionStart + 1 && trim(lines[at - 1]).empty()) --at;
            // For [A], x=1, a blank line and [B], sectionEnd is 3 and the loop steps back to 2, so
            // the entry lands right below x=1.
            lines.insert(lines.begin() + static_cast<long>(at), entry);
        }
    }
    // Opening truncates the file, so every line must already be in memory.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    for (const std::string& line : lines) out << line << "\r\n";
    // Closing flushes buffered output, so the good() test below also catches a write that fails
    // this late.
    out.close();
    writeLog().add({path, lpAppName, orEmpty(lpKeyName), orEmpty(lpString)});
    return out.good() ? TRUE : FALSE;
}

}  // extern "C"

namespace win32sim {

std::vector<ProfileWrite> profileWrites() {
    return writeLog().all();
}
void clearProfileWrites() {
    writeLog().clear();
}
// The log holds one observer, so a new one replaces the last. It runs on the thread that made the
// write, after the file is closed.
void onProfileWrite(std::function<void(const ProfileWrite&)> observer) {
    writeLog().observe(std::move(observer));
}

}  // namespace win32sim
