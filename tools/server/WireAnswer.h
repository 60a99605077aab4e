#pragma once
// Answers of the development server as they come off the wire, split one from the next by
// their lengths: what a raw client (a test, the load run) reads back.
#include <strings.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace deepvein {

// One answer as read off the wire.
struct WireAnswer {
    int Status = 0;
    std::string Head;  ///< the status line and headers
    std::string Body;
    /// A header's value (names in any letter case), empty when it is not there.
    std::string Header(const std::string& inName) const {
        std::size_t at = Head.find("\r\n");
        while (at != std::string::npos && at + 2 < Head.size()) {
            const std::size_t end = Head.find("\r\n", at + 2);
            const std::string line = Head.substr(at + 2, end - at - 2);
            const auto colon = line.find(':');
            if (colon == inName.size() && strncasecmp(line.c_str(), inName.c_str(), colon) == 0)
                return line.substr(line.find_first_not_of(' ', colon + 1));
            at = end;
        }
        return {};
    }
};

// The whole answers in inBytes, in order, each as long as its Content-Length says; whatever
// follows the last whole one goes to outRest.
inline std::vector<WireAnswer> SplitAnswers(const std::string& inBytes, std::string* outRest = nullptr) {
    std::vector<WireAnswer> answers;
    std::size_t at = 0;
    while (at < inBytes.size()) {
        const auto headEnd = inBytes.find("\r\n\r\n", at);
        if (inBytes.compare(at, 5, "HTTP/") != 0 || headEnd == std::string::npos) break;
        WireAnswer answer;
        answer.Head = inBytes.substr(at, headEnd + 2 - at);
        answer.Status = std::atoi(answer.Head.c_str() + 9);
        const std::string length = answer.Header("Content-Length");
        const std::size_t bodyBytes = length.empty() ? 0 : std::stoul(length);
        if (headEnd + 4 + bodyBytes > inBytes.size()) break;
        answer.Body = inBytes.substr(headEnd + 4, bodyBytes);
        answers.push_back(std::move(answer));
        at = headEnd + 4 + bodyBytes;
    }
    if (outRest) *outRest = inBytes.substr(at);
    return answers;
}

}  // namespace deepvein
