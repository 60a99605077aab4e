#pragma once
// The names the scene flow loads by.
namespace deepvein {

/// Scene names; every change of scene replaces the current one.
namespace EScene {
/// The first scene of the application: start animation, initialisation, login check.
inline constexpr const char* APP_START = "AppStartScene";
/// Kept for the name table; nothing loads it.
inline constexpr const char* INTRO = "IntroScene";
/// Opened without a stored token, and by the go-to-title buttons.
inline constexpr const char* TITLE = "TitleScene";
/// Opened by a successful login.
inline constexpr const char* LOBBY = "LobbyScene";
/// The mine, opened by the title's start button.
inline constexpr const char* INGAME_SCENE = "InGameScene";
}  // namespace EScene

}  // namespace deepvein
