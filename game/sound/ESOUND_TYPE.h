#pragma once
// The two sound groups by name, as the game passes them to SoundManager::Play.

namespace deepvein {

/// Names of the sound groups; each has a bus at "bus:/" + its name.
struct ESOUND_TYPE {
    /// The music group.
    static constexpr const char* BGM = "BGM";
    /// The effects group.
    static constexpr const char* SFX = "SFX";
};

}  // namespace deepvein
