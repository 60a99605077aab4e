#pragma once
// Finds where one HTTP/1.1 request ends in the bytes a connection has sent, before any of it
// reaches the HTTP library. Only a request whose framing is beyond doubt is handed on, and in a
// form the library cannot read differently: a chunked body comes out with a length, and the
// library never waits on the socket. Anything else is refused with the status to answer, and
// the connection is closed after that one answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace deepvein::tools {

/// The bounds a request must keep.
struct FramingLimits {
    std::size_t MaxLineBytes = 8192;   ///< the request line or one header line, without its CR LF
    std::size_t MaxHeadBytes = 32768;  ///< request line and headers together
    std::size_t MaxHeaders = 100;      ///< header lines
    std::size_t MaxBodyBytes = 65536;  ///< a body, declared or (chunked) received
};

/// Why a request is refused: the status to answer, a code the client knows and a message.
struct FramingRefusal {
    int Status = 0;
    std::string Code;
    std::string Message;
};

/// Frames one request; fed the bytes received so far, again each time more arrive.
class RequestFramer {
public:
    /// Where the request stands: more bytes awaited, framed whole, or refused.
    enum class EState { NeedMore, Complete, Refused };

    /// A framer for one request, held to inLimits.
    explicit RequestFramer(FramingLimits inLimits = {}) : _limits(inLimits) {}

    /// Looks at inBytes, everything received since this request began (a longer copy each call).
    EState Frame(std::string_view inBytes);
    /// After Complete: the request as the library is to read it.
    const std::string& Request() const { return _request; }
    /// After Complete: how many of the bytes were this request; the rest belong to the next one.
    std::size_t Consumed() const { return _consumed; }
    /// After Refused: what to answer.
    const FramingRefusal& Refusal() const { return _refusal; }
    /// The client waits for "100 Continue" before it sends the body, and it has not gone out yet.
    bool ContinueDue() const { return _expectContinue && !_continueSent && _state == EState::NeedMore; }
    /// Notes that "100 Continue" has been sent.
    void ContinueSent() { _continueSent = true; }

private:
    enum class EBody { None, Length, Chunked };
    enum class EChunk { Size, Data, DataEnd, Trailer };

    EState Refuse(int inStatus, std::string inCode, std::string inMessage);
    EState ScanHead(std::string_view inBytes);
    EState CheckHead(std::string_view inBytes);
    EState ScanBody(std::string_view inBytes);
    EState ScanChunks(std::string_view inBytes);
    EState Finish(std::size_t inEnd);
    // The next CR LF line from _at: false when it has not all arrived (or is refused).
    bool NextLine(std::string_view inBytes, std::string_view& outLine, int inTooLongStatus);

    FramingLimits _limits;
    EState _state = EState::NeedMore;
    FramingRefusal _refusal;
    std::size_t _at = 0;  // bytes looked at so far
    bool _headDone = false;
    std::vector<std::pair<std::size_t, std::size_t>> _lines;  // offset and length of each head line
    std::string _method;
    std::string _keptHead;  // the head as handed on, without its blank line
    EBody _body = EBody::None;
    std::uint64_t _length = 0;
    EChunk _chunk = EChunk::Size;
    std::uint64_t _chunkLeft = 0;
    std::string _decoded;
    bool _expectContinue = false;
    bool _continueSent = false;
    std::string _request;
    std::size_t _consumed = 0;
};

}  // namespace deepvein::tools
