// The thread's last-error code and the system's message texts for error codes (FormatMessageA).
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// One value per thread, so a failure on one thread cannot replace the code another is about to
// read.
thread_local DWORD lastError = ERROR_SUCCESS;

// The English system texts of the codes the stand-ins report, ending in CR LF like Windows' own.
const std::map<DWORD, const char*>& systemMessages() {
    // Built on the first call, which C++ makes safe between threads. It is only read afterwards
    // and needs no lock.
    static const std::map<DWORD, const char*> table = {
        {0, "The operation completed successfully.\r\n"},
        {1, "Incorrect function.\r\n"},
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {6, "The handle is invalid.\r\n"},
        {8, "Not enough storage is available to process this command.\r\n"},
        {13, "The data is invalid.\r\n"},
        {14, "Not enough storage is available to complete this operation.\r\n"},
        {34,
         "The wrong diskette is in the drive.\r\nInsert %2 (Volume Serial Number: %3) into drive %1.\r\n"},
        {50, "The request is not supported.\r\n"},
        {87, "The parameter is incorrect.\r\n"},
        {120, "This function is not supported on this system.\r\n"},
        {122, "The data area passed to a system call is too small.\r\n"},
        {126, "The specified module could not be found.\r\n"},
        {127, "The specified procedure could not be found.\r\n"},
        {160, "One or more arguments are not correct.\r\n"},
        {183, "Cannot create a file when that file already exists.\r\n"},
        {203, "The system could not find the environment option that was entered.\r\n"},
        {234, "More data is available.\r\n"},
        {258, "The wait operation timed out.\r\n"},
        {259, "No more data is available.\r\n"},
        {317, "The system cannot find message text for message number 0x%1 in the message file for %2.\r\n"},
        {1150, "The specified program requires a newer version of Windows.\r\n"},
        {1223, "The operation was canceled by the user.\r\n"},
        {1400, "Invalid window handle.\r\n"},
        {1404, "Invalid hook handle.\r\n"},
        {1420, "The window is not a valid dialog window.\r\n"},
        {1421, "Control ID not found.\r\n"},
        {1426, "Invalid hook procedure type.\r\n"},
        {1427, "Invalid hook procedure.\r\n"},
        {1428, "Cannot set nonlocal hook without a module handle.\r\n"},
        {1460, "This operation returned because the timeout period expired.\r\n"},
        {1812, "The specified image file did not contain a resource section.\r\n"},
        {1813, "The specified resource type cannot be found in the image file.\r\n"},
        {1814, "The specified resource name cannot be found in the image file.\r\n"},
        {1815, "The specified resource language ID cannot be found in the image file.\r\n"},
    };
    return table;
}

// Looks for % followed by a digit from 1 to 9, as in "%2". Reading p[1] stays within the string,
// since after a final % it is the terminating zero.
bool hasInserts(const char* text) {
    for (const char* p = std::strchr(text, '%'); p; p = std::strchr(p + 1, '%'))
        if (p[1] >= '1' && p[1] <= '9') return true;
    return false;
}

// The table is English: neutral and English requests are served, others are not found as on Windows.
bool languageServed(DWORD languageId) {
    // Only the primary language counts, so every English variant is served: 0x0409 (US English)
    // passes and 0x0407 (German) does not.
    WORD primary = PRIMARYLANGID(languageId);
    return primary == LANG_NEUTRAL || primary == LANG_ENGLISH;
}

}  // namespace

extern "C" {

DWORD WINAPI GetLastError(void) {
    return lastError;
}

void WINAPI SetLastError(DWORD dwErrCode) {
    lastError = dwErrCode;
}

// Each check that fails sets the last error and returns 0 before any output is written. Success
// returns the length without the terminating zero and leaves the last error as it was.
DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPSTR lpBuffer, DWORD nSize, va_list* Arguments) {
    (void)lpSource;
    (void)Arguments;
    // Only the system table is kept here; line-width formatting and insert expansion are not offered.
    if (!(dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) ||
        (dwFlags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE))) {
        // The system table must be requested, and neither other source may be combined with it.
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
    // lpBuffer is needed in both modes: it is either the text buffer or the address of the pointer
    // that receives an allocated block.
    if ((dwFlags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != 0 || !lpBuffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (!languageServed(dwLanguageId)) {
        SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
        return 0;
    }
    auto it = systemMessages().find(dwMessageId);
    if (it == systemMessages().end()) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    const char* text = it->second;
    // Messages 34 and 317 contain inserts, so they are served only with
    // FORMAT_MESSAGE_IGNORE_INSERTS, and their "%1" is then copied as it stands.
    if (!(dwFlags & FORMAT_MESSAGE_IGNORE_INSERTS) && hasInserts(text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Counts the CR LF but not the terminating zero: 19 for "Access is denied.", so a caller's
    // buffer needs 20 bytes.
    DWORD length = static_cast<DWORD>(std::strlen(text));
    if (dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // nSize is then the least number of bytes to allocate.
        size_t bytes = length + 1 > nSize ? length + 1 : nSize;
        // For that 19-character text, nSize 0 allocates 20 bytes and nSize 64 allocates 64. calloc
        // zeroes the block, which is why the copy below can leave out the terminator.
        char* block = static_cast<char*>(std::calloc(bytes, 1));
        if (!block) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        // The block now belongs to the caller, who releases it with LocalFree.
        std::memcpy(block, text, length);
        *reinterpret_cast<LPSTR*>(lpBuffer) = block;
        return length;
    }
    // Text is never cut to fit: a buffer without room for the terminating zero is refused and left
    // unchanged.
    if (nSize < length + 1) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(lpBuffer, text, length + 1);
    return length;
}

// Blocks handed out by the stand-in (FormatMessageA's allocated buffers) come from malloc.
HLOCAL WINAPI LocalFree(HLOCAL hMem) {
    // Must stay paired with the calloc in FormatMessageA; changing one allocator means changing
    // the other. Null is accepted and does nothing.
    std::free(hMem);
    return nullptr;
}

}  // extern "C"
