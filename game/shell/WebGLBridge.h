#pragma once
// The page's way into the game's device side: device facts, haptics, pause and resume,
// alerts. On the web player each operation reaches the page; elsewhere it logs or gives a
// neutral result. The page calls the operations by name ("WebGLBridge.Pause").
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SingletonMono.h"

namespace deepvein {

/// One per run; survives scene changes.
class WebGLBridge final : public dv::SingletonMono<WebGLBridge> {
public:
    /// Milliseconds of each pulse of the light haptic.
    static constexpr int LOW_INTENSITY_PULSE = 5;

    /// Logs that the bridge is ready.
    void Initialize();
    /// The page was hidden or shown again.
    void Pause();
    void Resume();
    /// The browser's alert box on the web player; the log elsewhere.
    void ShowAlert(const std::string& inMessage);
    /// The platform's device identifier and name, fetched once and kept.
    std::string GetDeviceId();
    std::string GetSystemDeviceName();
    /// No haptic of an intensity exists on any platform the game runs on.
    void TriggerHaptic(float inIntensity, float inDuration);
    /// Pulses of LOW_INTENSITY_PULSE, one per whole 5 of the duration, when the player allows vibration.
    void TriggerHapticLowIntensity(int inDuration);
    /// Vibrates in the pattern through the page (the vibration API); nothing elsewhere.
    void TriggerHapticPattern(const std::vector<int>& inPattern);
    /// Removes the page's databases; only the web player has any.
    void DeleteAllDatabases();
    /// A best guess of the iPhone model from the screen; empty off an iPhone.
    std::string GetIPhoneModel() const;

    /// The pulses TriggerHapticLowIntensity passes for a duration.
    static std::vector<int> LowIntensityPattern(int inDuration);
    /// The guess for a device: its model and system texts, its screen in pixels and dots per inch.
    static std::string IPhoneModelOf(const std::string& inDeviceModel, const std::string& inOperatingSystem,
                                     int inWidth, int inHeight, float inDpi);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string _deviceId;
    std::string _deviceName;
};

}  // namespace deepvein
