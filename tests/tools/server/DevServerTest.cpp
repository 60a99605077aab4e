/*
 * Runs the game's API client against a real development server process and checks what the client
 * keeps from the answers: the outcome, the error object, the access token and the last answer's
 * text. A test starts a server on the fixture's database file, points the client at its port and
 * makes its calls through Call, which turns a callback into a return value. Order matters within a
 * test, because accounts stay in the database and the token stays in the client from one call to
 * the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/server/GSApi.h"
#include "game/server/GSDatas.h"
#include "tests/game/server/ServerTestFixture.h"
#include "tools/server/DevServerProcess.h"

namespace deepvein::test {
namespace {

using Code = ErrorMsgs::ErrorCodeType;

class DevServerTest : public ServerTest {
protected:
    DevServerTest() {
        // Process id and test name keep tests running side by side off each other's files.
        _database = std::filesystem::temp_directory_path() /
                    ("deepvein_devserver_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(_database);
    }
    ~DevServerTest() override { std::filesystem::remove(_database); }

    // Runs one call to its end; gives the outcome its callback received (exactly once).
    bool Call(const std::function<void(GSCallback)>& inCall) {
        // These keep their first values when the time runs out, so a call that never answers fails
        // the check below and also returns false.
        int calls = 0;
        bool outcome = false;
        inCall([&](bool inSuccess) {
            ++calls;
            outcome = inSuccess;
        });
        EXPECT_TRUE(RunUntil([&] { return calls > 0; }, 20));
        // Two more frames let a second callback show itself; without them the count below could be
        // read too early.
        Frames(2);
        EXPECT_EQ(calls, 1);
        return outcome;
    }

    std::string Database() const { return _database.string(); }

private:
    std::filesystem::path _database;
};

TEST_F(DevServerTest, RegisterTokenAndMeRoundTrip) {
    DevServerProcess server(DEEPVEIN_SERVER_EXE, Database());
    ASSERT_GT(server.Port(), 0) << "the development server did not start";
    UseServer(server.Port());
    GSApi* api = GSApi::Instance();
    // Unescaped in a form body, this address would end at the "&" and leave a second field "role";
    // the login as "ann" below would then find an account.
    const std::string email = "ann&role=admin@example.test";
    const std::string password = "correct horse battery";

    EXPECT_TRUE(Call([&](GSCallback inCb) { api->Test(std::move(inCb)); }));
    EXPECT_GT(GSDatas::Instance()->LatestServerTime, 1.6e9);

    EXPECT_TRUE(Call([&](GSCallback inCb) { api->UserRegister(std::move(inCb), email, password); }));
    EXPECT_TRUE(GSDatas::Instance()->Success);
    EXPECT_FALSE(Call([&](GSCallback inCb) { api->UserRegister(std::move(inCb), email, password); }));
    EXPECT_EQ(Manager->LastErrorMsgs.DetailCodeType, Code::USER_ALREADY_EXISTS);
    EXPECT_EQ(Manager->LastErrorMsgs.ResponseCode, 409);

    // This has to come before the first good login, since the client keeps the token from then on.
    EXPECT_FALSE(Call([&](GSCallback inCb) { api->UserMe(std::move(inCb)); })) << "no token yet";
    EXPECT_EQ(Manager->LastErrorMsgs.DetailCodeType, Code::UNAUTHORIZED);

    EXPECT_FALSE(Call([&](GSCallback inCb) { api->UserToken(std::move(inCb), email, "wrong password"); }));
    EXPECT_EQ(Manager->LastErrorMsgs.DetailCodeType, Code::INVALID_CREDENTIALS);
    EXPECT_FALSE(LoginHelper::Instance()->IsAccessToken());
    EXPECT_FALSE(Call([&](GSCallback inCb) { api->UserToken(std::move(inCb), "ann", password); }))
        << "the name with \"&\" must not match a shorter account";

    EXPECT_TRUE(Call([&](GSCallback inCb) { api->UserToken(std::move(inCb), email, password); }));
    ASSERT_TRUE(LoginHelper::Instance()->IsAccessToken());
    EXPECT_EQ(LoginHelper::Instance()->GetAccessToken().size(), 64u);

    EXPECT_TRUE(Call([&](GSCallback inCb) { api->UserMe(std::move(inCb)); }));
    // In spite of its name, this text is the body of the answer.
    const auto me = nlohmann::json::parse(Manager->GetLastRequestText());
    EXPECT_EQ(me["user"]["email"], email);
    EXPECT_TRUE(me["success"].get<bool>());

    EXPECT_TRUE(Call([&](GSCallback inCb) { api->UserList(std::move(inCb)); }));
    // One user, as the refused second registration added none.
    EXPECT_EQ(nlohmann::json::parse(Manager->GetLastRequestText())["users"].size(), 1u);
}

TEST_F(DevServerTest, AccountsOutliveARestartAndGzipAnswersParse) {
    const std::string email = "bo@example.test";
    const std::string password = "long enough secret";
    {
        // The inner scope ends the first server before the next one opens the same file, so the
        // login below can rest only on what was stored there.
        DevServerProcess server(DEEPVEIN_SERVER_EXE, Database());
        ASSERT_GT(server.Port(), 0);
        UseServer(server.Port());
        ASSERT_TRUE(Call(
            [&](GSCallback inCb) { GSApi::Instance()->UserRegister(std::move(inCb), email, password); }));
    }
    DevServerProcess gzipServer(DEEPVEIN_SERVER_EXE, Database(), true);
    ASSERT_GT(gzipServer.Port(), 0);
    UseServer(gzipServer.Port());
    EXPECT_TRUE(
        Call([&](GSCallback inCb) { GSApi::Instance()->UserToken(std::move(inCb), email, password); }));
    EXPECT_TRUE(LoginHelper::Instance()->IsAccessToken());
    EXPECT_TRUE(Call([&](GSCallback inCb) { GSApi::Instance()->UserMe(std::move(inCb)); }));
    EXPECT_TRUE(GSDatas::Instance()->Success);

    // Error answers come compressed too, and still fill in the error object.
    EXPECT_FALSE(
        Call([&](GSCallback inCb) { GSApi::Instance()->UserRegister(std::move(inCb), email, password); }));
    // Success was true a moment ago, so the compressed error answer must have overwritten it.
    EXPECT_FALSE(GSDatas::Instance()->Success);
    EXPECT_EQ(Manager->LastErrorMsgs.DetailCodeType, Code::USER_ALREADY_EXISTS);
    EXPECT_EQ(Manager->LastErrorMsgs.ResponseCode, 409);
    EXPECT_EQ(nlohmann::json::parse(Manager->GetLastRequestText())["detail"]["code"], "USER_ALREADY_EXISTS");
}

}  // namespace
}  // namespace deepvein::test
