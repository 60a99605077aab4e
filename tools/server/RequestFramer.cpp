#include "tools/server/RequestFramer.h"

#include <algorithm>
#include <cstring>

namespace deepvein::tools {
namespace {

bool IsTokenChar(char inC) {
    const auto c = static_cast<unsigned char>(inC);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", inC) != nullptr;
}

bool IsToken(std::string_view inText) {
    return !inText.empty() && std::all_of(inText.begin(), inText.end(), IsTokenChar);
}

// Field values may hold spaces, tabs and any byte from 0x21 up except DEL; never CR, LF or NUL.
bool IsFieldText(std::string_view inText) {
    return std::all_of(inText.begin(), inText.end(), [](char inC) {
        const auto c = static_cast<unsigned char>(inC);
        return c == '\t' || (c >= 0x20 && c != 0x7F);
    });
}

bool SameLetters(std::string_view inA, std::string_view inB) {
    return inA.size() == inB.size() &&
           std::equal(inA.begin(), inA.end(), inB.begin(), [](char inX, char inY) {
               return std::tolower(static_cast<unsigned char>(inX)) ==
                      std::tolower(static_cast<unsigned char>(inY));
           });
}

std::string_view Trim(std::string_view inText) {
    while (!inText.empty() && (inText.front() == ' ' || inText.front() == '\t')) inText.remove_prefix(1);
    while (!inText.empty() && (inText.back() == ' ' || inText.back() == '\t')) inText.remove_suffix(1);
    return inText;
}

int HexDigit(char inC) {
    if (inC >= '0' && inC <= '9') return inC - '0';
    if (inC >= 'a' && inC <= 'f') return inC - 'a' + 10;
    if (inC >= 'A' && inC <= 'F') return inC - 'A' + 10;
    return -1;
}

// "name: value" with a token name and no space before the colon; the value trimmed.
bool SplitField(std::string_view inLine, std::string_view& outName, std::string_view& outValue) {
    const auto colon = inLine.find(':');
    if (colon == std::string_view::npos) return false;
    outName = inLine.substr(0, colon);
    outValue = Trim(inLine.substr(colon + 1));
    return IsToken(outName) && IsFieldText(outValue);
}

}  // namespace

RequestFramer::EState RequestFramer::Refuse(int inStatus, std::string inCode, std::string inMessage) {
    _refusal = FramingRefusal{inStatus, std::move(inCode), std::move(inMessage)};
    _state = EState::Refused;
    return _state;
}

RequestFramer::EState RequestFramer::Frame(std::string_view inBytes) {
    if (_state != EState::NeedMore) return _state;
    // A chunked body of many small chunks with long extensions must not grow without end either.
    if (inBytes.size() > _limits.MaxHeadBytes + 2 * _limits.MaxBodyBytes + _limits.MaxLineBytes)
        return Refuse(413, "PAYLOAD_TOO_LARGE", "the request is too large");
    if (!_headDone && ScanHead(inBytes) != EState::NeedMore) return _state;
    if (!_headDone) return _state;
    return ScanBody(inBytes);
}

bool RequestFramer::NextLine(std::string_view inBytes, std::string_view& outLine, int inTooLongStatus) {
    const auto end = inBytes.find('\n', _at);
    const std::size_t length = (end == std::string_view::npos ? inBytes.size() : end) - _at;
    // The CR before the LF is not part of the line's bound.
    if (length > _limits.MaxLineBytes + 1) {
        Refuse(inTooLongStatus, inTooLongStatus == 414 ? "URI_TOO_LONG" : "HEADER_TOO_LARGE",
               "a line is longer than " + std::to_string(_limits.MaxLineBytes) + " bytes");
        return false;
    }
    if (end == std::string_view::npos) return false;
    if (length == 0 || inBytes[end - 1] != '\r') {
        Refuse(400, "BAD_REQUEST", "a line must end with CR LF");
        return false;
    }
    outLine = inBytes.substr(_at, length - 1);
    _at = end + 1;
    return true;
}

RequestFramer::EState RequestFramer::ScanHead(std::string_view inBytes) {
    std::string_view line;
    while (NextLine(inBytes, line, _lines.empty() ? 414 : 431)) {
        if (line.empty()) {
            // An empty line before the request line is left over from the last request.
            if (_lines.empty()) continue;
            _headDone = true;
            return CheckHead(inBytes);
        }
        if (_lines.size() > _limits.MaxHeaders)
            return Refuse(431, "HEADER_TOO_LARGE", "too many header lines");
        _lines.emplace_back(static_cast<std::size_t>(line.data() - inBytes.data()), line.size());
        if (_at > _limits.MaxHeadBytes) break;
    }
    // Whatever has come and is not yet a whole head belongs to the head.
    if (_state == EState::NeedMore && inBytes.size() > _limits.MaxHeadBytes)
        return Refuse(431, "HEADER_TOO_LARGE",
                      "the headers are longer than " + std::to_string(_limits.MaxHeadBytes) + " bytes");
    return _state;
}

RequestFramer::EState RequestFramer::CheckHead(std::string_view inBytes) {
    const auto lineAt = [&](std::size_t inI) {
        return inBytes.substr(_lines[inI].first, _lines[inI].second);
    };
    const std::string_view requestLine = lineAt(0);
    const auto firstSpace = requestLine.find(' ');
    const auto lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return Refuse(400, "BAD_REQUEST", "the request line must be METHOD PATH VERSION");
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    const bool visible =
        std::all_of(target.begin(), target.end(), [](char inC) { return inC > 0x20 && inC < 0x7F; });
    if (!IsToken(method) || target.empty() || target.front() != '/' || !visible)
        return Refuse(400, "BAD_REQUEST", "the request line must be METHOD PATH VERSION");
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        const bool numbered = version.size() == 8 && version.substr(0, 5) == "HTTP/" &&
                              std::isdigit(static_cast<unsigned char>(version[5])) && version[6] == '.' &&
                              std::isdigit(static_cast<unsigned char>(version[7]));
        return numbered ? Refuse(505, "HTTP_VERSION_NOT_SUPPORTED", "only HTTP/1.1 and HTTP/1.0 are spoken")
                        : Refuse(400, "BAD_REQUEST", "the request line must be METHOD PATH VERSION");
    }
    _method = std::string(method);
    _keptHead = std::string(requestLine) + "\r\n";

