// The music tracks read from their content pack through the asset loader.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/SoundEngine.h"
#include "engine/core/Application.h"
#include "engine/core/Trace.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "game/assets/AssetLoader.h"
#include "game/sound/SoundManager.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

// The file names link the bank to the pack: a pack entry called a.wav becomes the sound data of
// event:/BGM/a. The effect is in no pack, so it shows that loading the music leaves other events
// alone.
constexpr const char* BANK = R"({
  "buses": ["bus:/BGM", "bus:/SFX"],
  "events": {
    "event:/BGM/a": {"file": "a.wav", "bus": "bus:/BGM", "loop": true},
    "event:/BGM/b": {"file": "b.wav", "bus": "bus:/BGM", "loop": true},
    "event:/SFX/x": {"file": "x.wav", "bus": "bus:/SFX", "length": 0.05}
  }
})";

// A PCM WAV of inSeconds at 8000 bytes a second.
std::vector<std::uint8_t> Wav(float inSeconds) {
    // One channel of 8-bit samples at 8000 a second takes one byte per sample, so 2 seconds make
    // 16000 bytes of data.
    const auto data = static_cast<std::uint32_t>(inSeconds * 8000);
    std::vector<std::uint8_t> out;
    // Copies exactly four characters without the terminating zero, so the names passed in must
    // have at least four.
    auto text = [&](const char* inText) { out.insert(out.end(), inText, inText + 4); };
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on any host.
    auto u32 = [&](std::uint32_t inV) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(inV >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t inV) {
        out.push_back(static_cast<std::uint8_t>(inV));
        out.push_back(static_cast<std::uint8_t>(inV >> 8));
    };
    text("RIFF");
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and
    // 8 of the data header make 36, plus the samples.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    // Format 1 is plain PCM; the next field is the number of channels.
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second, the same as the sample rate because a sample frame is one byte, which the
    // next field states.
    u32(8000);
    u16(1);
    u16(8);
    text("data");
    u32(data);
    // 8-bit WAV samples are unsigned, so 128 is the middle line and the sound is silent.
    out.resize(out.size() + data, 128);
    return out;
}

class MusicPackTest : public dv::test::EngineTest {
protected:
    MusicPackTest() : EngineTest(0.1) {
        dv::ApplicationInfo info;
        info.ShippedDataPath = Folder.File("shipped");
        info.PersistentDataPath = Folder.File("data");
        dv::Application::Configure(info);
        dv::WebRequests::SetService(&Service);
        Engine().SetBackend(std::make_unique<dv::NullSoundBackend>());
        EXPECT_TRUE(Engine().LoadBank(BANK));
        // Keeps just the "what" of asset events, so a test can compare the loader's steps as a
        // plain list.
        dv::Trace::SetSink([this](const nlohmann::ordered_json& inEvent) {
            if (inEvent["event"] == "asset") Traced.push_back(inEvent["what"].get<std::string>());
        });
    }
    // The sink captures this fixture and Service is one of its members, so both must be unhooked
    // before they are destroyed.
    ~MusicPackTest() override {
        dv::Trace::SetSink(nullptr);
        Engine().SetBackend(nullptr);
        dv::WebRequests::SetService(nullptr);
        dv::Application::Configure({});
    }
    static dv::SoundEngine& Engine() { return dv::SoundEngine::Get(); }
    // Writes the pack below the shipped data path. Only the packs folder is created, so MUSIC_PACK
    // has to name a file inside it. The stream is a temporary that closes at the end of its
    // statement, so the file is complete when this returns.
    void ShipPack(const std::vector<AssetPackEntry>& inTracks) {
        std::filesystem::create_directories(Folder.File("shipped/packs"));
        const auto bytes = AssetPackFormat::Write(inTracks);
        std::ofstream(Folder.File("shipped/") + SoundManager::MUSIC_PACK, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    test::ScratchDataFolder Folder;
    dv::CurlWebRequestService Service;
    std::vector<std::string> Traced;
};

TEST_F(MusicPackTest, TheFirstTrackFetchesThePackAndEveryTrackThenPlaysFromIt) {
    ShipPack({{"a.wav", Wav(2)}, {"b.wav", Wav(3)}});
    SoundManager* manager = SoundManager::Instance();
    manager->Initialize();
    manager->PlayBGM("a");
    EXPECT_FALSE(Engine().HasEventData("event:/BGM/a"));  // the first fetch takes a frame or so
    // Track a was asked for, but the wait is for b: one fetch brings the sounds of the whole pack.
    ASSERT_TRUE(
        dv::test::RunFramesUntil(*TheEngine, Service, [] { return Engine().HasEventData("event:/BGM/b"); }));
    EXPECT_TRUE(Engine().HasEventData("event:/BGM/a"));
    EXPECT_FALSE(Engine().HasEventData("event:/SFX/x"));
    // Only b was written with 3 seconds, so the length shows that its data came from its own
    // entry.
    EXPECT_FLOAT_EQ(Engine().GetEvent("event:/BGM/b").Length(), 3);
    // The sound engine holds its copies, so the pack left the loader's memory; its cache file stays.
    AssetLoader* loader = GameAssetLoader::Instance();
    EXPECT_FALSE(loader->IsCached(SoundManager::MusicPackUrl()));
    EXPECT_TRUE(loader->HasAssetBundle(SoundManager::MusicPackUrl()));
    // One download and one load served both tracks.
    EXPECT_EQ(Traced, (std::vector<std::string>{"downloaded", "loaded", "unloaded"}));
}

TEST_F(MusicPackTest, ACachedPackIsReadAtOnceSoTheFirstTrackPlaysFromIt) {
    ShipPack({{"a.wav", Wav(1)}, {"b.wav", {'n', 'o', 't'}}});
    // Puts the pack into the loader's cache beforehand, so PlayBGM needs no fetch and a has its
    // data with no frame run in between. The three bytes of b spell "not", which is no WAV header.
    GameAssetLoader::Instance()->SaveFile(
        SoundManager::MusicPackUrl(),
        AssetPackFormat::Write({{"a.wav", Wav(1)}, {"b.wav", {'n', 'o', 't'}}}));
    SoundManager* manager = SoundManager::Instance();
    manager->Initialize();
    manager->PlayBGM("a");
    EXPECT_TRUE(Engine().HasEventData("event:/BGM/a"));
    // A track in the pack that is no sound keeps playing from its file, and says why.
    EXPECT_FALSE(Engine().HasEventData("event:/BGM/b"));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "the sound of event:/BGM/b is no WAV"));
    EXPECT_EQ(manager->CurrentBGMPath(), "event:/BGM/a");
}

TEST_F(MusicPackTest, WithoutAShippedPackTheTracksKeepTheirFiles) {
    SoundManager* manager = SoundManager::Instance();
    manager->Initialize();
    manager->PlayBGM("a");
    // Leaves a fetch time to show itself; the empty trace below means that nothing was downloaded
    // or loaded.
    Frames(5);
    EXPECT_FALSE(Engine().HasEventData("event:/BGM/a"));
    EXPECT_EQ(manager->CurrentBGMPath(), "event:/BGM/a");
    EXPECT_TRUE(Traced.empty());
}

}  // namespace
}  // namespace deepvein
