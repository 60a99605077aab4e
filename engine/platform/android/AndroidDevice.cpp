/*
 * Gathers the facts of the phone at start-up and finds a font for the interface. The application
 * record begins as the native one, built on SDL's internal storage folder, and the Android fields
 * are then laid over it from system properties and the API level. An unknown or unprepared folder
 * ends in a PlatformError before any record exists, while a missing property only makes a name
 * less exact.
 */
#include "engine/platform/android/AndroidDevice.h"

#include <array>
#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/platform/android/AndroidSdl.h"
#include "engine/platform/native/NativePlatform.h"

namespace dv {

std::string AndroidSystemProperty(const char* inName) {
    std::array<char, PROP_VALUE_MAX> value{};
    // The call returns the value's length, so the string is cut to exactly that; zero, as for an
    // unset property, gives an empty string.
    const int length = __system_property_get(inName, value.data());
    return length > 0 ? std::string(value.data(), static_cast<std::size_t>(length)) : std::string();
}

ApplicationInfo MakeAndroidApplicationInfo() {
    const char* internal = SDL_AndroidGetInternalStoragePath();
    if (!internal || !*internal)
        throw PlatformError(std::string("the app's files folder is unknown: ") + SDL_GetError());
    // PrepareDataFolder answers with a problem text, and only an empty one lets the record be
    // built.
    if (const std::string problem = PrepareDataFolder(internal); !problem.empty())
        throw PlatformError(problem);
    ApplicationInfo info = MakeNativeApplicationInfo(internal, ANDROID_SHIPPED_ROOT);
    info.Platform = EPlatform::Android;
    const std::string maker = AndroidSystemProperty("ro.product.manufacturer");
    const std::string model = AndroidSystemProperty("ro.product.model");
    info.DeviceModel = model.empty() ? "Android device" : model;
    // Maker "Acme" and model "X1" give "Acme X1"; without a maker the model stands alone.
    info.DeviceName = maker.empty() ? info.DeviceModel : maker + " " + info.DeviceModel;
    const std::string release = AndroidSystemProperty("ro.build.version.release");
    // Release "14" on API level 34 reads "Android 14 (API 34)"; an unset release shows "?"
    // instead.
    info.OperatingSystem = "Android " + (release.empty() ? std::string("?") : release) + " (API " +
                           std::to_string(SDL_GetAndroidSDKVersion()) + ")";
    return info;
}

std::string AndroidInterfaceFont(const std::string& inFontsDir) {
    namespace fs = std::filesystem;
    // Face 1 of the CJK collection is its Korean face, as on the desktop.
    const std::pair<const char*, const char*> candidates[] = {{"NotoSansCJK-Regular.ttc", ":1"},
                                                              {"Roboto-Regular.ttf", ":0"}};
    std::error_code ec;
    // The list is in order of preference and the first regular file wins. Passing the error code
    // makes a missing folder count as "not found" instead of throwing.
    for (const auto& [file, face] : candidates)
        if (const fs::path path = fs::path(inFontsDir) / file; fs::is_regular_file(path, ec))
            return path.string() + face;
    return {};
}

}  // namespace dv
