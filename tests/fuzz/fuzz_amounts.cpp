// Amount texts and the record codec. An amount that parses must come back exactly from
// its plain digits, and its display text must read back near the amount (the interface
// reads displayed costs back). A JSON object decodes into every record type; a record
// saved and reloaded must save to the same text again.
#include <cstdint>
#include <limits>
#include <string>

#include "game/common/BigNumber.h"
#include "game/data/JsonDecoderExtensions.h"
#include "game/data/LocalTutorialData.h"
#include "game/data/LocalUserData.h"
#include "game/data/RecordMembers.h"
#include "game/data/RecordStore.h"
#include "game/data/StageProgressData.h"
#include "game/records/LocalMinerModifier.h"
#include "game/records/LocalUserFacility.h"
#include "game/records/LocalUserFacilityForeman.h"
#include "game/statics/StaticRows.h"
#include "tests/fuzz/FuzzSupport.h"

namespace deepvein::fuzz {
namespace {

void CheckAmountText(std::string_view inText) {
    BigInteger value;
    try {
        value = BigNumber::Parse(inText);
    } catch (const ArgumentError&) {
        return;
    } catch (const FormatError&) {
        return;
    } catch (const OverflowError&) {
        return;
    }
    const BigNumber amount(value);
    const std::string plain = amount.ToPlainString();
    Check(BigNumber::Parse(plain) == value, "plain digits read back exactly", plain);
    Check(BigNumber::IsValidBigNumber(inText), "IsValidBigNumber agrees with Parse", inText);
    if (amount.Sign() < 0) return;  // "-1.5K" is refused on purpose: no sign with a suffix
    // The reader multiplies in 64-bit floats, so a suffix text beyond their range cannot be
    // read at all; such amounts print as the exact quotient before cz and stay one-way.
    if (value.convert_to<double>() > std::numeric_limits<double>::max() / 2) return;
    const std::string shown = amount.ToString();
    BigInteger back;
    try {
        back = BigNumber::Parse(shown);
    } catch (const std::exception& e) {
        Check(false, "the display text of an amount reads back", shown + ": " + e.what());
    }
    // Three significant digits are shown, the top band floored: within 1% of the amount.
    const BigInteger error = back > value ? BigInteger(back - value) : BigInteger(value - back);
    Check(error * 100 <= value, "the display text reads back within 1%", plain + " shown " + shown);
}

// A record decoded as the managers do, saved as text, reloaded and saved again.
template <class TRecord>
void CheckRecord(const Json& inObject) {
    const auto ignore = [](const std::string&) {};
    const TRecord first = TableRecordCodec<TRecord>::Decode(inObject, ignore);
    const std::string saved = JsonDecoderExtensions::EncodeToJson(first).dump();
    const Json reread = JsonDecoderExtensions::ParseJsonText(saved);
    std::string problem;
    const TRecord second =
        TableRecordCodec<TRecord>::Decode(reread, [&](const std::string& inLine) { problem = inLine; });
    Check(problem.empty(), "a saved record reloads without errors", saved + "\n" + problem);
    const std::string savedAgain = JsonDecoderExtensions::EncodeToJson(second).dump();
    Check(savedAgain == saved, "a reloaded record saves the same", saved + "\n" + savedAgain);

    // The list managers' stricter read: required fields first, then every field.
    try {
        TRecord record{};
        RecordMembers::ReadRequiredFields(record, inObject);
        JsonDecoderExtensions::DecodeFromJsonAutomatic(record, inObject);
        if constexpr (requires(const TRecord& inRecord) { inRecord.Validate(); }) record.Validate();
    } catch (const std::exception&) {
    }
}

}  // namespace
}  // namespace deepvein::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize) {
    using namespace deepvein;
    using namespace deepvein::fuzz;
    TheEngine();
    const std::string_view text = AsText(inData, inSize);
    CheckAmountText(text);

    Json object;
    try {
        object = JsonDecoderExtensions::EncodeToJson(text);
    } catch (const std::exception&) {
        return 0;
    }
    CheckRecord<LocalUserData>(object);
    CheckRecord<LocalTutorialData>(object);
    CheckRecord<StageProgressData>(object);
    CheckRecord<LocalUserFacility>(object);
    CheckRecord<LocalUserFacilityForeman>(object);
    CheckRecord<LocalMinerModifier>(object);
    CheckRecord<BaseUpgradeStatic>(object);
    CheckRecord<ShaftUpgradeStatic>(object);
    CheckRecord<StepUnlockStatic>(object);
    CheckRecord<BoostLevelStatic>(object);
    CheckRecord<LocaleStatic>(object);
    CheckRecord<SystemsStatic>(object);
    return 0;
}
