#pragma once
// Strict readers of the members a saved record cannot do without.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/common/BigNumber.h"
#include "game/common/FieldTable.h"
#include "game/data/JsonDecoderExtensions.h"

namespace deepvein::RecordMembers {

/// The member as a 32-bit integer (a JSON integer or a whole-number text); throws
/// std::runtime_error naming the member when it is missing or not such a number.
inline std::int32_t RequireInt32(const Json& inObject, const char* inName) {
    if (!inObject.is_object()) throw std::runtime_error(std::string("Missing member '") + inName + "'");
    const auto member = inObject.find(inName);
    if (member == inObject.end() || member->is_null())
        throw std::runtime_error(std::string("Missing member '") + inName + "'");
    std::int64_t value = 0;
    if (member->is_number_integer()) {
        if (member->is_number_unsigned() && member->get<std::uint64_t>() > std::uint64_t(INT32_MAX))
            throw std::runtime_error(std::string("Member '") + inName + "' is out of range");
        value = member->get<std::int64_t>();
    } else if (member->is_string()) {
        const auto parsed = JsonDecoderExtensions::detail::ParseInt64(member->get_ref<const std::string&>());
        if (!parsed) throw std::runtime_error(std::string("Member '") + inName + "' is not a whole number");
        value = *parsed;
    } else {
        throw std::runtime_error(std::string("Member '") + inName + "' is not a whole number");
    }
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(std::string("Member '") + inName + "' is out of range");
    return static_cast<std::int32_t>(value);
}

/// An amount member: the tagged object's value text, else the member's own text (a plain
/// number or digit string). Throws for a missing member or a text that is not an amount.
inline BigNumber RequireAmount(const Json& inObject, const char* inName) {
    const auto member = inObject.find(inName);
    if (member == inObject.end()) throw std::runtime_error(std::string("Missing member '") + inName + "'");
    if (JsonDecoderExtensions::IsTaggedBigNumber(*member)) {
        const auto value = member->find("value");
        if (value == member->end())
            throw std::runtime_error(std::string("Member '") + inName + "' has no value");
        return {JsonDecoderExtensions::TokenText(*value)};
    }
    return {JsonDecoderExtensions::TokenText(*member)};
}

/// Reads every field the record's table marks required, strictly and in table order;
/// throws for the first one that is missing or bad, so the record is not loaded.
template <HasFieldTable T>
void ReadRequiredFields(T& ioRecord, const Json& inObject) {
    ForEachField<T>([&](const auto& inField) {
        if constexpr (std::remove_cvref_t<decltype(inField)>::REQUIRED) {
            auto& field = ioRecord.*(inField.Pointer);
            using Member = std::remove_cvref_t<decltype(field)>;
            const std::string name(inField.Name);
            if constexpr (std::is_same_v<Member, BigNumber>)
                field = RequireAmount(inObject, name.c_str());
            else if constexpr (std::is_enum_v<Member> || std::is_same_v<Member, std::int32_t>)
                field = static_cast<Member>(RequireInt32(inObject, name.c_str()));
            else
                static_assert(sizeof(Member) == 0,
                              "a required field is a whole number, an enumeration or an amount");
        }
    });
}

}  // namespace deepvein::RecordMembers
