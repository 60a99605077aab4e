// The phone's facts as the driver reads them from SDL and the system properties (stand-ins here).
#include "engine/platform/android/AndroidDevice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/platform/Platform.h"
#include "engine/platform/android/stubs/SdlAndroidStubs.h"

namespace dv {
namespace {
namespace fs = std::filesystem;

class AndroidDeviceTest : public ::testing::Test {
protected:
    AndroidDeviceTest() {
        std::string pattern = (fs::temp_directory_path() / "deepvein-android-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        Root = pattern;
        android_stubs::Reset();
    }
    ~AndroidDeviceTest() override {
        android_stubs::Reset();
        fs::remove_all(Root);
    }
    fs::path Root;
};

TEST_F(AndroidDeviceTest, TheFactsComeFromTheFilesFolderAndTheSystemProperties) {
    // Only the path is handed over; none of these nested folders exists yet. The is_directory
    // check below therefore shows that the call made the folder together with its parents.
    const fs::path files = Root / "data" / "user" / "0" / "com.deepvein" / "files";
    android_stubs::SetInternalStoragePath(files.string());
    android_stubs::SetSdkVersion(34);
    android_stubs::SetSystemProperty("ro.product.manufacturer", "Google");
    android_stubs::SetSystemProperty("ro.product.model", "Pixel 8");
    android_stubs::SetSystemProperty("ro.build.version.release", "14");
    const ApplicationInfo info = MakeAndroidApplicationInfo();
    EXPECT_EQ(info.Platform, EPlatform::Android);
    EXPECT_EQ(info.PersistentDataPath, files.string());
    EXPECT_TRUE(fs::is_directory(files)) << "the folder is made on the first start";
    EXPECT_EQ(info.ShippedDataPath, ANDROID_SHIPPED_ROOT);
    EXPECT_EQ(info.DeviceModel, "Pixel 8");
    EXPECT_EQ(info.DeviceName, "Google Pixel 8");
    EXPECT_EQ(info.OperatingSystem, "Android 14 (API 34)");
    EXPECT_FALSE(info.DeviceUniqueIdentifier.empty());
    // The second call uses the same files folder and must give the same identifier, so it cannot
    // be made anew on each call.
    EXPECT_EQ(MakeAndroidApplicationInfo().DeviceUniqueIdentifier, info.DeviceUniqueIdentifier)
        << "one installation keeps one identifier";
}

TEST_F(AndroidDeviceTest, APhoneThatSaysLittleStillGetsReadableFacts) {
    android_stubs::SetInternalStoragePath((Root / "files").string());
    // Nothing but the storage path is set, so each fact falls back by itself: the name has no
    // stray space where the manufacturer would be, an unset release reads as "?", and the level as
    // 0.
    const ApplicationInfo info = MakeAndroidApplicationInfo();
    EXPECT_EQ(info.DeviceModel, "Android device");
    EXPECT_EQ(info.DeviceName, "Android device");
    EXPECT_EQ(info.OperatingSystem, "Android ? (API 0)");
}

TEST_F(AndroidDeviceTest, NoUsableFilesFolderRefusesToStartAndSaysWhy) {
    // No storage path has been set since the reset. The inner handler checks the message and
    // throws again, because EXPECT_THROW can check only the type.
    EXPECT_THROW(
        {
            try {
                MakeAndroidApplicationInfo();
            } catch (const PlatformError& e) {
                EXPECT_NE(std::string(e.what()).find("files folder is unknown"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        PlatformError);
    const fs::path plain = Root / "plain";
    // A regular file now takes the folder's place, so the path is known but no folder can be made
    // there. The message must name that path.
    std::ofstream(plain) << "not a folder";
    android_stubs::SetInternalStoragePath(plain.string());
    try {
        MakeAndroidApplicationInfo();
        FAIL() << "a file where the folder should be cannot hold saves";
    } catch (const PlatformError& e) {
        EXPECT_NE(std::string(e.what()).find(plain.string()), std::string::npos) << e.what();
    }
}

TEST_F(AndroidDeviceTest, AnOverlongPropertyIsCutAtTheSystemsBound) {
    android_stubs::SetSystemProperty("ro.product.model", std::string(200, 'm'));
    // PROP_VALUE_MAX counts the closing zero byte, so the longest value is one character shorter,
    // and the rest of the 200 is dropped without an error.
    EXPECT_EQ(AndroidSystemProperty("ro.product.model"), std::string(PROP_VALUE_MAX - 1, 'm'));
    EXPECT_EQ(AndroidSystemProperty("ro.unset"), "");
}

TEST_F(AndroidDeviceTest, TheInterfaceFontIsTheCjkFaceWhenThePhoneHasIt) {
    EXPECT_EQ(AndroidInterfaceFont(Root.string()), "") << "no font: the renderer's own fallback";
    std::ofstream(Root / "Roboto-Regular.ttf") << "x";
    // The answer is the file's path, a colon and the number of the face inside the file: 0 here, 1
    // for the CJK collection below. The files hold a single letter, so the choice rests on their
    // names, and the collection wins although Roboto is still there.
    EXPECT_EQ(AndroidInterfaceFont(Root.string()), (Root / "Roboto-Regular.ttf").string() + ":0");
    std::ofstream(Root / "NotoSansCJK-Regular.ttc") << "x";
    EXPECT_EQ(AndroidInterfaceFont(Root.string()), (Root / "NotoSansCJK-Regular.ttc").string() + ":1");
}

}  // namespace
}  // namespace dv
