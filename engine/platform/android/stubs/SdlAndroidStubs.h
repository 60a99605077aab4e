#pragma once
// STAND-INS, not SDL: the few calls of SDL's Android API (SDL_system.h under __ANDROID__) and of
// the Android C library that the Android driver makes, declared with their real signatures so the
// driver compiles and its logic runs on a desktop (DEEPVEIN_ANDROID_STUBS). A phone build never
// compiles this file; there the real SDL and bionic declarations are used.
#include <optional>
#include <string>

extern "C" {
/// Stand-in: the app's private files folder (a phone answers /data/user/0/<package>/files).
const char* SDL_AndroidGetInternalStoragePath(void);
/// Stand-in: the device's API level.
int SDL_GetAndroidSDKVersion(void);
/// Stand-in for bionic's system property reader: the value's length, 0 (and "") when unset.
int __system_property_get(const char* inName, char* outValue);
}

#ifndef PROP_VALUE_MAX
/// Bionic's bound on a property value, terminator included.
#define PROP_VALUE_MAX 92
#endif

namespace dv::android_stubs {

/// What the stand-in storage call answers; none makes it fail as SDL does (null, with an error).
void SetInternalStoragePath(std::optional<std::string> inPath);
/// What the stand-in API level call answers.
void SetSdkVersion(int inLevel);
/// Sets a stand-in system property ("ro.product.model"); an empty value unsets it.
void SetSystemProperty(const std::string& inName, const std::string& inValue);
/// Back to a device that knows nothing: no storage path, API level 0, no properties.
void Reset();

}  // namespace dv::android_stubs