    bool hasLength = false;
    bool hasCoding = false;
    bool expectContinue = false;
    for (std::size_t i = 1; i < _lines.size(); ++i) {
        const std::string_view line = lineAt(i);
        std::string_view name;
        std::string_view value;
        if (line.front() == ' ' || line.front() == '\t')
            return Refuse(400, "BAD_REQUEST", "a header line must not be folded");
        if (!SplitField(line, name, value))
            return Refuse(400, "BAD_REQUEST", "a header line must be NAME: VALUE");
        if (SameLetters(name, "Content-Length")) {
            if (hasLength) return Refuse(400, "BAD_REQUEST", "more than one Content-Length");
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char inC) { return inC >= '0' && inC <= '9'; }))
                return Refuse(400, "BAD_REQUEST", "the Content-Length is not a number");
            hasLength = true;
            _length = std::stoull(std::string(value));
        } else if (SameLetters(name, "Transfer-Encoding")) {
            if (hasCoding) return Refuse(400, "BAD_REQUEST", "more than one Transfer-Encoding");
            if (!SameLetters(value, "chunked"))
                return Refuse(501, "NOT_IMPLEMENTED", "the only transfer coding understood is chunked");
            hasCoding = true;
            continue;  // handed on with a length instead
        } else if (SameLetters(name, "Expect")) {
            if (!SameLetters(value, "100-continue"))
                return Refuse(417, "EXPECTATION_FAILED", "the only expectation met is 100-continue");
            expectContinue = true;
            continue;  // answered here, not by the library
        }
        _keptHead.append(line).append("\r\n");
    }
    if (hasLength && hasCoding)
        return Refuse(400, "BAD_REQUEST", "a request has a Content-Length or a Transfer-Encoding, not both");
    if (_method != "GET" && _method != "HEAD" && _method != "POST")
        return Refuse(405, "METHOD_NOT_ALLOWED", "the methods served are GET, HEAD and POST");
    if (_method != "POST" && (hasCoding || _length > 0))
        return Refuse(400, "BAD_REQUEST", "a " + _method + " request carries no body");
    if (_method == "POST" && !hasLength && !hasCoding)
        return Refuse(411, "LENGTH_REQUIRED", "a POST must declare its Content-Length");
    if (_length > _limits.MaxBodyBytes)
        return Refuse(413, "PAYLOAD_TOO_LARGE",
                      "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes");
    _body = hasCoding ? EBody::Chunked : hasLength ? EBody::Length : EBody::None;
    _expectContinue = expectContinue && (hasCoding || _length > 0);
    _lines.clear();
    return _state;
}

