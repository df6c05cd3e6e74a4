// WinINet handles for HTTP requests. Sessions, connections and requests are kept as records with their
// settings; the machine has no network yet, so sending a request fails as an unreachable server does.
#include "handles.h"

#include <wininet.h>

#include <string>

namespace {

using namespace win32sim::detail;

struct InternetHandle {
    enum Kind { Session, Connection, Request } kind = Session;
    std::string agent, host, verb, path;
    INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
    DWORD connectTimeout = 0, sendTimeout = 0, receiveTimeout = 0;
};

HandleTable<InternetHandle>& handles() {
    static auto* table = new HandleTable<InternetHandle>;
    return *table;
}

// The record of a handle of the wanted kind, or null with the error WinINet reports.
std::shared_ptr<InternetHandle> handleOf(HINTERNET handle, InternetHandle::Kind kind) {
    std::shared_ptr<InternetHandle> h = handles().find(handle);
    if (!h)
        SetLastError(ERROR_INVALID_HANDLE);
    else if (h->kind != kind)
        SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return h && h->kind == kind ? h : nullptr;
}

HINTERNET add(InternetHandle record) {
    return toHandle<HINTERNET>(handles().add(std::make_shared<InternetHandle>(std::move(record))));
}

}  // namespace

extern "C" {

HINTERNET WINAPI InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass,
                               DWORD dwFlags) {
    (void)lpszProxy;
    (void)lpszProxyBypass;
    (void)dwFlags;
    if (dwAccessType != INTERNET_OPEN_TYPE_PRECONFIG && dwAccessType != INTERNET_OPEN_TYPE_DIRECT &&
        dwAccessType != INTERNET_OPEN_TYPE_PROXY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    InternetHandle session;
    session.kind = InternetHandle::Session;
    session.agent = lpszAgent ? lpszAgent : "";
    return add(session);
}

HINTERNET WINAPI InternetConnectA(HINTERNET hInternet, LPCSTR lpszServerName, INTERNET_PORT nServerPort,
                                  LPCSTR lpszUserName, LPCSTR lpszPassword, DWORD dwService, DWORD dwFlags,
                                  DWORD_PTR dwContext) {
    (void)lpszUserName;
    (void)lpszPassword;
    (void)dwFlags;
    (void)dwContext;
    std::shared_ptr<InternetHandle> session = handleOf(hInternet, InternetHandle::Session);
    if (!session) return nullptr;
    if (!lpszServerName || !*lpszServerName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (dwService != INTERNET_SERVICE_HTTP) {  // FTP and Gopher are not offered
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    InternetHandle connection = *session;
    connection.kind = InternetHandle::Connection;
    connection.host = lpszServerName;
    connection.port = nServerPort == INTERNET_INVALID_PORT_NUMBER ? INTERNET_DEFAULT_HTTP_PORT : nServerPort;
    return add(connection);
}

HINTERNET WINAPI HttpOpenRequestA(HINTERNET hConnect, LPCSTR lpszVerb, LPCSTR lpszObjectName,
                                  LPCSTR lpszVersion, LPCSTR lpszReferrer, LPCSTR* lplpszAcceptTypes,
                                  DWORD dwFlags, DWORD_PTR dwContext) {
    (void)lpszVersion;
    (void)lpszReferrer;
    (void)lplpszAcceptTypes;
    (void)dwFlags;
    (void)dwContext;
    std::shared_ptr<InternetHandle> connection = handleOf(hConnect, InternetHandle::Connection);
    if (!connection) return nullptr;
    InternetHandle request = *connection;
    request.kind = InternetHandle::Request;
    request.verb = lpszVerb && *lpszVerb ? lpszVerb : "GET";
    request.path = lpszObjectName && *lpszObjectName ? lpszObjectName : "/";
    return add(request);
}

BOOL WINAPI HttpSendRequestA(HINTERNET hRequest, LPCSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                             DWORD dwOptionalLength) {
    (void)lpszHeaders;
    (void)dwHeadersLength;
    (void)lpOptional;
    (void)dwOptionalLength;
    if (!handleOf(hRequest, InternetHandle::Request)) return FALSE;
    SetLastError(ERROR_INTERNET_CANNOT_CONNECT);
    return FALSE;
}

BOOL WINAPI InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                             LPDWORD lpdwNumberOfBytesRead) {
    (void)lpBuffer;
    (void)dwNumberOfBytesToRead;
    if (lpdwNumberOfBytesRead) *lpdwNumberOfBytesRead = 0;
    if (!handleOf(hFile, InternetHandle::Request)) return FALSE;
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);  // no request was ever sent
    return FALSE;
}

BOOL WINAPI InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
    DWORD InternetHandle::*field = nullptr;
    switch (dwOption) {
        case INTERNET_OPTION_CONNECT_TIMEOUT:
            field = &InternetHandle::connectTimeout;
            break;
        case INTERNET_OPTION_SEND_TIMEOUT:
        case INTERNET_OPTION_DATA_SEND_TIMEOUT:
            field = &InternetHandle::sendTimeout;
            break;
        case INTERNET_OPTION_RECEIVE_TIMEOUT:
        case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT:
            field = &InternetHandle::receiveTimeout;
            break;
        default:
            SetLastError(ERROR_INTERNET_INVALID_OPTION);
            return FALSE;
    }
    if (!lpBuffer || dwBufferLength != sizeof(DWORD)) {
        SetLastError(ERROR_INTERNET_BAD_OPTION_LENGTH);
        return FALSE;
    }
    if (!hInternet) return TRUE;  // a process-wide default, which nothing here consults
    std::shared_ptr<InternetHandle> h = handles().find(hInternet);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    (*h).*field = *static_cast<DWORD*>(lpBuffer);
    return TRUE;
}

BOOL WINAPI InternetCloseHandle(HINTERNET hInternet) {
    if (!handles().remove(hInternet)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

}  // extern "C"
