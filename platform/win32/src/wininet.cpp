// WinINet handles for HTTP requests over real TCP sockets. A request connects, sends and reads the answer's
// headers in HttpSendRequestA; InternetReadFile then hands out the body (length-framed, chunked, or up to
// the server's close). Every wait also watches the request's wake descriptor, so closing the handle from
// another thread aborts a pending send or read.
#include "handles.h"
#include "wininet_transfer.h"

#include <wininet.h>
#include <win32sim/driver.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

using namespace win32sim::detail;

// One record type serves all three levels. A connection starts as a copy of its session and a
// request as a copy of its connection, so agent, host and timeouts are passed down once, and later
// changes to the upper handle do not reach it.
struct InternetHandle {
    enum Kind { Session, Connection, Request } kind = Session;
    std::string agent, host, verb, path;
    INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
    DWORD connectTimeout = 60000, sendTimeout = 30000, receiveTimeout = 30000;
    // Shared, so that a send or read in progress keeps the transfer alive when the handle is
    // closed.
    std::shared_ptr<HttpTransfer> transfer;  // requests only
};

HandleTable<InternetHandle>& handles() {
    static auto* table = new HandleTable<InternetHandle>;
    return *table;
}

// Redirects connections by host name and port. The maps are consulted when a request is sent, so a
// change also affects requests that are already open. The mutex guards both maps.
struct NetworkMappings {
    std::mutex mutex;
    std::map<std::string, std::string> hosts;
    std::map<INTERNET_PORT, INTERNET_PORT> ports;
};
NetworkMappings& mappings() {
    static auto* m = new NetworkMappings;
    return *m;
}

