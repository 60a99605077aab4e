/*
 * Checks how RequestFramer cuts one HTTP request out of the bytes received so far. Frame gets the
 * buffer from its start at each call and answers that it needs more, has a complete request or
 * refuses it with a status; Request then holds the request and Consumed tells how much of the
 * buffer it took up. The first test runs a table of inputs both at once and byte by byte and
 * expects the same outcome, the second follows the 100-continue handshake.
 */
#include "tools/server/RequestFramer.h"

#include <gtest/gtest.h>

#include <string>

namespace deepvein::tools {
namespace {

using EState = RequestFramer::EState;

// What a framer reports once it has decided or run out of input. In the cases below Status is 0
// unless it refuses, and Request and Consumed are empty and 0 unless the request is complete.
struct Outcome {
    EState State;
    int Status;
    std::string Request;
    std::size_t Consumed;
};

Outcome Whole(const std::string& inBytes) {
    RequestFramer framer;
    const EState state = framer.Frame(inBytes);
    return {state, framer.Refusal().Status, framer.Request(), framer.Consumed()};
}

// Fed as a slow client sends it: one more byte each time, until the framer decides.
Outcome ByteByByte(const std::string& inBytes) {
    // One framer serves all the prefixes, so what it keeps between calls is tested too.
    RequestFramer framer;
    EState state = EState::NeedMore;
    // Starts with no bytes at all and stops at the first decision, so a refusal must come out the
    // same although the rest was never shown.
    for (std::size_t n = 0; n <= inBytes.size() && state == EState::NeedMore; ++n)
        state = framer.Frame(std::string_view(inBytes).substr(0, n));
    return {state, framer.Refusal().Status, framer.Request(), framer.Consumed()};
}

// inCount header lines of inLength bytes each.
std::string LongLines(int inCount, std::size_t inLength) {
    std::string lines;
    // inLength counts the value only: for 4000, name, separator and line end make it 4007 bytes,
    // and the nine lines of the case below 36063.
    for (int i = 0; i < inCount; ++i)
        lines += "X-" + std::to_string(i) + ": " + std::string(inLength, 'a') + "\r\n";
    return lines;
}

TEST(RequestFramerTest, FramesTheSameWhetherTheBytesComeAtOnceOrOneByOne) {
    const std::string next = "GET /next HTTP/1.1\r\n\r\n";
    const std::string get = "GET /game/test HTTP/1.1\r\nHost: t\r\n\r\n";
    const std::string post = "POST /user/token HTTP/1.1\r\nHost: t\r\n";
    struct Case {
        const char* Name;
        std::string Bytes;
        EState State;
        int Status;
        std::string Request;
        // Counts bytes of the input, not of Request: the chunked case takes 72 bytes after its
        // first lines but comes out shorter, with its chunks joined behind a Content-Length.
        std::size_t Consumed;
    };
    // The chunks of 0x8000 and 0x8001 bytes add up to 65537, and the refusal has to come at the
    // second size line, as none of its data follows.
    const Case cases[] = {
        {"a GET, the next request behind it", get + next, EState::Complete, 0, get, get.size()},
        {"an empty line left before it", "\r\n" + get, EState::Complete, 0, get, get.size() + 2},
        {"a length, the next request behind it", post + "Content-Length: 3\r\n\r\nabc" + next,
         EState::Complete, 0, post + "Content-Length: 3\r\n\r\nabc", post.size() + 24},
        {"chunks, extensions and a trailer come out as a length",
         post +
             "Transfer-Encoding: Chunked\r\nX-After: 1\r\n\r\n2;a=b\r\nab\r\n1\r\nc\r\n0\r\nX-T: 1\r\n\r\n" +
             next,
         EState::Complete, 0, post + "X-After: 1\r\nContent-Length: 3\r\n\r\nabc", post.size() + 72},
        {"the expectation is not handed on", post + "Expect: 100-Continue\r\nContent-Length: 1\r\n\r\na",
         EState::Complete, 0, post + "Content-Length: 1\r\n\r\na", post.size() + 44},
        {"a head not yet ended", get.substr(0, get.size() - 1), EState::NeedMore, 0, "", 0},
        {"a body not yet all there", post + "Content-Length: 3\r\n\r\nab", EState::NeedMore, 0, "", 0},
        {"chunks not yet ended", post + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n", EState::NeedMore, 0,
         "", 0},
        {"a GET with a body", "GET / HTTP/1.1\r\nContent-Length: 1\r\n\r\na", EState::Refused, 400, "", 0},
        {"a line of a CR and nothing more", "GET / HTTP/1.1\r\n\r\r\n\r\n", EState::Refused, 400, "", 0},
        {"a long line refused before it ends", "GET / HTTP/1.1\r\nX: " + std::string(8200, 'a'),
         EState::Refused, 431, "", 0},
        {"a long request line", "GET /" + std::string(8200, 'a'), EState::Refused, 414, "", 0},
        {"a head too long in all", "GET / HTTP/1.1\r\n" + LongLines(9, 4000), EState::Refused, 431, "", 0},
        {"a chunk size past any bound", post + "Transfer-Encoding: chunked\r\n\r\nffffffffffffffffff\r\n",
         EState::Refused, 413, "", 0},
        {"chunks that add up past the limit",
         post + "Transfer-Encoding: chunked\r\n\r\n8000\r\n" + std::string(0x8000, 'a') + "\r\n8001\r\n",
         EState::Refused, 413, "", 0},
        {"a chunk without its line end", post + "Transfer-Encoding: chunked\r\n\r\n1\r\nab", EState::Refused,
         400, "", 0},
        {"a trailer that is not a field", post + "Transfer-Encoding: chunked\r\n\r\n0\r\nnot a field\r\n\r\n",
         EState::Refused, 400, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const Outcome& outcome : {Whole(c.Bytes), ByteByByte(c.Bytes)}) {
            EXPECT_EQ(outcome.State, c.State);
            EXPECT_EQ(outcome.Status, c.Status);
            EXPECT_EQ(outcome.Request, c.Request);
            EXPECT_EQ(outcome.Consumed, c.Consumed);
        }
    }
}

TEST(RequestFramerTest, AsksForTheBodyOnlyWhenOneIsDueAndOnlyOnce) {
    RequestFramer withBody;
    // The head is whole but two body bytes are still due, so the client may be waiting to be asked
    // for them.
    EXPECT_EQ(withBody.Frame("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n"),
              EState::NeedMore);
    EXPECT_TRUE(withBody.ContinueDue());
    withBody.ContinueSent();
    EXPECT_FALSE(withBody.ContinueDue());
    // The buffer starts at the request line again; the two new bytes are not passed alone.
    EXPECT_EQ(withBody.Frame("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nab"),
              EState::Complete);

    RequestFramer withoutBody;
    EXPECT_EQ(withoutBody.Frame("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n"),
              EState::Complete);
    EXPECT_FALSE(withoutBody.ContinueDue());

    RequestFramer refused;
    EXPECT_EQ(refused.Frame("POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 99999999\r\n\r\n"),
              EState::Refused);
    EXPECT_FALSE(refused.ContinueDue()) << "a body that will be refused is not asked for";
}

}  // namespace
}  // namespace deepvein::tools
