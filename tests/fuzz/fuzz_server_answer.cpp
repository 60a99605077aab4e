// Server answers as the request pipeline reads them: any status, any headers, a plain
// or gzip body. Input: one byte of choices (bit 0: gzip the body here; bits 4..: the
// method), then header lines "Name: value" (the first line is the status code), an
// empty line, and the body.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/compress/Compress.h"
#include "engine/platform/WebRequest.h"
#include "game/server/EServerMethod.h"
#include "game/server/GSDatas.h"
#include "game/server/GSRequestManager.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein;
    using namespace deepvein::fuzz;
    if (inSize == 0) return 0;
    TheEngine();
    const std::uint8_t choices = inData[0];
    const std::string_view input = AsText(inData + 1, inSize - 1);
    const std::size_t split = input.find("\n\n");
    const std::string_view head = input.substr(0, split);
    const std::string_view body =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 2);

    auto answer = dv::WebRequest::Get("http://127.0.0.1/user/me");
    long status = 0;
    bool firstLine = true;
    for (std::size_t at = 0; at <= head.size();) {
        std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(at, end - at);
        at = end + 1;
        if (firstLine) {
            firstLine = false;
            for (const char c : line.substr(0, 3))
                if (c >= '0' && c <= '9') status = status * 10 + (c - '0');
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name(line.substr(0, colon));
        std::string value(line.substr(colon + 1));
        answer->AddResponseHeader(std::move(name), std::move(value));
    }
    // The first content type counts, as for the reader.
    const auto contentType = answer->GetResponseHeader("CONTENT-TYPE");
    const bool gzipHeader = contentType && contentType->find("custom/gzip") != std::string::npos;
    const bool packHere = (choices & 1) != 0;
    if (packHere) {
        const auto packed = dv::Compress::GzipCompress(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        answer->AppendBody(reinterpret_cast<const char*>(packed.data()), packed.size());
    } else {
        answer->AppendBody(body.data(), body.size());
    }
    answer->Finish(status >= 400 ? dv::EWebRequestResult::HttpError : dv::EWebRequestResult::Success, status,
                   "");

    const auto api = static_cast<EServerMethod>((choices >> 4) % 6);
    const auto text = GSRequestManager::AnswerText(*answer);
    if (text && packHere && gzipHeader)
        Check(*text == body, "a gzip answer unpacks to the body that was packed");
    GSRequestManager* manager = GSRequestManager::Instance();
    manager->ProcessResponse(api, status, text ? *text : answer->BodyText());
    (void)GSRequestManager::ParseResponse(api, *answer);
    GSDatas::Instance()->Clock().Simulate();  // the server clock takes the answer's time stamp
    (void)GSDatas::Instance()->ServerTime();
    (void)GSDatas::Instance()->LocalTime();
    return 0;
}
