// One HTTP exchange on a TCP socket: connecting, sending the request, reading the answer's headers and
// handing out its body. Waits are bounded by the caller's time-outs and end early when abort() is called.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace win32sim::detail {

struct HttpTarget {
    std::string host;     // the name to resolve
    std::string address;  // when not empty, used instead of resolving the name
    unsigned short port = 80;
};

struct HttpTimeouts {
    DWORD connect, send, receive;  // milliseconds; 0 or 0xFFFFFFFF waits without limit
};

class HttpTransfer {
  public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool valid() const { return wakeFd_ >= 0; }
    // 0, or the WinINet error code of the failure.
    DWORD send(const HttpTarget& target, const std::string& request, const HttpTimeouts& timeouts);
    // Up to `size` bytes of the body; `got` is 0 at its end.
    DWORD read(char* out, size_t size, DWORD timeout, size_t& got);
    // Safe from any thread; the pending and every later wait fails.
    void abort();

  private:
    enum class Framing { UntilClose, Length, Chunked };
    enum class Chunk { Size, Data, DataEnd, Trailer, Done };

    DWORD connectTo(const HttpTarget& target, DWORD timeout);
    DWORD wait(short events, DWORD timeout);
    DWORD fill(DWORD timeout);  // appends what the socket has to buffer_; sets eof_ at the end
    DWORD readLine(std::string& line, DWORD timeout);
    DWORD readHeaders(DWORD timeout);
    DWORD nextChunkState(DWORD timeout);
    size_t take(char* out, size_t size);

    int fd_ = -1, wakeFd_ = -1;
    std::atomic<bool> aborted_{false};
    bool sent_ = false, eof_ = false;
    std::string buffer_;
    Framing framing_ = Framing::UntilClose;
    Chunk chunk_ = Chunk::Size;
    uint64_t remaining_ = 0;  // of the body (Length) or of the current chunk (Chunked)
};

}  // namespace win32sim::detail