// The record of a handle of the wanted kind, or null with the error WinINet reports.
std::shared_ptr<InternetHandle> handleOf(HINTERNET handle, InternetHandle::Kind kind) {
    // The shared pointer keeps the record valid for the caller's whole call, even if another
    // thread closes the handle meanwhile.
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

BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

namespace win32sim {

void mapHost(const std::string& name, const std::string& address) {
    std::lock_guard<std::mutex> lock(mappings().mutex);
    // Replaces an earlier mapping of the same name. Names are matched exactly, including letter
    // case.
    mappings().hosts[name] = address;
}

void mapPort(unsigned short port, unsigned short actualPort) {
    std::lock_guard<std::mutex> lock(mappings().mutex);
    mappings().ports[port] = actualPort;
}

void clearNetworkMappings() {
    std::lock_guard<std::mutex> lock(mappings().mutex);
    mappings().hosts.clear();
    mappings().ports.clear();
}

}  // namespace win32sim

extern "C" {

HINTERNET WINAPI InternetOpenA(LPCSTR lpszAgent, DWORD dwAccessType, LPCSTR lpszProxy, LPCSTR lpszProxyBypass,
                               DWORD dwFlags) {
    (void)lpszProxy;
    (void)lpszProxyBypass;
    (void)dwFlags;
    // The proxy type is accepted, but the proxy names are ignored and play no part in where a
    // request connects.
    if (dwAccessType != INTERNET_OPEN_TYPE_PRECONFIG && dwAccessType != INTERNET_OPEN_TYPE_DIRECT &&
        dwAccessType != INTERNET_OPEN_TYPE_PROXY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    InternetHandle session;
    session.kind = InternetHandle::Session;
    // A null agent becomes an empty string, since building a std::string from a null pointer is
    // undefined.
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
    // Takes over the session's agent and its timeouts as they are now; closing the session later
    // leaves the connection usable.
    InternetHandle connection = *session;
    connection.kind = InternetHandle::Connection;
    connection.host = lpszServerName;
    // Port 0 stands for the default, so it is stored as 80 and requests on it carry no port in
    // their Host header.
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
    // A null or empty verb means GET, and a missing object name means the root path.
    request.verb = lpszVerb && *lpszVerb ? lpszVerb : "GET";
    request.path = lpszObjectName && *lpszObjectName ? lpszObjectName : "/";
    // Text that would split the request line or a header is refused rather than sent.
    if (request.verb.find_first_of(" \r\n") != std::string::npos ||
        request.path.find_first_of(" \r\n") != std::string::npos ||
        request.agent.find_first_of("\r\n") != std::string::npos) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return nullptr;
    }
    // Each request gets a transfer of its own, so aborting one does not touch others of the same
    // connection. It is checked before a handle is given out.
    request.transfer = std::make_shared<HttpTransfer>();
    if (!request.transfer->valid()) {
        SetLastError(ERROR_INTERNET_OUT_OF_HANDLES);
        return nullptr;
    }
    return add(request);
}

BOOL WINAPI HttpSendRequestA(HINTERNET hRequest, LPCSTR lpszHeaders, DWORD dwHeadersLength, LPVOID lpOptional,
                             DWORD dwOptionalLength) {
    std::shared_ptr<InternetHandle> request = handleOf(hRequest, InternetHandle::Request);
    if (!request) return FALSE;

    HttpTarget target;
    target.host = request->host;
    target.port = request->port;
    {
        // Held only for the lookups, not for the network traffic, so mappings can be changed while
        // a request is running.
        std::lock_guard<std::mutex> lock(mappings().mutex);
        auto host = mappings().hosts.find(request->host);
        // Without a mapping `address` keeps its initial value and only the host name is passed on.
        if (host != mappings().hosts.end()) target.address = host->second;
        auto port = mappings().ports.find(request->port);
        if (port != mappings().ports.end()) target.port = port->second;
    }

    // The header names the requested host and port, not the mapped ones, so the server sees what
    // the caller asked for. Port 8080 on example.com gives "Host: example.com:8080", while port 80
    // is left out, even when it is mapped elsewhere.
    std::string text = request->verb + " " + request->path + " HTTP/1.1\r\nHost: " + request->host;
    if (request->port != INTERNET_DEFAULT_HTTP_PORT) text += ":" + std::to_string(request->port);
    // Asks the server to close after its answer, which fits a transfer that serves one request and
    // may have to read a body up to the close.
    text += "\r\nUser-Agent: " + request->agent + "\r\nConnection: close\r\n";
    if (lpszHeaders) {
        // A length of -1 means the headers are zero-terminated; any other value is taken as given.
        size_t length = dwHeadersLength == DWORD(-1) ? std::strlen(lpszHeaders) : dwHeadersLength;
        std::string extra(lpszHeaders, length);
        // Completes the last header line if needed: "X: 1" gets a line end, "X: 1\r\n" stays as it
        // is, as a second one would end the headers early. Texts shorter than two characters are
        // compared from 0, because the unsigned subtraction would wrap and compare would throw.
        if (!extra.empty() && extra.compare(extra.size() < 2 ? 0 : extra.size() - 2, 2, "\r\n") != 0)
            extra += "\r\n";
        text += extra;
    }
    if (lpOptional && dwOptionalLength)
        text += "Content-Length: " + std::to_string(dwOptionalLength) + "\r\n";
    // The empty line that ends the headers; it must come after the caller's headers and
    // Content-Length and before the body.
    text += "\r\n";
    // Appended by length, so zero bytes in the body are kept.
    if (lpOptional && dwOptionalLength) text.append(static_cast<const char*>(lpOptional), dwOptionalLength);

    HttpTimeouts timeouts{request->connectTimeout, request->sendTimeout, request->receiveTimeout};
    DWORD error = request->transfer->send(target, text, timeouts);
    return error ? fail(error) : TRUE;
}

BOOL WINAPI InternetReadFile(HINTERNET hFile, LPVOID lpBuffer, DWORD dwNumberOfBytesToRead,
                             LPDWORD lpdwNumberOfBytesRead) {
    // Cleared before any check, so a failed call never leaves an old count behind.
    if (lpdwNumberOfBytesRead) *lpdwNumberOfBytesRead = 0;
    std::shared_ptr<InternetHandle> request = handleOf(hFile, InternetHandle::Request);
    if (!request) return FALSE;
    // A null buffer is accepted only when no bytes are asked for.
    if (!lpdwNumberOfBytesRead || (!lpBuffer && dwNumberOfBytesToRead)) return fail(ERROR_INVALID_PARAMETER);
    size_t got = 0;
    DWORD error = request->transfer->read(static_cast<char*>(lpBuffer), dwNumberOfBytesToRead,
                                          request->receiveTimeout, got);
    // Success with a count of zero is how WinINet callers recognise the end of the body, so errors
    // have to be reported as FALSE.
    if (error) return fail(error);
    *lpdwNumberOfBytesRead = static_cast<DWORD>(got);
    return TRUE;
}

BOOL WINAPI InternetSetOptionA(HINTERNET hInternet, DWORD dwOption, LPVOID lpBuffer, DWORD dwBufferLength) {
    // The option only selects which field to set, so the checks on buffer and handle below are
    // written once for all the timeouts.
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
    // Looked up without a kind check, since sessions, connections and requests all carry timeouts.
    // A value set on a session reaches only connections opened from it afterwards.
    std::shared_ptr<InternetHandle> h = handles().find(hInternet);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    (*h).*field = *static_cast<DWORD*>(lpBuffer);
    return TRUE;
}

BOOL WINAPI InternetCloseHandle(HINTERNET hInternet) {
    // The handle leaves the table first, so no new call can start on it, and only then is the
    // transfer aborted. Handles opened from this one stay open.
    std::shared_ptr<InternetHandle> h = handles().remove(hInternet);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // A send or read still running on another thread holds the transfer and gives up now.
    if (h->transfer) h->transfer->abort();
    return TRUE;
}

}  // extern "C"
