// Showing incident reports: the once-only rule, the "File" and "Err" entries and dialog 503.
#include "incidentReporter.h"

#include "resource.h"

#include <cstring>

// Collects the details of a failure and shows them in a modal dialog, from which the user can open
// a report address. reportIncidentOnce is the guarded way in and calls showIncidentReport, which
// by itself neither checks nor sets the once-only flag. The dialog is started without a parameter,
// so the entries and the choice of wording reach it through the globals below and must be set
// before it opens.
IncidentInfo gIncidentInfo;
unsigned char gIncidentReported = 0;
unsigned char gIncidentUnexpected = 0;
// Must name the module that holds the dialog template; plug-in start-up sets it.
HINSTANCE gIncidentInstance = nullptr;

namespace {

const char kUnexpectedTitle[] = "Vorlund: Unexpected Event";
const char kUnexpectedLead[] =
    "An unexpected event was encountered in a Vorlund application. Unfortunately, the application may not "
    "behave as expected until this problem is resolved. We take bugs very seriously, and want to ensure that "
    "they are resolved as quickly as possible.";
const char kBugTitle[] = "Vorlund: Bug Reporting";
const char kBugLead[] =
    "We take bugs very seriously, and want to ensure that they are resolved as quickly as possible. Filing a "
    "report using this dialog will help us track down the issue more quickly.";

// The site's file name from its last backslash on, so a ".\\name" site records "\\name".
std::string fileEntry(const char* sourceFile, int line) {
    std::string file = sourceFile ? sourceFile : "";
    size_t slash = file.rfind('\\');
    if (slash != std::string::npos) file.erase(0, slash);
    return file + ":" + std::to_string(line);
}

std::string systemErrorText(DWORD errorCode) {
    char* buffer = nullptr;
    // With the allocate flag the system creates the buffer and stores its address through the cast
    // pointer, so LocalFree has to release it. Inserts are ignored because no arguments are passed
    // for placeholders such as %1. A code without a system text gives an empty string.
    DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        errorCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&buffer), 0, nullptr);
    std::string text;
    if (length != 0 && buffer) text = trimChars(std::string(buffer, length), "\n\r");
    if (buffer) LocalFree(buffer);
    return text;
}

std::string incidentAddress() {
    std::string payload;
    encodeIncidentPayload(payload);
    return std::string("http://") + VORLUND_WEB_HOST + "/report_incident/d=" + payload;
}

}  // namespace

bool showIncidentReport(HWND parent, DWORD errorCode, const char* sourceFile, int line) {
    // One nonzero argument is enough for the unexpected-event wording; 0, nullptr, 0 selects the
    // plain bug-reporting one.
    if (errorCode != 0 || sourceFile != nullptr || line != 0) {
        gIncidentUnexpected = 1;
        gIncidentInfo["File"] = fileEntry(sourceFile, line);
        gIncidentInfo["Err"] = systemErrorText(errorCode);
    } else {
        gIncidentUnexpected = 0;
    }
    DialogBoxParamA(gIncidentInstance, MAKEINTRESOURCEA(IDD_INCIDENT), parent, incidentDialogProc, 0);
    return true;
}

bool reportIncidentOnce(HWND shellWindow, const char* sourceFile, int line) {
    DWORD errorCode = GetLastError();  // before anything below can overwrite it
    // Without a window the flag stays 0, so a later failure can still be reported.
    if (gIncidentReported != 0 || shellWindow == nullptr) return false;
    // Set before the dialog opens, because its message loop can run other code, and a failure
    // there must not open a second dialog.
    gIncidentReported = 1;
    showIncidentReport(shellWindow, errorCode, sourceFile, line);
    return true;
}

INT_PTR CALLBACK incidentDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            std::string text;
            formatIncidentText(text, "\r\n");
            SetDlgItemTextA(dialog, IDC_INCIDENT_TEXT, text.c_str());
            bool unexpected = gIncidentUnexpected == 1;
            SetWindowTextA(dialog, unexpected ? kUnexpectedTitle : kBugTitle);
            SetDlgItemTextA(dialog, IDC_INCIDENT_LEAD, unexpected ? kUnexpectedLead : kBugLead);
            return TRUE;
        }
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_INCIDENT_CLOSE) {
                EndDialog(dialog, 0);
            } else if (LOWORD(wParam) == IDC_INCIDENT_SUBMIT) {
                // The payload is taken at the click, so the machine snapshot is fresh each time.
                std::string address = incidentAddress();
                // The dialog is not ended here, so the user can submit again or close it.
                ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOW);
            }
            return FALSE;
        default:
            return FALSE;
    }
}
