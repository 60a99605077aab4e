// STAND-INS for SDL's Android API and bionic's property reader; see SdlAndroidStubs.h.
#include "engine/platform/android/stubs/SdlAndroidStubs.h"

#include <SDL.h>

#include <cstring>
#include <map>

namespace {
struct StubDevice {
    // No value and an empty string differ: the first makes the storage call return null with an
    // SDL error, the second returns "".
    std::optional<std::string> StoragePath;
    int SdkVersion = 0;
    std::map<std::string, std::string> Properties;
};
StubDevice& Device() {
    static StubDevice device;
    return device;
}
}  // namespace

extern "C" const char* SDL_AndroidGetInternalStoragePath(void) {
    if (!Device().StoragePath) {
        SDL_SetError("stand-in: no internal storage path set");
        return nullptr;
    }
    // The pointer looks into the stored string, so it holds only until the path is set again or
    // the device is reset.
    return Device().StoragePath->c_str();
}

extern "C" int SDL_GetAndroidSDKVersion(void) {
    return Device().SdkVersion;
}

extern "C" int __system_property_get(const char* inName, char* outValue) {
    outValue[0] = '\0';
    const auto it = Device().Properties.find(inName);
    if (it == Device().Properties.end()) return 0;
    // With the bound of 92, a value of 100 characters is cut to 91, leaving room for the
    // terminator. The caller's buffer must hold PROP_VALUE_MAX bytes.
    const std::size_t length = std::min<std::size_t>(it->second.size(), PROP_VALUE_MAX - 1);
    std::memcpy(outValue, it->second.data(), length);
    outValue[length] = '\0';
    return static_cast<int>(length);
}

namespace dv::android_stubs {

void SetInternalStoragePath(std::optional<std::string> inPath) {
    Device().StoragePath = std::move(inPath);
}
void SetSdkVersion(int inLevel) {
    Device().SdkVersion = inLevel;
}
void SetSystemProperty(const std::string& inName, const std::string& inValue) {
    if (inValue.empty())
        Device().Properties.erase(inName);
    else
        Device().Properties[inName] = inValue;
}
void Reset() {
    Device() = StubDevice{};
}

}  // namespace dv::android_stubs
