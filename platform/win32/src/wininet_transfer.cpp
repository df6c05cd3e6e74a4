// HTTP/1.0 and 1.1 answers read from a non-blocking socket. Everything the server sends is bounded: the
// header block, each line of chunk framing and the size numbers; an answer that breaks the framing is an
// error, never a guess.
#include "wininet_transfer.h"

#include <wininet.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace win32sim::detail {

namespace {

// Sends one request over a fresh socket and hands out the answer's body with its framing removed.
// send() has to succeed before read(): it connects, writes the request and parses the headers,
// which settle framing_ and remaining_. Received bytes go through fill() into buffer_; readLine()
// takes header and framing lines off its front and take() takes body bytes, so whatever one leaves
// over is there for the other. Waiting for the socket happens in wait(), which also polls wakeFd_
// so that abort() on another thread can end it.
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxLineBytes = 8 * 1024;
constexpr size_t kReceiveStep = 16 * 1024;

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    // Text of nothing but blanks must leave here, because substr() throws when its start is npos.
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Names in the reserved test domains never resolve; asking the resolver would only add its delay.
bool isReservedName(const std::string& host) {
    std::string name = lower(host);
    while (!name.empty() && name.back() == '.') name.pop_back();
    for (const char* suffix : {".example", ".invalid", ".test"}) {
        size_t n = std::strlen(suffix);
        // suffix + 1 skips the dot, so the bare name "test" matches as well. "foo.test" (8
        // characters, n = 5) matches from position 3, while "latest" does not, since the dot is
        // part of the comparison.
        if (name == suffix + 1 || (name.size() > n && name.compare(name.size() - n, n, suffix) == 0))
            return true;
    }
    return false;
}

// Accepts digits alone, with no sign or blanks. Eighteen digits stay below 2^63, so the
// multiplication cannot overflow. On failure value may hold a partial result.
bool parseDecimal(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 18) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// Fifteen hex digits are 60 bits, so the value always fits. "1A" gives 1 * 16 + 10 = 26.
bool parseHex(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 15) return false;
    value = 0;
    for (char c : text) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}

}  // namespace

// The eventfd is non-blocking so that abort() can never hang in its write. If it cannot be
// created, wakeFd_ is negative and valid() returns false.
HttpTransfer::HttpTransfer() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

HttpTransfer::~HttpTransfer() {
    if (fd_ >= 0) close(fd_);
    if (wakeFd_ >= 0) close(wakeFd_);
}

void HttpTransfer::abort() {
    // The flag is set before the write, so a thread woken by the eventfd already finds it set.
    // Nothing reads the counter back, which keeps wakeFd_ readable for all later polls.
    aborted_ = true;
    uint64_t one = 1;
    ssize_t written = write(wakeFd_, &one, sizeof one);
    (void)written;  // a full counter still wakes every poll
}

// Returns 0 once poll reports anything on the socket, including an error or hang-up; the caller's
// next socket call then finds out which. The time-out covers one wait, not a whole transfer.
DWORD HttpTransfer::wait(short events, DWORD timeout) {
    pollfd fds[2] = {{fd_, events, 0}, {wakeFd_, POLLIN, 0}};
    // A negative value makes poll wait without limit, so longer time-outs are capped at the
    // largest int instead of turning negative in the cast.
    int ms =
        timeout == 0 || timeout == DWORD(-1) ? -1 : static_cast<int>(std::min<DWORD>(timeout, 0x7FFFFFFF));
    for (;;) {
        if (aborted_) return ERROR_INTERNET_OPERATION_CANCELLED;
        int n = poll(fds, 2, ms);
        if (n < 0 && errno == EINTR) continue;
        // Cancellation is tested first, so it wins over a ready socket or a time-out that arrives
        // at the same moment.
        if (aborted_ || (n > 0 && fds[1].revents)) return ERROR_INTERNET_OPERATION_CANCELLED;
        if (n == 0) return ERROR_INTERNET_TIMEOUT;
        if (n < 0) return ERROR_INTERNET_INTERNAL_ERROR;
        return 0;
    }
}

// Tries the resolved addresses in order, with the time-out applying to each attempt. On success
// fd_ holds the connected socket; on failure it is -1 again.
DWORD HttpTransfer::connectTo(const HttpTarget& target, DWORD timeout) {
    std::string name = target.address.empty() ? target.host : target.address;
    if (target.address.empty() && isReservedName(name)) return ERROR_INTERNET_NAME_NOT_RESOLVED;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(target.port);
    if (getaddrinfo(name.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return ERROR_INTERNET_NAME_NOT_RESOLVED;
    DWORD error = ERROR_INTERNET_CANNOT_CONNECT;
    for (addrinfo* a = found; a; a = a->ai_next) {
        fd_ = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd_ < 0) continue;
        if (connect(fd_, a->ai_addr, a->ai_addrlen) == 0) {
            error = 0;
            break;
        }
        if (errno == EINPROGRESS) {
            // A non-blocking connect is finished when the socket becomes writable, but that
            // happens on failure too, so SO_ERROR has to tell the outcome.
            error = wait(POLLOUT, timeout);
            int soError = 0;
            socklen_t length = sizeof soError;
            if (!error && getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &length) == 0 && soError == 0)
                break;
            if (!error) error = ERROR_INTERNET_CANNOT_CONNECT;
        }
        close(fd_);
        fd_ = -1;
        // A cancelled attempt ends the search; other failures go on to the next address.
        if (error == ERROR_INTERNET_OPERATION_CANCELLED) break;
        error = error == ERROR_INTERNET_TIMEOUT ? error : ERROR_INTERNET_CANNOT_CONNECT;
    }
    freeaddrinfo(found);
    return error;
}

