/*
 * Runs the login against loopback servers with canned replies and checks its three outcomes:
 * accepted, refused and unreachable. A test builds a reply, points the game server at that port,
 * runs the login to its end, then compares the result, the alerts, the lobby builds and the save.
 * The fixture's callbacks gather these in members that last for a whole test, so the looped tests
 * clear the alert and result lists before each login. Settings must name the new port before the
 * login starts.
 */
#include "game/server/LoginHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "game/common/PlayerAlerts.h"
#include "tests/game/server/ServerTestFixture.h"

namespace deepvein::test {
namespace {

using dv::test::RawHttpServer;
using Result = LoginHelper::EResult;

// Content-Length is counted from the body, so an empty body announces 0 and the client does not
// wait for more bytes.
std::string RawAnswer(const std::string& inStatusLine, const std::string& inBody,
                      const std::string& inContentType = "application/json") {
    return "HTTP/1.1 " + inStatusLine + "\r\nContent-Type: " + inContentType +
           "\r\nContent-Length: " + std::to_string(inBody.size()) + "\r\nConnection: close\r\n\r\n" + inBody;
}

int PortOf(const std::string& inUrl) {
    return std::stoi(inUrl.substr(inUrl.rfind(':') + 1));
}

class LoginHelperTest : public LoginTest {};

TEST_F(LoginHelperTest, AnAcceptedTokenOpensTheLobbyWithTheSaveUntouched) {
    RawHttpServer raw(RawAnswer("200 OK", R"({"success":true,"user":{"id":7,"email":"ann@example.test"}})"));
    UseServer(PortOf(raw.Url("")));
    Login();
    EXPECT_EQ(LoginHelper::Instance()->LastResult(), Result::Success);
    EXPECT_EQ(LoginResults, std::vector<std::string>{"success"});
    EXPECT_EQ(LobbyBuilds, 1);
    // The lobby loads at a frame start after the routine ends; the two extra frames in Login() let
    // that happen before this check.
    EXPECT_EQ(dv::SceneManager::ActiveSceneName(), LoginHelper::LOBBY_SCENE);
    EXPECT_TRUE(Alerts.empty());
    EXPECT_EQ(OverlayTimeouts, std::vector<float>{LoginHelper::OVERLAY_TIMEOUT});
    EXPECT_EQ(OverlayReleases, 1) << "the overlay the login raised is let go";
    EXPECT_FALSE(dv::Application::IsQuitting());
    const LocalUserData user = Reloaded();
    EXPECT_EQ(user.AccessToken, "tok-saved");
    EXPECT_EQ(user.Gold, BigNumber(4321));
}

TEST_F(LoginHelperTest, ARefusedTokenIsForgottenOnDiskTheProgressStaysAndClosingTheAlertQuits) {
    // Both ways a server says no: the status, whatever the body says, and the detail code under
    // another status.
    struct Case {
        const char* Name;
        std::string Answer;
    };
    const std::vector<Case> cases = {
        {"401",
         RawAnswer("401 Unauthorized",
                   R"({"detail":{"code":"UNAUTHORIZED","message":"the token is unknown or expired"}})")},
        {"code", RawAnswer("400 Bad Request", R"({"detail":{"code":"UNAUTHORIZED","message":"expired"}})")},
        {"401 with a plain detail", RawAnswer("401 Unauthorized", R"({"detail":"Not authenticated"})")},
        {"403 with no body", RawAnswer("403 Forbidden", "")},
        {"403 as plain text", RawAnswer("403 Forbidden", "Forbidden", "text/plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case wiped the token on disk, so it is put back and saved; otherwise later
        // cases would start without one.
        Data->UpdateUserData([](LocalUserData& ioUser) { ioUser.AccessToken = "tok-saved"; });
        Data->ForceSave();
        Alerts.clear();
        LoginResults.clear();
        RawHttpServer raw(c.Answer);
        UseServer(PortOf(raw.Url("")));
        Login();
        EXPECT_EQ(LoginHelper::Instance()->LastResult(), Result::Refused);
        EXPECT_EQ(LoginResults, std::vector<std::string>{"refused"});
        ASSERT_EQ(Alerts.size(), 1u);
        EXPECT_NE(Alerts[0].find("(pi)"), std::string::npos) << Alerts[0];
        // This counter is not reset between cases, so zero here covers the earlier cases as well.
        EXPECT_EQ(LobbyBuilds, 0);
        EXPECT_FALSE(dv::Application::IsQuitting()) << "the game waits for the player to close the alert";
        const LocalUserData user = Reloaded();
        EXPECT_EQ(user.AccessToken, "") << "the forgotten token was saved, not only dropped in memory";
        EXPECT_EQ(user.Gold, BigNumber(4321));
        EXPECT_FALSE(LoginHelper::Instance()->IsAccessToken());
    }
    // Holds the callback of the last case's alert. It runs after the loop because quitting inside
    // it would break the next case's check that the game is still running.
    ASSERT_TRUE(CloseAlert);
    CloseAlert();
    EXPECT_TRUE(dv::Application::IsQuitting());
}

TEST_F(LoginHelperTest, NoAnswerOrAFaultyServerKeepsTheTokenAndTheProgress) {
    // A server that never answers (time-out), a closed port, and a server fault: none says the account is
    // gone.
    int closedPort = 0;
    {
        // Lives only in this block: its destruction frees the port, leaving a number where nothing
        // listens.
        RawHttpServer gone("");
        closedPort = PortOf(gone.Url(""));
    }
    // Both servers stay in scope until the test ends, since the cases keep only their port
    // numbers.
    RawHttpServer silent("", true);
    RawHttpServer broken(RawAnswer("500 Internal Server Error",
                                   R"({"code":"INTERNAL_SERVER_ERROR","message":"database locked"})"));
    struct Case {
        const char* Name;
        int Port;
    };
    const std::vector<Case> cases = {
        {"time-out", PortOf(silent.Url(""))},
        {"closed port", closedPort},
        {"server fault", PortOf(broken.Url(""))},
    };
    // Far below Login()'s default limit of 10 seconds, so the silent server ends as a time-out and
    // not as a hung login.
    Manager->SetTimeoutSeconds(0.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts.clear();
        LoginResults.clear();
        UseServer(c.Port);
        Login();
        EXPECT_EQ(LoginHelper::Instance()->LastResult(), Result::Unreachable);
        EXPECT_EQ(LoginResults, std::vector<std::string>{"unreachable"});
        ASSERT_EQ(Alerts.size(), 1u);
        EXPECT_NE(Alerts[0].find("(pi)"), std::string::npos);
        EXPECT_EQ(LobbyBuilds, 0);
        EXPECT_TRUE(LoginHelper::Instance()->IsAccessToken());
        const LocalUserData user = Reloaded();
        EXPECT_EQ(user.AccessToken, "tok-saved");
        EXPECT_EQ(user.Gold, BigNumber(4321));
    }
    // The log is not cleared between cases, so one check after the loop covers all three.
    EXPECT_FALSE(Logs.Contains(dv::ELogLevel::Warning, "[LoginHelper] the server refused"));
}

}  // namespace
}  // namespace deepvein::test
