#pragma once
// Strict readers of the members a saved record cannot do without.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/common/BigNumber.h"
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

}  // namespace deepvein::RecordMembers