DWORD HttpTransfer::send(const HttpTarget& target, const std::string& request, const HttpTimeouts& timeouts) {
    // An object serves one exchange. Once connected, fd_ stays open even if sending or parsing
    // fails, so another send() is refused; after a failed connect it may be tried again.
    if (sent_ || fd_ >= 0) return ERROR_INTERNET_INCORRECT_HANDLE_STATE;
    if (aborted_) return ERROR_INTERNET_OPERATION_CANCELLED;
    if (DWORD error = connectTo(target, timeouts.connect)) return error;
    for (size_t done = 0; done < request.size();) {
        // The kernel may accept just part of the request, hence the loop over done. MSG_NOSIGNAL
        // turns a write to a closed connection into an error return instead of a SIGPIPE that
        // could end the process.
        ssize_t n = ::send(fd_, request.data() + done, request.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (DWORD error = wait(POLLOUT, timeouts.send)) return error;
        } else {
            return ERROR_INTERNET_CONNECTION_RESET;
        }
    }
    if (DWORD error = readHeaders(timeouts.receive)) return error;
    // Set last, so read() refuses to run until the headers have chosen the framing.
    sent_ = true;
    return 0;
}

// Tries recv first and waits just when nothing is there. A return of 0 means either new bytes or
// eof_ set, so callers must check both.
DWORD HttpTransfer::fill(DWORD timeout) {
    char chunk[kReceiveStep];
    for (;;) {
        if (aborted_) return ERROR_INTERNET_OPERATION_CANCELLED;
        ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer_.append(chunk, static_cast<size_t>(n));
            return 0;
        }
        if (n == 0) {
            eof_ = true;
            return 0;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return ERROR_INTERNET_CONNECTION_RESET;
        if (DWORD error = wait(POLLIN, timeout)) return error;
    }
}

// Removes one line from buffer_ and returns it without its LF or CRLF. On a time-out the partial
// line stays in buffer_, so a later call can carry on with it.
DWORD HttpTransfer::readLine(std::string& line, DWORD timeout) {
    size_t end;
    while ((end = buffer_.find('\n')) == std::string::npos) {
        if (buffer_.size() > kMaxLineBytes || eof_) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
        if (DWORD error = fill(timeout)) return error;
    }
    // One fill() can add 16 KiB, so a newline may turn up beyond the limit without the check in
    // the loop having seen it, for example at offset 10000 against 8192.
    if (end > kMaxLineBytes) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    line = buffer_.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    buffer_.erase(0, end + 1);
    return 0;
}

// Stops right after the blank line; body bytes that came along with the headers remain in buffer_
// for take().
DWORD HttpTransfer::readHeaders(DWORD timeout) {
    for (;;) {  // interim 1xx answers come before the real one
        std::string status;
        size_t headerBytes = 0;
        if (DWORD error = readLine(status, timeout)) return error;
        // "HTTP/1.x NNN reason"
        if (status.size() < 12 || status.compare(0, 5, "HTTP/") != 0 ||
            !std::isdigit((unsigned char)status[5]) || status[6] != '.' ||
            !std::isdigit((unsigned char)status[7]) || status[8] != ' ' ||
            !std::isdigit((unsigned char)status[9]) || !std::isdigit((unsigned char)status[10]) ||
            !std::isdigit((unsigned char)status[11]) || (status.size() > 12 && status[12] != ' '))
            return ERROR_HTTP_INVALID_SERVER_RESPONSE;
        // The three characters were checked to be digits, so stoi cannot throw: "HTTP/1.1 200 OK"
        // gives 200.
        int code = std::stoi(status.substr(9, 3));

        bool haveLength = false, chunked = false;
        uint64_t length = 0;
        for (;;) {
            std::string line;
            if (DWORD error = readLine(line, timeout)) return error;
            // The 2 stands for the line ending that readLine() removed. The sum starts anew for
            // each interim answer and leaves out the status line.
            headerBytes += line.size() + 2;
            if (headerBytes > kMaxHeaderBytes) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
            if (line.empty()) break;
            size_t colon = line.find(':');
            if (colon == std::string::npos || colon == 0) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
            std::string name = lower(line.substr(0, colon)), value = trimmed(line.substr(colon + 1));
            if (name == "content-length") {
                uint64_t n;
                // A repeated Content-Length is accepted when it names the same number; two
                // different values would leave the end of the body ambiguous.
                if (!parseDecimal(value, n) || (haveLength && n != length))
                    return ERROR_HTTP_INVALID_SERVER_RESPONSE;
                haveLength = true;
                length = n;
            } else if (name == "transfer-encoding") {
                chunked = lower(value).find("chunked") != std::string::npos;
            }
        }
        if (code >= 100 && code < 200) continue;
        // These answers have no body whatever their headers announce, so this test must precede
        // the other framings; otherwise read() would wait for bytes that never come.
        if (code == 204 || code == 304) {
            framing_ = Framing::Length;
            remaining_ = 0;
        } else if (chunked) {
            // Chunked framing takes precedence over a Content-Length, whose value is then ignored.
            framing_ = Framing::Chunked;
            chunk_ = Chunk::Size;
        } else if (haveLength) {
            framing_ = Framing::Length;
            remaining_ = length;
        } else {
            framing_ = Framing::UntilClose;
        }
        return 0;
    }
}

