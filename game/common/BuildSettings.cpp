/*
 * Keeps one settings object, created on first use, from which the getters pick the address of the
 * current deploy level. Settings() fills the holder through Load(), or with defaults when the
 * resource is absent. Load() and Unload() destroy the held object, so a reference from Settings()
 * must not outlive either call. SetGameUrl() edits that object in memory only, so its changes
 * vanish with it.
 */
#include "game/common/BuildSettings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/common/CommonExtensions.h"

namespace deepvein {
namespace {

// Indexed by the numeric value of EDeploy, so the order must match the enum: STAGE is 2 and sits
// at index 2.
constexpr std::array<std::string_view, BuildSettings::LEVEL_COUNT> LEVEL_NAMES = {"TEST", "DEV", "STAGE",
                                                                                  "PROD"};

std::unique_ptr<BuildSettings>& Current() {
    static std::unique_ptr<BuildSettings> current;
    return current;
}

std::string Upper(std::string_view inText) {
    std::string out(inText);
    std::transform(out.begin(), out.end(), out.begin(), [](char inC) {
        return (inC >= 'a' && inC <= 'z') ? static_cast<char>(inC - 'a' + 'A') : inC;
    });
    return out;
}

// A missing key, a value that is no list or a non-string entry throws, and Load() then falls back
// to defaults. A short list leaves the remaining levels empty; extra entries are ignored.
void ReadList(const nlohmann::json& inDoc, const char* inName,
              std::array<std::string, BuildSettings::LEVEL_COUNT>& outList) {
    const auto& list = inDoc.at(inName);
    if (!list.is_array()) throw std::runtime_error(std::string(inName) + " is not a list");
    for (std::size_t i = 0; i < outList.size() && i < list.size(); ++i)
        outList[i] = list[i].get<std::string>();
}

}  // namespace

std::string_view DeployName(EDeploy inDeploy) {
    // A negative value becomes a huge unsigned index, so one comparison rejects both ends of the
    // range.
    const auto index = static_cast<std::size_t>(inDeploy);
    return index < LEVEL_NAMES.size() ? LEVEL_NAMES[index] : std::string_view{};
}

std::optional<EDeploy> DeployFromName(std::string_view inName) {
    for (std::size_t i = 0; i < LEVEL_NAMES.size(); ++i)
        if (LEVEL_NAMES[i] == inName) return static_cast<EDeploy>(i);
    return std::nullopt;
}

BuildSettings& BuildSettings::Settings() {
    auto& current = Current();
    if (!current) {
        if (auto text = dv::Resources::LoadText(SettingsAssetName)) {
            // Load() stores an object in the holder that current refers to even when the text is
            // broken, so the dereference below never meets null.
            Load(*text);
        } else {
            dv::Log::Warning("[BuildSettings] no built-in resource \"BuildSettings\": using the defaults");
            current = std::make_unique<BuildSettings>();
        }
    }
    return *current;
}

void BuildSettings::Load(const std::string& inJsonText) {
    // Filled apart from the held settings, so a document that fails halfway never leaves a mix of
    // old and new values.
    auto loaded = std::make_unique<BuildSettings>();
    try {
        const auto doc = nlohmann::json::parse(inJsonText);
        const auto deploy = DeployFromName(doc.at("_deploy").get<std::string>());
        if (!deploy) throw std::runtime_error("unknown _deploy " + doc.at("_deploy").dump());
        loaded->_deploy = *deploy;
        ReadList(doc, "_serverUrlDataArr", loaded->_serverUrlDataArr);
        ReadList(doc, "_webSocketUrlDataArr", loaded->_webSocketUrlDataArr);
        ReadList(doc, "_staticDataUrlDataArr", loaded->_staticDataUrlDataArr);
        ReadList(doc, "_gameUrlDataArr", loaded->_gameUrlDataArr);
        loaded->_isAutoIncrementBuildNumber = doc.value("_isAutoIncrementBuildNumber", false);
    } catch (const std::exception& e) {
        dv::Log::Error(std::string("[BuildSettings] Error in Load: ") + e.what());
        loaded = std::make_unique<BuildSettings>();
    }
    Current() = std::move(loaded);
}

void BuildSettings::Unload() {
    Current().reset();
}

std::string BuildSettings::At(const std::array<std::string, LEVEL_COUNT>& inList) {
    const auto index = static_cast<std::size_t>(Settings()._deploy);
    return index < inList.size() ? inList[index] : std::string{};
}

std::string BuildSettings::GetCurrentSeverUrl() {
    return At(Settings()._serverUrlDataArr);
}
std::string BuildSettings::GetCurrentWebsocketUrl() {
    return At(Settings()._webSocketUrlDataArr);
}
std::string BuildSettings::GetCurrentStaticDataUrl() {
    return At(Settings()._staticDataUrlDataArr);
}
std::string BuildSettings::GetCurrentGameUrl() {
    return "https://" + At(Settings()._gameUrlDataArr);
}

void BuildSettings::SetGameUrl(std::string_view inDeploy, std::string inUrl) {
    BuildSettings& settings = Settings();
    // Case does not matter here: "stage" selects STAGE, which switches all four addresses, not
    // just the game's. The words "null" and "none" count as empty and keep the level.
    if (!CommonExtensions::IsNullOrEmpty(inDeploy)) {
        const auto deploy = DeployFromName(Upper(inDeploy));
        if (!deploy) return;
        settings._deploy = *deploy;
    }
    settings._gameUrlDataArr[static_cast<std::size_t>(settings._deploy)] = std::move(inUrl);
}

}  // namespace deepvein
