/*
 * Loads bzip2-packed JSON documents through StaticsHelper and checks where the load ends: the
 * tables filled, an error caught, an alert shown, lines logged. A test writes its bytes into a
 * scratch folder, starts the load as a routine on a host component, and runs frames until the
 * routine finishes or a popup appears. The fixture points the data path at that folder and
 * installs the web service first, so a document has to be written before the load or the
 * read-ahead that is to see it. The last two tests compare a decode started ahead on a worker with
 * one made on the spot.
 */
#include "game/statics/StaticsHelper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <span>

#include "engine/core/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/native/CurlWebRequestService.h"
#include "engine/platform/native/NativeFileSystem.h"
#include "game/assets/Bzip2Extention.h"
#include "game/statics/GSStatics.h"
#include "game/ui/LoadingManager.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/game/data/DataTestSupport.h"
#include "tests/game/ui/PopupFixture.h"

namespace deepvein::test {
namespace {

// The value 7200 lies inside the accepted 0 to 86400 seconds and differs from the fallbacks "0"
// and "none" that the tests pass to GetSystemValue, so reading it back proves that the row reached
// the tables.
constexpr const char* VALID =
    R"({"data":{"systems":{"version":3,"data":[{"key":"offline_max_seconds","value":"7200"}]}}})";

// The text is copied into unsigned bytes because the compressor takes a span of them, and the copy
// has to live until the call returns.
std::vector<std::uint8_t> Packed(const std::string& inJson) {
    const std::vector<std::uint8_t> text(inJson.begin(), inJson.end());
    return Bzip2Extention::Compress(std::span<const std::uint8_t>(text), 0, text.size());
}

// A document of one upgrade table whose one row has the given members.
std::vector<std::uint8_t> Upgrade(const std::string& inTable, const std::string& inMembers) {
    // inMembers is pasted in raw after the id, so it must be one or more JSON members without a
    // leading or trailing comma. Upgrade("warehouse_upgrade", "cnt":"1000") becomes
    // {"data":{"warehouse_upgrade":{"data":[{"id":"a","cnt":"1000"}]}}}.
    return Packed(R"({"data":{")" + inTable + R"(":{"data":[{"id":"a",)" + inMembers + "}]}}}");
}

// The argument lands between JSON quotes, so 1e300 and two hours both leave a well-formed document
// and fail at the check of the value, not at the parsing.
std::vector<std::uint8_t> Systems(const std::string& inOfflineMaxSeconds) {
    return Packed(R"({"data":{"systems":{"data":[{"key":"offline_max_seconds","value":")" +
                  inOfflineMaxSeconds + R"("}]}}})");
}

// Runs the load and records how it ended.
class LoadHost : public dv::Component {
public:
    // Both ways a load can end, a normal return and a StaticsLoadError, reach the line that sets
    // Done. A load that stays suspended does not, which is how the missing-file test recognises a
    // start that is still waiting. Both pointers are used after the await, so the objects must
    // outlive the routine.
    static dv::Routine Co_Run(StaticsHelper* inHelper, LoadHost* inHost) {
        try {
            co_await inHelper->Co_Load();
        } catch (const StaticsLoadError& e) {
            // The message is copied into a string because the text behind what() goes away with
            // the exception.
            inHost->Error = e.what();
        }
        inHost->Done = true;
    }
    // Both fields keep their values between runs, so a test that loads more than once must reset
    // them first; a Done left true would end the wait in Load at once.
    bool Done = false;
    std::string Error;
};

// Adds a scratch data folder, a web service, the helper under test and a host for its routine to
// the popup fixture.
class StaticsHelperTest : public PopupTest {
protected:
    StaticsHelperTest() {
        dv::ApplicationInfo info;
        info.ShippedDataPath = Folder.Path;
        dv::Application::Configure(info);
        dv::WebRequests::SetService(&Service);
        Helper = dv::SceneObject::Create("Statics Helper")->AddComponent<StaticsHelper>();
        Host = dv::SceneObject::Create("Host")->AddComponent<LoadHost>();
    }
    ~StaticsHelperTest() override {
        // The service is a member of this fixture and is destroyed after this body, so the global
        // pointer to it has to be cleared here, while the object still exists.
        dv::WebRequests::SetService(nullptr);
        dv::Application::Configure({});
    }

