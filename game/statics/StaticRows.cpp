#include "game/statics/StaticRows.h"

namespace deepvein {

// Each row type decodes through its own field table, so the fields it adds are read too.
void BaseUpgradeStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}
void ShaftUpgradeStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}
void StepUnlockStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}
void BoostLevelStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}
void LocaleStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}
void SystemsStatic::DecodeFromJson(const Json& inNode) {
    JsonDecoderExtensions::DecodeFromJsonAutomatic(*this, inNode);
}

}  // namespace deepvein