size_t HttpTransfer::take(char* out, size_t size) {
    size_t n = std::min(size, buffer_.size());
    // Stopping at remaining_ keeps the next chunk's framing out of the caller's data. With 100
    // bytes buffered, 30 remaining and room for 64, 30 are copied and 70 stay.
    if (framing_ != Framing::UntilClose) n = static_cast<size_t>(std::min<uint64_t>(n, remaining_));
    std::memcpy(out, buffer_.data(), n);
    buffer_.erase(0, n);
    if (framing_ != Framing::UntilClose) remaining_ -= n;
    return n;
}

// Moves the chunk reader on until it stands in a chunk's data or at the end of the body.
DWORD HttpTransfer::nextChunkState(DWORD timeout) {
    std::string line;
    for (;;) {
        // For "5", "hello", "0" and a blank line the states run Size, Data with remaining_ 5,
        // DataEnd once take() has used it up, Size again, Trailer, Done. A failed readLine()
        // leaves the state unchanged.
        switch (chunk_) {
            case Chunk::Data:
                if (remaining_ > 0) return 0;
                chunk_ = Chunk::DataEnd;
                break;
            case Chunk::DataEnd:
                if (DWORD error = readLine(line, timeout)) return error;
                // The line break after the data must follow at once; anything before it means the
                // chunk was longer than its announced size.
                if (!line.empty()) return ERROR_HTTP_INVALID_SERVER_RESPONSE;
                chunk_ = Chunk::Size;
                break;
            case Chunk::Size: {
                if (DWORD error = readLine(line, timeout)) return error;
                uint64_t size;
                // Extensions after a semicolon are dropped: "1A;name=x" is read as "1A", 26 bytes.
                // Without a semicolon, find() returns npos and substr() keeps the whole line.
                if (!parseHex(trimmed(line.substr(0, line.find(';'))), size))
                    return ERROR_HTTP_INVALID_SERVER_RESPONSE;
                remaining_ = size;
                chunk_ = size ? Chunk::Data : Chunk::Trailer;
                break;
            }
            case Chunk::Trailer:
                if (DWORD error = readLine(line, timeout)) return error;
                // Trailer fields are discarded; the blank line ends the body.
                if (line.empty()) chunk_ = Chunk::Done;
                break;
            case Chunk::Done:
                return 0;
        }
    }
}

// An error may come back with got above zero, when bytes were copied before the failure. A size of
// 0 gives the same result as the end of the body.
DWORD HttpTransfer::read(char* out, size_t size, DWORD timeout, size_t& got) {
    got = 0;
    if (aborted_) return ERROR_INTERNET_OPERATION_CANCELLED;
    if (!sent_) return ERROR_INTERNET_INCORRECT_HANDLE_STATE;
    while (got < size) {
        if (framing_ == Framing::Chunked) {
            if (DWORD error = nextChunkState(timeout)) return error;
            if (chunk_ == Chunk::Done) break;
        } else if (framing_ == Framing::Length && remaining_ == 0) {
            break;
        }
        if (buffer_.empty()) {
            if (eof_) {
                // Without an announced length, the server's close is the normal end of the body.
                if (framing_ == Framing::UntilClose) break;
                return ERROR_INTERNET_CONNECTION_ABORTED;  // the body ended before its announced length
            }
            // Hand out what is here rather than wait for a full buffer.
            if (got > 0) break;
            // fill() may have set eof_ without adding bytes, so the loop starts over and tests the
            // buffer again before taking anything.
            if (DWORD error = fill(timeout)) return error;
            continue;
        }
        got += take(out + got, size - got);
    }
    return 0;
}

}  // namespace win32sim::detail