    // Opening the stream truncates the file, so a later call replaces the earlier document. The
    // stream closes on return, which puts the bytes on disk before a load starts, and binary mode
    // keeps newline bytes inside the packed data unchanged.
    void Ship(const std::vector<std::uint8_t>& inBytes) {
        std::ofstream out(Folder.File(StaticsHelper::PACKAGE_STATICS), std::ios::binary);
        out.write(reinterpret_cast<const char*>(inBytes.data()),
                  static_cast<std::streamsize>(inBytes.size()));
    }
    // Starts the load and runs frames until it ends or an alert is up.
    void Load() {
        Host->StartRoutine(LoadHost::Co_Run(Helper, Host));
        // Either condition alone could wait for nothing: a good document raises no popup, and a
        // missing file never sets Done. A popup still up from an earlier load would end the wait
        // too early, so loops clear the popups between loads.
        dv::test::RunFramesUntil(*TheEngine, Service, [&] { return Host->Done || !Manager->HasNoPopup(); });
        // The wait stops at whichever sign comes first, so two more frames run before the tests
        // look at both.
        Frames(2);
    }
    // Gives an empty string when no SimplePopup is up, so a missing alert shows as a failed
    // comparison and not as a null access.
    std::string AlertText() const {
        auto* alert = Manager->GetPopup<SimplePopup>();
        return alert ? alert->_txtMainContent->Content : "";
    }

    // Members are destroyed in reverse order, so the service goes before the folder it may have
    // been reading from.
    ScratchDataFolder Folder;
    dv::CurlWebRequestService Service;
    StaticsHelper* Helper = nullptr;
    LoadHost* Host = nullptr;
};

TEST_F(StaticsHelperTest, DocumentWhoseHeaderIsZeroedLoadsAndReleasesTheLoadingHold) {
    auto bytes = Packed(VALID);
    // A bzip2 stream opens with the letters BZh and a block-size digit. Clearing these four bytes
    // makes the stream unreadable to a plain decompressor, so the load succeeds only if it puts
    // them back.
    std::fill_n(bytes.begin(), 4, 0);
    Ship(bytes);
    auto* loading = LoadingManager::Instance();
    // Nothing in the test releases this hold, so the overlay being gone at the end shows that the
    // load released it.
    loading->ShowSimple();
    Load();
    EXPECT_TRUE(Host->Done);
    EXPECT_EQ(Host->Error, "");
    EXPECT_TRUE(Manager->HasNoPopup());
    EXPECT_EQ(GSStatics::Instance()->GetSystemValue("offline_max_seconds", "0"), "7200");
    EXPECT_FALSE(loading->IsActiveSimple());
    // Asserted, not just expected, because the next check dereferences the optional.
    ASSERT_TRUE(Helper->LoadedStream().has_value());
    EXPECT_EQ((*Helper->LoadedStream())[0], 0x42) << "the header is restored in the kept bytes";
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Info, "[StaticsHelper.Co_Load] Loaded"));
}

