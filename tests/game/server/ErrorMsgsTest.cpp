/*
 * Checks how a failed server answer becomes the error object that callers read. SetError maps the
 * code text to an enumeration member and parses an optional period, and Clear resets the object
 * apart from that period. ProcessResponse picks the code and the message out of a response body
 * and passes them on, or leaves the object cleared when the body has no usable error.
 */
#include "game/server/ErrorMsgs.h"

#include <gtest/gtest.h>

#include "game/server/GSRequestManager.h"
#include "tests/game/server/ServerTestFixture.h"

namespace deepvein::test {
namespace {

using Code = ErrorMsgs::ErrorCodeType;

TEST(ErrorMsgsTest, CodesMapToMembersByExactName) {
    // The match is case-sensitive, so "unauthorized" finds nothing. Three spellings of the
    // internal error share one member.
    const std::vector<std::pair<std::string, Code>> cases = {
        {"INTERNAL_SERVER_ERROR", Code::ERROR}, {"ERROR", Code::ERROR},
        {"Internal Server Error", Code::ERROR}, {"UNAUTHORIZED", Code::UNAUTHORIZED},
        {"unauthorized", Code::NONE},           {"", Code::NONE},
    };
    for (const auto& [code, expected] : cases) {
        dv::LogCapture logs;
        ErrorMsgs error;
        error.SetError(EServerMethod::USER_ME, 401, code, "why");
        EXPECT_EQ(error.DetailCodeType, expected) << code;
        EXPECT_EQ(error.DetailCode, code);
        EXPECT_EQ(error.DetailMessage, "why");
        EXPECT_EQ(error.Api, EServerMethod::USER_ME);
        EXPECT_EQ(error.ResponseCode, 401);
        // Compares two truths: the error line must be written for a code that maps to NONE and
        // must be absent for a known one.
        EXPECT_EQ(logs.Contains(dv::ELogLevel::Error, "[ErrorMsgs.SetError] DetailCode: " + code),
                  expected == Code::NONE)
            << code;
    }
}

TEST(ErrorMsgsTest, PeriodBoundsParseEachOnItsOwnAndClearKeepsThem) {
    ErrorMsgs error;
    EXPECT_EQ(error.DetailStart, DateTime{});
    error.SetError(EServerMethod::USER_ME, 403, "ERROR", "m", "1700000000", "1700000060.5");
    EXPECT_EQ(error.DetailStart, TimeManager::GetTimeFromUnixTimeStamp(1700000000, false));
    EXPECT_EQ(error.DetailEnd, TimeManager::GetTimeFromUnixTimeStamp(1700000060.5, false));

    // The start is stored before the end is parsed, so a bad end still leaves the new start in
    // place beside the old end.
    error.SetError(EServerMethod::USER_ME, 403, "ERROR", "m", "1800000000", "soon");
    EXPECT_EQ(error.DetailStart, TimeManager::GetTimeFromUnixTimeStamp(1800000000, false));
    EXPECT_EQ(error.DetailEnd, TimeManager::GetTimeFromUnixTimeStamp(1700000060.5, false))
        << "a bad end is skipped";
    // The end is valid here but is not taken, because parsing stops at the bad start.
    error.SetError(EServerMethod::USER_ME, 403, "ERROR", "m", "12x", "1900000000");
    EXPECT_EQ(error.DetailStart, TimeManager::GetTimeFromUnixTimeStamp(1800000000, false));
    EXPECT_EQ(error.DetailEnd, TimeManager::GetTimeFromUnixTimeStamp(1700000060.5, false))
        << "a bad start stops the step";

    error.Clear();
    EXPECT_EQ(error.Api, EServerMethod::NONE);
    EXPECT_EQ(error.ResponseCode, 0);
    EXPECT_EQ(error.DetailCodeType, Code::NONE);
    EXPECT_TRUE(error.DetailCode.empty());
    EXPECT_TRUE(error.DetailMessage.empty());
    EXPECT_EQ(error.DetailStart, TimeManager::GetTimeFromUnixTimeStamp(1800000000, false));
}

class ProcessResponseTest : public ServerTest {};

TEST_F(ProcessResponseTest, ReadsTheErrorObjectInItsForms) {
    struct Case {
        std::string Body;
        std::string Code;
        std::string Message;
        std::int64_t Status;  // 0 when nothing is recorded
    };
    // An object under "detail" is read first, else the top level. Values that are not strings are
    // written out as JSON, so 5 becomes "5". The message "Internal failure" replaces code X, and a
    // bare internal error gives the whole body as both code and message. A code without a message
    // records nothing.
    const std::vector<Case> cases = {
        {R"({"detail":{"code":"NOT_FOUND","message":"gone"}})", "NOT_FOUND", "gone", 404},
        {R"({"detail":{"code":5,"message":null}})", "5", "null", 404},
        {R"({"code":"ERROR","message":"closed","start":"1700000000","end":1700000100})", "ERROR", "closed",
         404},
        {R"({"code":"ERROR","message":"plain"})", "ERROR", "plain", 404},
        {R"({"code":"X","message":"Internal failure"})", "INTERNAL_SERVER_ERROR", "Internal failure", 404},
        {R"({"error":"Internal Server Error"})", R"({"error":"Internal Server Error"})",
         R"({"error":"Internal Server Error"})", 404},
        {R"({"detail":"just text"})", "", "", 0},
        {R"({"code":"ERROR"})", "", "", 0},
        {"not json", "", "", 0},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        // Fills in an old error first, so the cases with status 0 prove that it is cleared and not
        // left over from an earlier request.
        Manager->LastErrorMsgs.SetError(EServerMethod::GAME_TEST, 418, "stale", "stale");
        Manager->ProcessResponse(EServerMethod::USER_LIST, 404, c.Body);
        const ErrorMsgs& e = Manager->LastErrorMsgs;
        EXPECT_EQ(e.DetailCode, c.Code) << c.Body;
        EXPECT_EQ(e.DetailMessage, c.Message) << c.Body;
        EXPECT_EQ(e.ResponseCode, c.Status) << c.Body;
        EXPECT_EQ(e.Api, c.Status ? EServerMethod::USER_LIST : EServerMethod::NONE) << c.Body;
    }
    // The end arrives as a number and the start as a string; both forms must be read.
    Manager->ProcessResponse(EServerMethod::USER_LIST, 403,
                             R"({"code":"ERROR","message":"closed","start":"1700000000","end":1700000100})");
    EXPECT_EQ(Manager->LastErrorMsgs.DetailEnd, TimeManager::GetTimeFromUnixTimeStamp(1700000100, false));
}

}  // namespace
}  // namespace deepvein::test
