// The headless platform puts the native files and preferences into the engine it
// attaches to, over the data folder the application was configured with.
#include "engine/platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/host/Host.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

// Saves one file and one preference at start, as the game does with its stores.
class SavingGame final : public IGame {
public:
    // The file is written before the preference, so with no services installed the save stops at
    // the file system, which is the one error the second test looks for in the log.
    void Start() override {
        const std::string dir = Application::PersistentDataPath();
        FileSystem::Get().WriteAtomic(dir, "save.dat", {1, 2, 3});
        Preferences::Get().SetString("token", "t");
        Preferences::Get().Save();
    }
};

// Gives each test its own temporary folder and puts the process-wide application info back
// afterwards, so a data path configured by one test does not reach the next.
class HeadlessPlatformTest : public ::testing::Test {
protected:
    HeadlessPlatformTest() : _savedInfo(Application::Info()) {
        // mkdtemp overwrites the six X's in place, so the template must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "deepvein-headless-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Root = pattern;
        // The empty scene must be registered under the same name as FirstScene, so the host has
        // something to open.
        SceneManager::Register("HeadlessPlatformTestScene", [] {});
        Config.FirstScene = "HeadlessPlatformTestScene";
        Platform.Language = "en-US";
    }
    ~HeadlessPlatformTest() override {
        Application::Configure(_savedInfo);
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from inside a destructor.
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    std::string Root;
    HeadlessPlatformConfig Platform;
    HostConfig Config;
    LogCapture Logs;

private:
    ApplicationInfo _savedInfo;
};

TEST_F(HeadlessPlatformTest, ARunSavesInTheConfiguredDataFolderAndItsServicesEndWithIt) {
    ApplicationInfo info;
    info.PersistentDataPath = Root;
    // Must come before Init, because the game's Start reads the data path while it runs there.
    Application::Configure(info);
    HeadlessPlatform platform(Platform);
    SavingGame game;
    // The host is declared after the platform and the game it works with, so it is destroyed
    // before them.
    Host host(platform, game);
    host.Init(Config);
    ASSERT_FALSE(host.Failed()) << "the game could not save at start";
    EXPECT_TRUE(fs::is_regular_file(fs::path(Root) / "save.dat"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(Root) / "preferences.json"));
    host.Shutdown();
    EXPECT_FALSE(FileSystem::IsSet());
    EXPECT_FALSE(Preferences::IsSet());
}

TEST_F(HeadlessPlatformTest, WithoutADataFolderNothingIsInstalled) {
    Application::Configure({});
    HeadlessPlatform platform(Platform);
    SavingGame game;
    Host host(platform, game);
    host.Init(Config);
    EXPECT_FALSE(FileSystem::IsSet()) << "a run without a data folder would write where it stands";
    EXPECT_FALSE(Preferences::IsSet());
    EXPECT_TRUE(host.Failed()) << "the game's save at start had no service to go to";
    // An assert rather than an expect, since the next line indexes the first entry.
    ASSERT_EQ(Logs.Texts(ELogLevel::Error).size(), 1u);
    EXPECT_NE(Logs.Texts(ELogLevel::Error)[0].find("no file system service"), std::string::npos);
    host.Shutdown();
}

TEST(HeadlessLanguageTest, TheConfiguredLanguageThenTheFirstLocaleVariableThatIsSet) {
    struct Case {
        const char* Configured;
        const char* LcAll;
        const char* LcMessages;
        const char* Lang;
        const char* Expected;
    };
    // Row three, for example: LC_ALL is unset, so LC_MESSAGES decides; "pt_BR.UTF-8@euro" loses
    // everything from the dot on and its underscore becomes a hyphen, giving "pt-BR".
    const Case cases[] = {
        {"ja-JP", "ko_KR.UTF-8", "pt_BR", "en_US", "ja-JP"},
        {"", "ko_KR.UTF-8", "pt_BR", "en_US", "ko-KR"},
        {"", nullptr, "pt_BR.UTF-8@euro", "en_US", "pt-BR"},
        {"", "", "pt_BR", "en_US", "pt-BR"},  // an empty variable counts as unset
        {"", nullptr, nullptr, "en_US.UTF-8", "en-US"},
        {"", "C", "pt_BR", "ko_KR", ""},  // "C" decides: no language, not the next variable's
        {"", nullptr, "POSIX", "ko_KR", ""},
        {"", nullptr, nullptr, "C.UTF-8", ""},
        {"", nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the cases neither depend on the machine's
        // locale nor change it; null means unset.
        const auto getEnv = [&c](const char* inName) -> const char* {
            const std::string_view name(inName);
            return name == "LC_ALL"        ? c.LcAll
                   : name == "LC_MESSAGES" ? c.LcMessages
                   : name == "LANG"        ? c.Lang
                                           : nullptr;
        };
        // Null pointers are printed as "-", since streaming a null C string is not allowed and an
        // unset variable should look different from an empty one.
        EXPECT_EQ(HeadlessPlatform::ChooseLanguage(c.Configured, getEnv), c.Expected)
            << c.Configured << "|" << (c.LcAll ? c.LcAll : "-") << "|" << (c.LcMessages ? c.LcMessages : "-")
            << "|" << (c.Lang ? c.Lang : "-");
    }
}

}  // namespace
}  // namespace dv
