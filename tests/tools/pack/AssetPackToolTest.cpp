// The content pack layout and the tool that makes packs from files.
#include "tools/pack/AssetPackTool.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/data/DataTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace deepvein {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view inText) {
    return {inText.begin(), inText.end()};
}

TEST(AssetPackFormatTest, EntriesComeBackAsWrittenWithEmptyAndBinaryData) {
    std::vector<AssetPackEntry> entries{
        {"theme.wav", {0, 255, 1, 0, 7}}, {"empty.json", {}}, {"page.png", Bytes("PNG")}};
    const std::vector<AssetPackEntry> back = AssetPackFormat::Read(AssetPackFormat::Write(entries));
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back[i].Name, entries[i].Name);
        EXPECT_EQ(back[i].Bytes, entries[i].Bytes);
    }
    AssetPack pack(back);
    EXPECT_EQ(pack.Find("theme", AssetExtension::WAV), &pack.Entries()[0]);
    EXPECT_EQ(pack.Find("theme.wav", AssetExtension::WAV), &pack.Entries()[0]);
    EXPECT_EQ(pack.Find("theme", AssetExtension::JSON), nullptr);
    EXPECT_EQ(pack.Find("them", AssetExtension::WAV), nullptr);
}

TEST(AssetPackFormatTest, DamagedPacksAreRefusedWithWhatIsWrong) {
    const std::vector<std::uint8_t> good =
        AssetPackFormat::Write({{"a.json", Bytes("{}")}, {"b.wav", Bytes("RIFF")}});
    struct Case {
        const char* What;
        std::vector<std::uint8_t> Pack;
        const char* Message;
    };
    auto cut = [&](std::size_t n) {
        return std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    auto withVersion = good;
    withVersion[4] = 2;
    auto trailing = good;
    trailing.push_back(0);
    auto hugeLength = good;
    hugeLength[12 + 2 + 6] = 0xFF;  // the first entry's data length
    for (const Case& c :
         {Case{"empty", {}, "inside the magic"}, Case{"other magic", Bytes("RIFF0000"), "no DVPK magic"},
          Case{"newer version", withVersion, "version 2"}, Case{"cut in a name", cut(16), "entry name"},
          Case{"cut in data", cut(good.size() - 1), "data of an entry"},
          Case{"bytes after the end", trailing, "after its last entry"},
          Case{"a length past the end", hugeLength, "data of an entry"}}) {
        SCOPED_TRACE(c.What);
        try {
            AssetPackFormat::Read(c.Pack);
            ADD_FAILURE() << "read";
        } catch (const AssetPackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(AssetPackFormat::Write({{"a.json", {}}, {"a.json", {}}}), AssetPackError);
    EXPECT_THROW(AssetPackFormat::Write({{"", {}}}), AssetPackError);
}

// The scratch folder installs its file service in an engine.
class AssetPackToolTest : public dv::test::EngineTest {};

TEST_F(AssetPackToolTest, PacksFilesByTheirNamesAndRefusesWhatAPackCannotHold) {
    test::ScratchDataFolder folder;
    auto write = [&](const std::string& inName, std::string_view inText) {
        std::ofstream(folder.File(inName), std::ios::binary) << inText;
        return std::filesystem::path(folder.File(inName));
    };
    const auto wav = write("theme.wav", "RIFF-data");
    const auto json = write("pages.json", "[1,2]");
    const std::filesystem::path out = folder.File("out/music.pack");
    AssetPackTool::WritePack(out, {wav, json});
    std::ifstream in(out, std::ios::binary);
    const std::vector<AssetPackEntry> entries =
        AssetPackFormat::Read({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Name, "theme.wav");
    EXPECT_EQ(entries[0].Bytes, Bytes("RIFF-data"));
    EXPECT_EQ(entries[1].Name, "pages.json");
    EXPECT_FALSE(std::filesystem::exists(out.string() + ".part"));

    const auto text = write("notes.txt", "x");
    struct Case {
        std::vector<std::filesystem::path> Files;
        const char* Message;
    };
    for (const Case& c : {Case{{text}, "not a kind"}, Case{{folder.File("gone.wav")}, "cannot be read"},
                          Case{{wav, wav}, "named twice"}}) {
        try {
            AssetPackTool::WritePack(folder.File("bad.pack"), c.Files);
            ADD_FAILURE() << c.Message;
        } catch (const AssetPackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
        EXPECT_FALSE(std::filesystem::exists(folder.File("bad.pack")));
    }
}

}  // namespace
}  // namespace deepvein
