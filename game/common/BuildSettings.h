#pragma once
// Which environment this build talks to. The deploy level picks the game server,
// the socket server, the static data location and the game's web address from
// four lists indexed by level. Loaded once from the built-in resource "BuildSettings".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace deepvein {

/// The environment a build belongs to.
enum class EDeploy : std::int32_t { TEST = 0, DEV = 1, STAGE = 2, PROD = 3 };

/// The member name of a level ("STAGE").
std::string_view DeployName(EDeploy inDeploy);
/// The level a name gives exactly ("STAGE"), if any.
std::optional<EDeploy> DeployFromName(std::string_view inName);

/// The build's settings; every operation is static and loads the resource on first use.
class BuildSettings {
public:
    /// The built-in resource the settings come from, and the extension its asset carries.
    static constexpr const char* SettingsAssetName = "BuildSettings";
    static constexpr const char* SettingsAssetExtension = ".asset";
    /// Number of deploy levels, and so the length of each address list.
    static constexpr std::size_t LEVEL_COUNT = 4;

    /// Game server base address of the current level (host and port, no scheme).
    static std::string GetCurrentSeverUrl();
    /// Socket server and static data addresses of the current level.
    static std::string GetCurrentWebsocketUrl();
    static std::string GetCurrentStaticDataUrl();
    /// "https://" and the game's web address of the current level.
    static std::string GetCurrentGameUrl();
    /// Switches to the named level when it names one, then sets that level's game address.
    /// A name that names no level changes nothing; an empty name keeps the level.
    static void SetGameUrl(std::string_view inDeploy, std::string inUrl);

    /// The deploy level (both names are used by callers).
    static EDeploy DEPLOY_LEVEL() { return Settings()._deploy; }
    static EDeploy Deploy() { return Settings()._deploy; }
    /// A local build (TEST), one of DEV, STAGE or PROD.
    static bool IsLocal() { return Deploy() == EDeploy::TEST; }
    static bool IsDev() { return Deploy() == EDeploy::DEV; }
    static bool IsStage() { return Deploy() == EDeploy::STAGE; }
    static bool IsProd() { return Deploy() == EDeploy::PROD; }
    /// The build-time option, read-only at run time.
    static bool IsAutoIncrementBuildNumber() { return Settings()._isAutoIncrementBuildNumber; }
    /// Settings are fixed at build time; nothing is written at run time.
    static void Save() {}

    /// Replaces the settings with those of a document (a broken one gives the defaults, logged).
    static void Load(const std::string& inJsonText);
    /// Forgets the settings, so the next use reads the built-in resource again.
    static void Unload();

private:
    static BuildSettings& Settings();
    static std::string At(const std::array<std::string, LEVEL_COUNT>& inList);

    EDeploy _deploy = EDeploy::TEST;
    std::array<std::string, LEVEL_COUNT> _serverUrlDataArr;
    std::array<std::string, LEVEL_COUNT> _webSocketUrlDataArr;
    std::array<std::string, LEVEL_COUNT> _staticDataUrlDataArr;
    std::array<std::string, LEVEL_COUNT> _gameUrlDataArr;
    bool _isAutoIncrementBuildNumber = false;
};

}  // namespace deepvein
