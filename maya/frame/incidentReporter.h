// The incident reporter: the diagnostic entries, the machine snapshot, the payload for the maker's
// incident page and the incident dialog.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <map>
#include <string>

using IncidentInfo = std::map<std::string, std::string>;  // std::string orders its keys byte-wise

extern IncidentInfo gIncidentInfo;
// Set by the first automatic report; nothing clears it, so the user sees one automatic report per load.
extern unsigned char gIncidentReported;
// Whether the last report named a failure (error code, file or line) rather than being the user's own.
extern unsigned char gIncidentUnexpected;
// The module whose resources hold the incident dialog.
extern HINSTANCE gIncidentInstance;

// Records the report's "File" and "Err" entries (when it names a failure) and shows the dialog
// modally. Always true: the caller decides what its own failure means.
bool showIncidentReport(HWND parent, DWORD errorCode, const char* sourceFile, int line);

// The once-only rule of every automatic report site: shows a report only when none has been shown
// yet and Maya has a shell window. Answers whether it showed one.
bool reportIncidentOnce(HWND shellWindow, const char* sourceFile, int line);

// `info` becomes a copy of gIncidentInfo (unless it is gIncidentInfo) plus the machine snapshot.
void collectSystemInfo(IncidentInfo& info);

// Appends "key: value" + lineEnd for every entry of a fresh snapshot, in key order.
void formatIncidentText(std::string& text, const char* lineEnd);

// Appends "key=value|" for every entry of a fresh snapshot, then replaces the whole text with the
// upper-case hex of its raw DEFLATE compression.
void encodeIncidentPayload(std::string& text);

// The enumerator name of one of the classic Direct3D 9 formats, else "D3DFMT_UNKNOWN".
const char* d3dFormatName(D3DFORMAT format);

// `text` without the leading and trailing characters that occur in `chars`.
std::string trimChars(const std::string& text, const char* chars);

INT_PTR CALLBACK incidentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
