// Copying texts into callers' buffers with the truncation rules the Win32 API uses.
#pragma once

#include <windows.h>

#include <string>

namespace win32sim::detail {

// Copies at most capacity - 1 characters and a terminating zero; answers the number of characters copied.
inline size_t copyTruncated(const std::string& text, char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    text.copy(buffer, n);
    buffer[n] = '\0';
    return n;
}

inline std::string toLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

inline std::string toUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

inline std::string orEmpty(const char* text) {
    return text ? std::string(text) : std::string();
}

}  // namespace win32sim::detail
