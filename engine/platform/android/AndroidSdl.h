#pragma once
// The one way the Android driver reaches SDL and SDL's Android API: the real declarations on a
// phone, the marked stand-ins of stubs/ on a desktop build with DEEPVEIN_ANDROID_STUBS.
#include <SDL.h>

#if defined(__ANDROID__)
#include <SDL_system.h>
#include <sys/system_properties.h>
#else
#include "engine/platform/android/stubs/SdlAndroidStubs.h"
#endif
