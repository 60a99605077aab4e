// Load of the server request pipeline: 2000 calls queued in one burst against the
// development server (started here as a child process on a free loopback port).
// Reports the callbacks, the most calls ever in flight and the frame times while
// they run. Set DEEPVEIN_SERVER_EXE to the server binary if it is not beside the
// build's tools/server folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "bench/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "game/common/BuildSettings.h"
#include "game/server/GSApi.h"
#include "game/server/GSRequestManager.h"
#include "tools/server/DevServerProcess.h"

namespace {

// CPU time of this thread: a frame's own work, without the time the machine gave to others.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int REQUESTS = 2000;
constexpr double WALL_LIMIT_SECONDS = 120;

std::string ServerExecutable() {
    if (const char* env = std::getenv("DEEPVEIN_SERVER_EXE")) return env;
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "tools" / "server" / "deepvein-server").string();
}

void BM_BurstOf2000Calls(benchmark::State& state) {
    const auto database =
        std::filesystem::temp_directory_path() / ("deepvein_load_" + std::to_string(::getpid()) + ".db");
    for (auto _ : state) {
        std::filesystem::remove(database);
        deepvein::DevServerProcess server(ServerExecutable(), database.string());
        if (server.Port() <= 0) {
            state.SkipWithError("the development server did not start");
            break;
        }
        dv::ApplicationInfo info;
        info.DeviceUniqueIdentifier = "load-bench";
        dv::Application::Configure(info);
        deepvein::BuildSettings::Load(
            R"({"_deploy":"TEST","_serverUrlDataArr":["127.0.0.1:)" + std::to_string(server.Port()) +
            R"(","","",""],"_webSocketUrlDataArr":["","","",""],"_staticDataUrlDataArr":["","","",""],"_gameUrlDataArr":["","","",""]})");

        dv::Engine engine(std::make_unique<dv::RealClock>());
        dv::CurlWebRequestService service;
        dv::WebRequests::SetService(&service);
        auto* manager = deepvein::GSRequestManager::Instance();
        manager->Initialize();

        int callbacks = 0, successes = 0;
        std::size_t maxInFlight = 0;
        const auto burstStart = std::chrono::steady_clock::now();
        for (int i = 0; i < REQUESTS; ++i)
            deepvein::GSApi::Instance()->Test([&](bool inSuccess) {
                ++callbacks;
                successes += inSuccess ? 1 : 0;
            });
        const double burstMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - burstStart).count();
        maxInFlight = std::max({maxInFlight, service.ActiveCount(), manager->ActiveCount()});

        std::vector<double> frameMs, frameCpuMs;
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::duration<double>(WALL_LIMIT_SECONDS);
        while ((callbacks < REQUESTS || manager->QueuedCount() + manager->ActiveCount() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            service.WaitForActivity(2);
            const auto frameStart = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            engine.Frame();
            frameCpuMs.push_back(ThreadCpuMs() - cpuStart);
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart)
                    .count());
            maxInFlight = std::max({maxInFlight, service.ActiveCount(), manager->ActiveCount()});
            server.Drain();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.Frame();  // lets the dispatchers hand their objects back

        std::sort(frameMs.begin(), frameMs.end());
        std::sort(frameCpuMs.begin(), frameCpuMs.end());
        auto pct = [](const std::vector<double>& inSorted, double inP) {
            return inSorted.empty() ? 0.0
                                    : inSorted[std::min(inSorted.size() - 1,
                                                        static_cast<std::size_t>(inP * inSorted.size()))];
        };
        double sum = 0;
        for (double ms : frameMs) sum += ms;
        state.counters["callbacks"] = callbacks;
        state.counters["successes"] = successes;
        state.counters["max_in_flight"] = static_cast<double>(maxInFlight);
        state.counters["frames"] = static_cast<double>(frameMs.size());
        state.counters["burst_ms"] = burstMs;
        state.counters["frame_ms_mean"] = frameMs.empty() ? 0 : sum / static_cast<double>(frameMs.size());
        state.counters["frame_ms_p99"] = pct(frameMs, 0.99);
        state.counters["frame_ms_max"] = frameMs.empty() ? 0 : frameMs.back();
        state.counters["frames_over_1ms"] = static_cast<double>(
            std::count_if(frameMs.begin(), frameMs.end(), [](double inMs) { return inMs >= 1.0; }));
        state.counters["frame_cpu_ms_p99"] = pct(frameCpuMs, 0.99);
        state.counters["frame_cpu_ms_max"] = frameCpuMs.empty() ? 0 : frameCpuMs.back();
        state.counters["frames_over_1ms"] = static_cast<double>(
            std::count_if(frameMs.begin(), frameMs.end(), [](double inMs) { return inMs >= 1.0; }));
        state.counters["calls_per_s"] = callbacks / std::max(seconds, 1e-9);

        dv::WebRequests::SetService(nullptr);
        deepvein::BuildSettings::Unload();
    }
    std::filesystem::remove(database);
}
BENCHMARK(BM_BurstOf2000Calls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
