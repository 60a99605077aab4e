// Loading the shipped static data document the way the start sequence does: read the
// file, restore the bzip2 header, decompress, parse the JSON text, fill the tables.
// The document is the one the build packs (shipped/package_statics_converted.json beside
// the bench folder, or the folder named by DEEPVEIN_SHIPPED_DIR).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/GameProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/assets/Bzip2Extention.h"
#include "game/statics/GSStatics.h"

namespace {

using namespace deepvein;

constexpr const char* FILE_NAME = "package_statics_converted.json";

std::string ShippedFolder() {
    if (const char* folder = std::getenv("DEEPVEIN_SHIPPED_DIR")) return folder;
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "shipped").string();
}

std::vector<std::uint8_t> ReadShipped() {
    dv::NativeFileSystem files(false);
    auto bytes = files.Read(ShippedFolder(), FILE_NAME);
    if (!bytes) throw std::runtime_error(std::string("no ") + FILE_NAME + " in " + ShippedFolder());
    return std::move(*bytes);
}

std::string Decompress(std::vector<std::uint8_t> inBytes) {
    const std::uint8_t header[] = {0x42, 0x5A, 0x68, 0x39};
    std::copy(std::begin(header), std::end(header), inBytes.begin());
    const auto text = Bzip2Extention::Decompress(inBytes, 0, inBytes.size());
    return {text.begin(), text.end()};
}

void ParseTables(const Json& inDocument) {
    auto* statics = dv::SceneObject::Create("bench")->AddComponent<GSStatics>();
    bool done = false;
    statics->Parse(inDocument, true, [&done] { done = true; });
    if (!done) throw std::runtime_error("the document did not parse");
    benchmark::DoNotOptimize(statics->ShaftUpgrades.size());
    dv::SceneObject::Destroy(statics->Owner());
}

void Sizes(benchmark::State& ioState, std::size_t inCompressed, std::size_t inRaw) {
    ioState.counters["compressed_bytes"] = static_cast<double>(inCompressed);
    ioState.counters["json_bytes"] = static_cast<double>(inRaw);
}

void BM_StaticsDecompress(benchmark::State& ioState) {
    const auto bytes = ReadShipped();
    std::size_t raw = 0;
    for (auto _ : ioState) raw = Decompress(bytes).size();
    Sizes(ioState, bytes.size(), raw);
}
BENCHMARK(BM_StaticsDecompress)->Unit(benchmark::kMillisecond);

void BM_StaticsJsonParse(benchmark::State& ioState) {
    const std::string text = Decompress(ReadShipped());
    for (auto _ : ioState) benchmark::DoNotOptimize(Json::parse(text));
}
BENCHMARK(BM_StaticsJsonParse)->Unit(benchmark::kMillisecond);

void BM_StaticsTables(benchmark::State& ioState) {
    dv::Engine engine;
    const Json document = Json::parse(Decompress(ReadShipped()));
    for (auto _ : ioState) {
        ParseTables(document);
        engine.Frame();  // deferred destroys
    }
}
BENCHMARK(BM_StaticsTables)->Unit(benchmark::kMillisecond);

// Everything the loader does, file read included.
void BM_StaticsFullLoad(benchmark::State& ioState) {
    dv::Engine engine;
    std::size_t compressed = 0;
    std::size_t raw = 0;
    for (auto _ : ioState) {
        auto bytes = ReadShipped();
        compressed = bytes.size();
        const std::string text = Decompress(std::move(bytes));
        raw = text.size();
        ParseTables(Json::parse(text));
        engine.Frame();
    }
    Sizes(ioState, compressed, raw);
}
BENCHMARK(BM_StaticsFullLoad)->Unit(benchmark::kMillisecond);

}  // namespace

DEEPVEIN_BENCHMARK_MAIN();
