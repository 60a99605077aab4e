// The shipped folder read through SDL_RWops, as from an APK's assets (a folder stands in for the
// APK here: SDL_RWFromFile opens both), beside the native files and web requests underneath.
#include "engine/platform/android/AndroidAssets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/platform/native/NativeFileSystem.h"

namespace dv {
namespace {
namespace fs = std::filesystem;

// Each test gets its own temporary tree: a shipped folder with one small JSON file, a file just
// outside it, and the path of a saves folder that is named but not created. gtest builds a new
// fixture for every test, so what one test writes cannot reach another, and the destructor removes
// the whole tree.
class AndroidAssetsTest : public ::testing::Test {
protected:
    AndroidAssetsTest() {
        std::string pattern = (fs::temp_directory_path() / "deepvein-assets-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real folder name only after this call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Root = pattern;
        Shipped = (Root / "shipped").string();
        Saves = (Root / "files").string();
        fs::create_directories(Root / "shipped" / "statics");
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before a test reads them. There are seven of them, which the size bounds below rely on:
        // 100 lets the file through, 3 and 2 do not.
        std::ofstream(Root / "shipped" / "statics" / "doc.json") << "{\"a\":1}";
        std::ofstream(Root / "outside.txt") << "secret";
    }
    ~AndroidAssetsTest() override { fs::remove_all(Root); }
    static std::vector<std::uint8_t> Bytes(const std::string& inText) {
        return {inText.begin(), inText.end()};
    }

    fs::path Root;
    std::string Shipped;
    std::string Saves;
};

TEST_F(AndroidAssetsTest, OnlyFilesUnderTheShippedFolderAreAssets) {
    // The root is relative here and the fixture puts nothing under that name, so the expected
    // paths come from the names alone and not from finding a file.
    const AndroidAssets assets("shipped");
    struct Case {
        std::string Folder, Name;
        std::optional<std::string> Path;
    };
    // The root must match as a whole path component: "shippedx" begins with the same letters and
    // is still outside. A ".." is refused whether it stands in the folder or in the name, and an
    // empty name is no file.
    const Case cases[] = {
        {"shipped", "a.json", "shipped/a.json"},
        {"shipped/sound", "dig.wav", "shipped/sound/dig.wav"},
        {"shippedx", "a.json", std::nullopt},
        {"/data/user/0/files", "user.dat", std::nullopt},
        {"shipped/../files", "user.dat", std::nullopt},
        {"shipped", "../outside.txt", std::nullopt},
        {"shipped", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assets.PathOf(c.Folder, c.Name), c.Path) << c.Folder << " " << c.Name;

    struct UrlCase {
        std::string Url;
        std::optional<std::string> Path;
    };
    const UrlCase urls[] = {
        {"file://shipped/package_statics_converted.json", "shipped/package_statics_converted.json"},
        {"file://shipped/sound/bank.json", "shipped/sound/bank.json"},
        {"file:///shipped/a.json", std::nullopt},
        {"https://shipped/a.json", std::nullopt},
        {"file://shipped/../outside.txt", std::nullopt},
    };
    for (const UrlCase& c : urls) EXPECT_EQ(assets.PathOfUrl(c.Url), c.Path) << c.Url;
}

TEST_F(AndroidAssetsTest, AnAssetIsReadWholeAMissingOneIsNoneAndAnOversizedOneIsRefused) {
    EXPECT_EQ(AndroidAssets::Read(Shipped + "/statics/doc.json", 100), Bytes("{\"a\":1}"));
    EXPECT_EQ(AndroidAssets::Read(Shipped + "/statics/none.json", 100), std::nullopt);
    // The message is checked as well as the type, so it has to give both the size found and the
    // bound. FAIL is reached only if Read returns instead of throwing.
    try {
        AndroidAssets::Read(Shipped + "/statics/doc.json", 3);
        FAIL() << "a file over the bound must not be read";
    } catch (const FileSystemError& e) {
        EXPECT_NE(std::string(e.what()).find("holds 7 bytes, more than 3"), std::string::npos) << e.what();
    }
}

TEST_F(AndroidAssetsTest, TheFileServiceReadsTheShippedFolderAndRefusesToWriteIt) {
    // One service is given both sources, and the calls below differ in the folder they name. That
    // folder has to decide between the assets and the native files.
    AndroidFileSystem files(std::make_shared<NativeFileSystem>(false), AndroidAssets(Shipped));
    EXPECT_EQ(files.Read(Shipped + "/statics", "doc.json"), Bytes("{\"a\":1}"));
    EXPECT_TRUE(files.Exists(Shipped + "/statics", "doc.json"));
    EXPECT_FALSE(files.Exists(Shipped + "/statics", "none.json"));
    // A missing file is an empty result, not an error; the next line shows that a file over the
    // bound is an error, here 7 bytes against 2.
    EXPECT_EQ(files.Read(Shipped, "none.json"), std::nullopt);
    EXPECT_THROW(files.ReadAtMost(Shipped + "/statics", "doc.json", 2), FileSystemError);

    // Every call that would change the shipped folder has to throw, and the read after them shows
    // that the refusal came before any change.
    EXPECT_THROW(files.WriteAtomic(Shipped + "/statics", "doc.json", Bytes("{}")), FileSystemError);
    EXPECT_THROW(files.Delete(Shipped + "/statics", "doc.json"), FileSystemError);
    EXPECT_THROW(files.DeleteFolder(Shipped, true), FileSystemError);
    EXPECT_THROW(files.CreateFolder(Shipped + "/cache"), FileSystemError);
    EXPECT_EQ(files.Read(Shipped + "/statics", "doc.json"), Bytes("{\"a\":1}"))
        << "nothing shipped was touched";
    // Asks the disk directly, so the check does not depend on the service's own answer.
    EXPECT_TRUE(fs::exists(Root / "shipped" / "statics" / "doc.json"));

    // The saves go to the files folder through the native service.
    files.WriteAtomic(Saves, "user.dat", Bytes("gold"));
    EXPECT_EQ(files.Read(Saves, "user.dat"), Bytes("gold"));
    // The fixture never made this folder, so the write had to create it. The list must match
    // exactly, so any other name reported beside the save fails the test.
    EXPECT_EQ(files.List(Saves), (std::vector<std::string>{"user.dat"}));
    EXPECT_TRUE(files.FolderExists(Saves));
    files.Delete(Saves, "user.dat");
    EXPECT_FALSE(files.Exists(Saves, "user.dat"));
}

// Records what reaches the service underneath.
class RecordingService final : public IWebRequestService {
public:
    // Keeping the shared pointer lets the tests compare by identity: the very request that was
    // sent must arrive, not a copy of it.
    void Send(std::shared_ptr<WebRequest> inRequest) override { Sent.push_back(std::move(inRequest)); }
    void Abort(const std::shared_ptr<WebRequest>& inRequest) override { Aborted.push_back(inRequest); }
    // The count never falls, because nothing here completes or removes a request. The server's
    // request therefore still counts as one after a poll.
    std::size_t ActiveCount() const override { return Sent.size(); }
    void Poll() override { ++Polls; }
    std::vector<std::shared_ptr<WebRequest>> Sent, Aborted;
    int Polls = 0;
};

TEST_F(AndroidAssetsTest, AShippedAddressIsAnsweredFromTheAssetsAtTheNextPollAndTheRestGoesOn) {
    auto inner = std::make_unique<RecordingService>();
    // The plain pointer is taken before the move, since requests owns the recorder afterwards. It
    // stays usable as long as requests does.
    RecordingService* recorded = inner.get();
    AndroidWebRequests requests(std::move(inner), AndroidAssets(Shipped));

    // Shipped is an absolute path, so this address has three slashes, and it matches because the
    // assets were given the same absolute root.
    auto doc = WebRequest::Get("file://" + Shipped + "/statics/doc.json");
    auto missing = WebRequest::Get("file://" + Shipped + "/statics/none.json");
    auto server = WebRequest::Get("https://127.0.0.1:8787/user/me");
    for (const auto& r : {doc, missing, server}) requests.Send(r);
    EXPECT_FALSE(doc->IsDone()) << "a request never ends inside Send";
    // Two shipped requests wait for the poll and one has gone to the service underneath, which
    // makes 3. The missing file is counted too, since its failure is also held back until Poll;
    // after that only 1 is left.
    EXPECT_EQ(requests.ActiveCount(), 3u);
    ASSERT_EQ(recorded->Sent.size(), 1u);
    EXPECT_EQ(recorded->Sent[0], server);

    requests.Poll();
    // One poll from outside must be passed on as exactly one poll underneath, even when shipped
    // answers are delivered in it.
    EXPECT_EQ(recorded->Polls, 1);
    EXPECT_EQ(doc->Result(), EWebRequestResult::Success);
    EXPECT_EQ(doc->BodyText(), "{\"a\":1}");
    EXPECT_EQ(missing->Result(), EWebRequestResult::ConnectionError);
    EXPECT_NE(missing->Error().find("no shipped file"), std::string::npos) << missing->Error();
    EXPECT_EQ(requests.ActiveCount(), 1u) << "only the server's request is under way";

    auto aborted = WebRequest::Get("file://" + Shipped + "/statics/doc.json");
    requests.Send(aborted);
    // No poll comes between Send and Abort, so the request has to end here with an error and no
    // body, although its file exists. Only the server's abort may reach the recorder.
    requests.Abort(aborted);
    requests.Abort(server);
    EXPECT_EQ(aborted->Result(), EWebRequestResult::ConnectionError);
    EXPECT_TRUE(aborted->Body().empty());
    ASSERT_EQ(recorded->Aborted.size(), 1u);
    EXPECT_EQ(recorded->Aborted[0], server);
}

TEST_F(AndroidAssetsTest, WithoutAServiceUnderneathOnlyTheShippedFolderAnswers) {
    AndroidWebRequests requests(nullptr, AndroidAssets(Shipped));
    auto server = WebRequest::Get("https://127.0.0.1:8787/user/me");
    requests.Send(server);
    // Nothing has polled yet, so without a service underneath the request has already failed when
    // Send returns. The shipped request below is checked after a poll.
    EXPECT_EQ(server->Result(), EWebRequestResult::ConnectionError);
    auto doc = WebRequest::Get("file://" + Shipped + "/statics/doc.json");
    requests.Send(doc);
    requests.Poll();
    EXPECT_EQ(doc->Result(), EWebRequestResult::Success);
}

}  // namespace
}  // namespace dv