// Every case goes through the same helper and host, so this also shows that a failed load leaves
// the helper able to run the next one.
TEST_F(StaticsHelperTest, UnusableDocumentsShowTheSh2AlertWhoseClosingQuits) {
    // Cause is searched for inside the error text, so a fragment is enough to tell which check
    // refused the document.
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        std::string Cause;
    };
    // The amounts are chosen against the limits named in the messages. A text of 1001 nines is one
    // digit over 1000, 34 nines are one over 33, and 20 MiB of spaces pass the 16777216 bytes (16
    // MiB) allowed. Figures come both as JSON numbers (100000) and as quoted text ("1000"), and
    // both must meet the range check. Rows are counted from 1 in the messages, so the single row
    // of a table is row 1.
    const std::vector<Case> cases = {
        {"three bytes", {0x42, 0x5A, 0x68}, "fewer than four bytes"},
        {"not bzip2", {'n', 'o', 't', ' ', 'b', 'z', 'i', 'p'}, "Error"},
        {"an array", Packed("[1, 2]"), "not a JSON object"},
        {"no data object", Packed(R"({"version":1})"), "no \"data\" object"},
        {"data not an object", Packed(R"({"data":[]})"), "no \"data\" object"},
        {"broken table", Packed(R"({"data":{"systems":{"version":1,"data":[{"value":"1"}]}}})"),
         "has no \"key\""},
        {"empty text", Packed(""), "Error"},
        // A text 50,000 arrays deep would overflow the stack once the tables wrote it out.
        {"nested too deep",
         Packed(R"({"data":{"locale":{"data":[{"key":"1","en_US":)" + std::string(50'000, '[') +
                std::string(50'000, ']') + "}]}}}"),
         "the document is JSON nested deeper than 16 levels"},
        // 20 MB of spaces in a JSON text pack into a few hundred bytes.
        {"unpacks beyond the limit", Packed(R"({"data":{}})" + std::string(20 * 1024 * 1024, ' ')),
         "unpacks to more than 16777216 bytes"},
        {"amount too long",
         Packed(R"({"data":{"step_unlock":{"data":[{"step":1,"shaft_unlock_cost":")" +
                std::string(1001, '9') + R"("}]}}})"),
         "1001 digits, more than 1000"},
        // Values beyond what the mine can lay out or simulate.
        {"a crew the shaft cannot hold", Upgrade("shaft_upgrade", R"("step":1,"cnt":100000)"),
         "shaft_upgrade, row 1, cnt: 100000 is outside the miners 1 to 25"},
        {"a crew ten times too big", Upgrade("warehouse_upgrade", R"("cnt":"1000")"),
         "1000 is outside the miners 1 to 25"},
        {"a walk speed of 1e308", Upgrade("elevator_upgrade", R"("move_spd":1e308)"),
         "move_spd: 1e+308 is outside the walk speeds 1 to 250"},
        {"a boost level of 2^40",
         Packed(R"({"data":{"boost_level":{"data":[{"id":"b","type":1,"level":1099511627776}]}}})"),
         "boost_level, row 1, level: 1099511627776 is outside the levels 1 to 10000"},
        {"a level at the end of int", Upgrade("elevator_upgrade", R"("cnt":1,"level":2147483647)"),
         "level: 2147483647 is outside the levels 1 to 10000"},
        {"a load beyond a miner",
         Upgrade("shaft_upgrade", R"("step":1,"capacity":")" + std::string(34, '9') + "\""),
         "capacity: " + std::string(34, '9') + " has 34 digits, more than the 33 loads may have"},
        {"time away of 1e300 seconds", Systems("1e300"),
         "offline_max_seconds: 1e300 is outside the seconds 0 to 86400"},
        {"time away of -100 seconds", Systems("-100"), "-100 is outside the seconds 0 to 86400"},
        {"time away in words", Systems("two hours"), "two hours is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ship(c.Bytes);
        Host->Done = false;
        Host->Error.clear();
        Load();
        EXPECT_TRUE(Host->Done) << "the load ends, and the start with it";
        EXPECT_NE(Host->Error.find(c.Cause), std::string::npos) << Host->Error;
        EXPECT_EQ(AlertText(), StaticsHelper::SH2_TEXT);
        EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[StaticsHelper.Co_Load] Error"));
        // Without this the alert would end the next Load before its document was read.
        Manager->Clear();
        Frames(1);
        // The log is emptied so that the error line of this case cannot satisfy the check of the
        // next one.
        Logs.Clear();
    }
    EXPECT_TRUE(Logs.Texts(dv::ELogLevel::Error).empty());
}

// The Korean line says that the data is not valid. It names the document by its full file URL, so
// this also pins the folder and the file name that the load asks for.
TEST_F(StaticsHelperTest, EmptyDocumentIsLoggedAsInvalidBeforeTheAlert) {
    Ship(Packed(""));
    Load();
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "데이터가 유효하지 않습니다: file://" + Folder.Path +
                                                        "/package_statics_converted.json"));
    EXPECT_EQ(AlertText(), StaticsHelper::SH2_TEXT);
}

TEST_F(StaticsHelperTest, ClosingTheSh2AlertQuits) {
    // Three bytes fall short of the four a document needs, which is the shortest way to the sh2
    // alert.
    Ship({1, 2, 3});
    Load();
    auto* alert = Manager->GetPopup<SimplePopup>();
    ASSERT_NE(alert, nullptr);
    Settle();
    Click(alert->_btnConfirm);
    Frames(20);
    EXPECT_TRUE(TheEngine->HasQuit());
}

// Nothing is shipped here, so the load finds an empty folder. Unlike the sh2 path, the routine
// stays suspended after its alert, and Load returns because the popup is up, not because Done is
// set.
TEST_F(StaticsHelperTest, MissingFileShowsSh1AndTheStartWaitsWithTheCurtainUp) {
    auto* loading = LoadingManager::Instance();
    loading->ShowScene();
    Load();
    EXPECT_EQ(AlertText(), StaticsHelper::SH1_TEXT);
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error,
                              "패키지에 스태틱 파일이 존재하지 않습니다: file://" + Folder.Path));
    EXPECT_TRUE(Logs.Contains(dv::ELogLevel::Error, "[StaticsHelper.Co_Load] _loadedStream == null"));
    Settle();
    Click(Manager->GetPopup<SimplePopup>()->_btnConfirm);
    // Thirty seconds after the alert was confirmed are enough to show that the wait is not merely
    // a slow finish.
    TheEngine->RunFor(30);
    EXPECT_FALSE(Host->Done) << "nothing ever signals";
    EXPECT_FALSE(TheEngine->QuitRequested()) << "closing the sh1 alert changes nothing";
    EXPECT_TRUE(loading->IsScene());
}

