#pragma once
// What the game knows of the phone it runs on: its private files folder, the shipped folder inside
// the APK, a per-installation identifier, the model and the system release.
#include <string>

#include "engine/core/Application.h"

namespace dv {

/// Where the shipped folder lies among the APK's assets. SDL reads a relative path from the assets,
/// so SDL's own loaders (sounds, fonts) open shipped files unchanged.
inline constexpr const char* ANDROID_SHIPPED_ROOT = "shipped";

/// The application facts of this phone. The data folder is SDL_AndroidGetInternalStoragePath (private
/// to the app, no permission needed, gone with the app); the device identifier is made once and kept
/// there, so it names this installation and not the phone. Throws PlatformError when SDL knows no
/// such folder: a game that cannot save must not start.
ApplicationInfo MakeAndroidApplicationInfo();

/// A system property ("ro.product.model"), empty when the phone does not set it.
std::string AndroidSystemProperty(const char* inName);

/// The interface font as DEEPVEIN_FONT spells it ("path:face"): the system's CJK collection (its
/// Korean face) when the phone has one, else its Latin face; empty when neither is in the folder.
std::string AndroidInterfaceFont(const std::string& inFontsDir = "/system/fonts");

}  // namespace dv