RequestFramer::EState RequestFramer::ScanBody(std::string_view inBytes) {
    switch (_body) {
        case EBody::None:
            return Finish(_at);
        case EBody::Length:
            if (inBytes.size() - _at < _length) return _state;
            _decoded.assign(inBytes.substr(_at, _length));
            return Finish(_at + _length);
        case EBody::Chunked:
            return ScanChunks(inBytes);
    }
    return _state;
}

RequestFramer::EState RequestFramer::ScanChunks(std::string_view inBytes) {
    std::string_view line;
    for (;;) {
        switch (_chunk) {
            case EChunk::Size: {
                if (!NextLine(inBytes, line, 400)) return _state;
                std::size_t digits = 0;
                std::uint64_t size = 0;
                for (; digits < line.size() && HexDigit(line[digits]) >= 0; ++digits) {
                    if (digits >= 15)
                        return Refuse(413, "PAYLOAD_TOO_LARGE", "a chunk is larger than the body may be");
                    size = size * 16 + static_cast<std::uint64_t>(HexDigit(line[digits]));
                }
                const std::string_view extension = Trim(line.substr(digits));
                if (digits == 0 || (!extension.empty() && extension.front() != ';') ||
                    !IsFieldText(extension))
                    return Refuse(400, "BAD_REQUEST", "a chunk must start with its size in hexadecimal");
                if (_decoded.size() + size > _limits.MaxBodyBytes)
                    return Refuse(
                        413, "PAYLOAD_TOO_LARGE",
                        "the body is larger than " + std::to_string(_limits.MaxBodyBytes) + " bytes");
                _chunkLeft = size;
                _chunk = size == 0 ? EChunk::Trailer : EChunk::Data;
                break;
            }
            case EChunk::Data: {
                const auto take =
                    static_cast<std::size_t>(std::min<std::uint64_t>(_chunkLeft, inBytes.size() - _at));
                _decoded.append(inBytes.substr(_at, take));
                _at += take;
                _chunkLeft -= take;
                if (_chunkLeft > 0) return _state;
                _chunk = EChunk::DataEnd;
                break;
            }
            case EChunk::DataEnd: {
                const std::string_view end = inBytes.substr(_at, 2);
                if (end != std::string_view("\r\n", end.size()))
                    return Refuse(400, "BAD_REQUEST", "a chunk must end with CR LF");
                if (end.size() < 2) return _state;
                _at += 2;
                _chunk = EChunk::Size;
                break;
            }
            case EChunk::Trailer: {
                if (!NextLine(inBytes, line, 431)) return _state;
                if (line.empty()) return Finish(_at);
                std::string_view name;
                std::string_view value;
                if (!SplitField(line, name, value))
                    return Refuse(400, "BAD_REQUEST", "a trailer line must be NAME: VALUE");
                // Trailers are read and dropped; they count against the header lines.
                _lines.emplace_back(0, 0);
                if (_lines.size() > _limits.MaxHeaders)
                    return Refuse(431, "HEADER_TOO_LARGE", "too many header lines");
                break;
            }
        }
    }
}

RequestFramer::EState RequestFramer::Finish(std::size_t inEnd) {
    _request = _keptHead;
    if (_body == EBody::Chunked) _request += "Content-Length: " + std::to_string(_decoded.size()) + "\r\n";
    _request += "\r\n";
    _request += _decoded;
    _decoded.clear();
    _consumed = inEnd;
    _state = EState::Complete;
    return _state;
}

}  // namespace deepvein::tools