// The worker that decodes the document ahead must end where a load that reads it itself ends:
// the same tables, or the same error behind the same alert.
TEST_F(StaticsHelperTest, ADocumentDecodedAheadEndsTheLoadAsOneDecodedByTheLoad) {
    // The file system is process-wide, so one that is already set is kept and this test installs
    // its own only when there is none.
    if (!dv::FileSystem::IsSet()) dv::FileSystem::Set(std::make_shared<dv::NativeFileSystem>());
    struct Case {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    // The cases stop at different stages: one loads, one fails to unpack, one unpacks to nothing,
    // and one parses but breaks a range.
    const std::vector<Case> cases = {
        {"a good document", Packed(VALID)},
        {"not bzip2", {'n', 'o', 't', ' ', 'b', 'z', 'i', 'p'}},
        {"empty text", Packed("")},
        {"a value out of range", Upgrade("shaft_upgrade", R"("step":1,"cnt":100000)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ship(c.Bytes);
        // The bool of the inner loop is the index: 0 holds the load that decodes for itself, 1 the
        // load with the worker running ahead. The plain run goes first and serves as the
        // reference.
        std::string outcome[2];
        std::vector<std::string> errors[2];
        for (const bool ahead : {false, true}) {
            if (ahead) Helper->ReadAhead();
            Host->Done = false;
            Host->Error.clear();
            Load();
            EXPECT_TRUE(Host->Done);
            // Three results are joined into one string so that a single comparison covers them;
            // the good document gives "||7200", with no error and no alert.
            outcome[ahead] = Host->Error + "|" + AlertText() + "|" +
                             GSStatics::Instance()->GetSystemValue("offline_max_seconds", "none");
            errors[ahead] = Logs.Texts(dv::ELogLevel::Error);
            Manager->Clear();
            Frames(1);
            Logs.Clear();
        }
        EXPECT_EQ(outcome[1], outcome[0]);
        EXPECT_EQ(errors[1], errors[0]);
    }
}

// A load that asks while the worker still unpacks waits for the whole document; one whose bytes
// differ from what the worker read (the file changed between the reads) decodes its own.
TEST_F(StaticsHelperTest, TheDecodeAheadIsWaitedForAndOnlyTakenForTheSameBytes) {
    if (!dv::FileSystem::IsSet()) dv::FileSystem::Set(std::make_shared<dv::NativeFileSystem>());
    // Twenty thousand rows make the unpacking long enough that TakeDecoded is likely to be called
    // while the worker is still busy. The comma goes before every row but the first, which keeps
    // the array valid JSON.
    std::string rows;
    for (int i = 0; i < 20000; ++i)
        rows += std::string(i ? "," : "") + R"({"key":")" + std::to_string(i) + R"(","en_US":"text )" +
                std::to_string(i) + R"("})";
    const auto big = Packed(R"({"data":{"locale":{"data":[)" + rows + "]}}}");
    Ship(big);
    Helper->ReadAhead();
    // Called straight after ReadAhead with the bytes that are on disk, so a result taken too early
    // would show as a document with fewer rows.
    const StaticsHelper::Decoded whole = Helper->TakeDecoded(big);
    ASSERT_FALSE(whole.Error);
    EXPECT_EQ(whole.Document, StaticsHelper::Decode(big).Document);
    EXPECT_EQ(whole.Document["data"]["locale"]["data"].size(), 20000u);

    Ship(big);
    Helper->ReadAhead();
    const auto other = Packed(VALID);
    // The worker was started on the big file, but the caller holds other bytes. The result must
    // come from the caller's bytes, and Read tells which bytes were decoded.
    const StaticsHelper::Decoded own = Helper->TakeDecoded(other);
    ASSERT_FALSE(own.Error);
    EXPECT_EQ(own.Read, other);
    EXPECT_EQ(own.Document, StaticsHelper::Decode(other).Document);
}

}  // namespace
}  // namespace deepvein::test
