#pragma once
// The device's language as the platform reports it, turned into the game's terms.
#include <string>
#include <string_view>

#include "game/locale/ELanguage.h"

namespace deepvein {

/// Reading and applying the system language at start.
namespace DeviceLanguage {
/// The system language of a language tag ("ko-KR", "pt_BR", "zh-Hant-TW"); Unknown for anything else.
ESystemLanguage FromTag(std::string_view inTag);
/// The code of a language that has a text column ("ko", "en", "ja", "pt"); empty for the others.
std::string TextLanguageCode(ESystemLanguage inLanguage);
/// Tells the game the platform's language; a player whose data was never saved reads its texts
/// in it when the game has them.
void ApplyAtStart();
}  // namespace DeviceLanguage

}  // namespace deepvein
