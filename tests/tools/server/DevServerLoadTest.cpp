// The development server under 200 clients at once for a few seconds, a third of them slow,
// malformed, greedy or gone halfway: it stays up, every answer is the one its request asks for
// and comes within the time-outs, and its database holds exactly the acknowledged accounts.
// deepvein-server-load runs the same for longer, by hand.
#include <gtest/gtest.h>

#include "tests/tools/server/RawHttp.h"
#include "tools/server/LoadRun.h"

namespace deepvein {
namespace {

class DevServerLoadTest : public DevServerRawTest {};

TEST_F(DevServerLoadTest, TwoHundredClientsSlowOrBrokenLeaveItUpRightAndIntact) {
    tools::LoadOptions options;
    options.Clients = 200;
    options.Seconds = 3;
    options.RequestSeconds = 2;
    tools::LoadReport report;
    {
        auto server = Start({"--request-seconds", "2"});
        ASSERT_GT(server->Port(), 0);
        report = tools::RunLoad(options, *server);
        EXPECT_TRUE(tools::Answers(server->Port())) << "the server is down after the run";
    }
    std::vector<std::string> problems;
    const std::string figures =
        tools::Describe(report, tools::CheckDatabase(Database().string(), options.Tag), problems);
    EXPECT_EQ(report.WrongAnswers, 0) << figures;
    EXPECT_TRUE(problems.empty()) << figures << problems.front();
    // Each kind of client had its turn and was answered as it should be.
    for (const int status : {200, 201, 400, 405, 408, 413, 431})
        EXPECT_GT(report.Answers[status], 0) << status << "\n" << figures;
    EXPECT_GT(report.Vanished, 0);
    EXPECT_FALSE(report.Acknowledged.empty());
    EXPECT_FALSE(report.MustNotExist.empty());
}

}  // namespace
}  // namespace deepvein
